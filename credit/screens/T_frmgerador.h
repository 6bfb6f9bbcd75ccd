#pragma once
// "Gerador de débitos": the month's service-contract debits. The operator chooses the due date (the
// month's last day proposed, from the working date up to 45 days on) and runs GerarDebitoServicos; the
// number of customers charged and the value generated are shown. A second run on the same date charges
// nobody again. Opened from the customer list's "Gerador de &Débitos".

#include "platform/ui/Form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ConferenciaCampos;
}

class T_frmgerador : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmgerador(QWidget* parent = nullptr);

    QDateEdit* txtVencimento;
    QPushButton* SpeedButton1;
    QLabel* lblqtd;
    QLineEdit* txtValorGerado;
    QLabel* pnlAguarde;
    QPushButton *btprocessar, *btfechar;

    void FormShow();
    bool txtVencimentoExit();
    void SpeedButton1Click();
    void btprocessarClick();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    ui::ConferenciaCampos* conferencias_;
};
