#pragma once
// "Custos Acumulado no Estoque por Grupo": prints the stock cost of one branch per product group
// (stock/CustoAcumulado.h). The branch starts as the logged-in one; an operator whose filialacesso is
// not "Todas" can choose only it. "&Imprimir" needs the right to see costs (Estvercustos).

#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;

class T_frmCustoAcumGrp : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCustoAcumGrp(QWidget* owner = nullptr);

    QComboBox* cboFilial;
    QPushButton* btimprimir;
    QPushButton* btsair;

    void FormShow();
    void cboFilialEnter();
    void btimprimirClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};
