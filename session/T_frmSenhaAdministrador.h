#pragma once
// Asked once, at the first run of a new database when the run command gave none: the password of the
// administration operator ADMIN.

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

class T_frmSenhaAdministrador : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmSenhaAdministrador(QWidget* parent = nullptr);
    QLineEdit* txtSenha1;
    QLineEdit* txtSenha2;
    QPushButton* btGravar;
    void btGravarClick();
    // Shows the window modally; the password typed twice, or empty when cancelled.
    static QString pedir(QWidget* parent = nullptr);

private:
    void recomecar();
};
