#pragma once
// "Baixa pelo boleto bancário": the operator types the number of a boleto a customer paid; the customer's
// credit statement opens restricted to the instalments carrying it, and receives them there. The number
// is padded to 5 digits when the field is left (by key or click) and again on OK.
//
//   T_frmboleto f(this);
//   f.showModal();

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

class T_frmboleto : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmboleto(QWidget* owner = nullptr);

    QLineEdit* txtnrboleto;
    QPushButton* btok;
    QPushButton* btsair;

    void txtnrboletoExit();
    void btokClick();

protected:
    void primeiraExibicao() override;
};
