#pragma once
// "Relatório de Recebimentos por filial": the total a branch received on customer accounts in a
// period, renegotiations and returns optional. "Imprimir" needs the right relcontasrecsintFil.

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

class T_frmRecebidas2 : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRecebidas2(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QDateEdit *dataI, *dataF;
    QCheckBox *ChkRN, *ChkDV;
    QPushButton *btImprimir, *btCancelar;

    void FormShow();
    void cboFilialEnter();
    void btImprimirClick();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
