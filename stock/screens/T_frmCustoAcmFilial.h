#pragma once
// "Custo Acumulado no Estoque por Filiais": prints the stock cost of the head office and of each other
// branch with their shares of the company's total (stock/CustoAcumulado.h). "&Imprimir" needs the
// right to see costs (Estvercustos), as the report by group does.

#include "platform/ui/Form.h"

class QPushButton;

class T_frmCustoAcmFilial : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCustoAcmFilial(QWidget* owner = nullptr);

    QPushButton* btimprimir;
    QPushButton* btsair;

    void FormShow();
    void btimprimirClick();

protected:
    void primeiraExibicao() override { FormShow(); }
};
