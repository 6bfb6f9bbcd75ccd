#pragma once
// "Taxas de Negociação": the interest of an instalment sale negotiated with the customer. The caller
// proposes txtvalorJuros and reads valorAumento after the dialog closes: the interest plus the other
// fees when "Confirmar" closed it, 0 otherwise. No negative amounts: the minus key leaves the dialog.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

class T_frmNegociacaoJuros : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmNegociacaoJuros(QWidget* owner = nullptr);

    QLineEdit* txtvalorJuros;
    QLineEdit* txtValorOutrasTaxas;
    QPushButton* BitBtn1;
    Currency valorAumento;

    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
