#pragma once
// "Extrato diário de contas à receber": the open instalments of a branch falling due in a period, one
// line each, a total per due date and for the period, shown in the print preview. Needs the right
// relreceberanalcli.

#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class T_frmExtratoDiarioContasRec : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmExtratoDiarioContasRec(QWidget* parent = nullptr);

    QDateEdit *txtDataI, *txtDataF;
    QComboBox* cboFilial;
    QPushButton *btImprimir, *btFechar;
    QLabel* pnlAguarde;

    void FormShow();
    void btImprimirClick();

protected:
    void primeiraExibicao() override { FormShow(); }
};
