#pragma once
// The general commission report: for a branch and a period, the commission by product class of every
// seller of the branch, computed again at each "Imprimir" (this workstation's rows only) and printed
// with a section per seller, a subtotal per seller and the branch's totals.

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class T_frmComisGeral : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmComisGeral(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QDateEdit *txtDataI, *txtDataF;
    QCheckBox* chkAbater;
    QLabel* lblAguarde;
    QPushButton *btImprimir, *btSair;

    void btImprimirClick();
    void cboFilialEnter();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
