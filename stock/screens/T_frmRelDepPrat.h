#pragma once
// "Relatório de estoque por prateleiras e depósito": the products of one branch whose shelves need
// filling, whose deposit is empty, or whose deposit or shelves are negative, printed on the
// text-report frame. Printing needs the right estprat, or a supervisor's release.

#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;
class QRadioButton;

class T_frmRelDepPrat : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRelDepPrat(QWidget* owner = nullptr);

    QComboBox* cboFilial;
    QRadioButton* rdTipo[3]; // "Tipo de relatório"
    QPushButton* btImprimir;
    QPushButton* BitBtn2;

    void FormShow();
    void cboFilialEnter();
    void btImprimirClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};
