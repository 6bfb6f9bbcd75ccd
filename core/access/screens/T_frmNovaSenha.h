#pragma once
// "Nova Senha do usuário": changes one operator's password after checking the current one, with a
// strength meter. The opener fills in the operator (read-only) and shows it modally.

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class T_frmNovaSenha : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmNovaSenha(QWidget* parent = nullptr);

    // Opens the change for an operator and shows it modally; returns whether the password changed.
    static bool abrir(const QString& operador, QWidget* parent = nullptr);

    void txtOpSenhaNova1Change();
    void btConfNovaSenhaClick();
    void btCancNovaSenhaClick();
    bool alterada() const { return alterada_; }

    QLineEdit* txtOpNovaSenha;
    QLineEdit* txtSenhaAtual;
    QLineEdit* txtOpSenhaNova1;
    QLineEdit* txtOpSenhaNova2;
    QProgressBar* Gauge1;
    QLabel* Label3;
    QPushButton* btConfNovaSenha;
    QPushButton* btCancNovaSenha;

private:
    bool alterada_ = false;
};
