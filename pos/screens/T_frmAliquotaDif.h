#pragma once
// "Alíquota Diferenciada de Acordo com A Classificação Fiscal": who buys an item whose fiscal class has
// differentiated ICMS rates. It only collects the answer (RadioGroup1, 0 to 3; the first when it
// opens); "Confirma" and the close box both close it, and the caller reads the choice.

#include "platform/ui/Form.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

class T_frmAliquotaDif : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAliquotaDif(QWidget* owner = nullptr);

    QButtonGroup* RadioGroup1;
    QRadioButton* opcoes[4];
    QPushButton* btConfirmar;

    // The item chosen, 0 to 3.
    int escolha() const;
};
