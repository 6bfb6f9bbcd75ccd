#pragma once
// "Login de acesso" of the shopping-site screens: "Email:" and "Senha:", opened with the branch's
// stored login. A stored password never comes back to the screen: the field shows a placeholder, and
// the login then uses the stored password; a password typed over it is used instead and, after a
// successful login, stored in its place (encrypted).

#include <QGroupBox>
#include <functional>
#include <optional>

class QLineEdit;

class LoginSite : public QGroupBox {
    Q_OBJECT
public:
    explicit LoginSite(QWidget* pai);

    // Fills the fields from the branch's filiais row.
    void carregar();
    // Whether a password is typed or stored.
    bool temSenha() const;
    // Logs in on the open site connection: the site customer's code, or "Acesso negado !" and nothing.
    // Errors reach the operator as messages.
    std::optional<qint64> entrar();

    QLineEdit* txtEmail;
    QLineEdit* txtSenha;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool guardada_ = false; // the field shows the placeholder of the stored password
};

namespace lojaVirtual {
// Runs f on the site; a refused set-up (ErroSite) or a database error reaches the operator as a message
// with its text, and the site connection is closed in every case. True when f ran to its end.
bool noSite(const std::function<void()>& f);
} // namespace lojaVirtual
