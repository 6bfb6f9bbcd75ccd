/*
 * Shows the site login of the current branch and logs in with it, reporting failures to the
 * operator. The flag guardada_ links the steps: carregar sets it when a password is stored, typing
 * clears it, and entrar reads it to choose between the stored password and the field's text. The
 * site work runs through noSite, which turns the two expected exception types into messages and
 * closes the connection afterwards.
 */
#include "products/screens/LoginSite.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/LojaVirtual.h"
#include "platform/db/TextoDoErro.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>

namespace {
// What the password field shows for a stored password: never the password itself.
const QString marcador = QStringLiteral("        ");
} // namespace

LoginSite::LoginSite(QWidget* pai) : QGroupBox(QStringLiteral("Login de acesso"), pai)
{
    auto* f = new QFormLayout(this);
    txtEmail = new QLineEdit(this);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    txtEmail->setMaxLength(60);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->installEventFilter(this);
    f->addRow(QStringLiteral("Email:"), txtEmail);
    f->addRow(QStringLiteral("Senha:"), txtSenha);
    // textEdited fires for the operator's typing but not for setText, so writing the placeholder
    // leaves guardada_ alone.
    connect(txtSenha, &QLineEdit::textEdited, this, [this] { guardada_ = false; });
}

void LoginSite::carregar()
{
    // If the read fails, the message is shown and the fields are filled from this
    // default-constructed record.
    lojaVirtual::LoginGuardado l;
    ui::comErroMostrado([&] { l = lojaVirtual::loginGuardado(_dm().ConnecDm, glb_filial); });
    txtEmail->setText(l.email);
    guardada_ = l.temSenha;
    txtSenha->setText(guardada_ ? marcador : QString());
}

bool LoginSite::eventFilter(QObject* o, QEvent* e)
{
    // Entering the password selects it whole, so that typing replaces it.
    if (o == txtSenha && e->type() == QEvent::FocusIn)
        txtSenha->selectAll();
    return QGroupBox::eventFilter(o, e);
}

bool LoginSite::temSenha() const
{
    return guardada_ || !txtSenha->text().isEmpty();
}

std::optional<qint64> LoginSite::entrar()
{
    std::optional<qint64> cliente;
    const bool ok = lojaVirtual::noSite([&] {
        const lojaVirtual::Configuracao cfg = lojaVirtual::lerConfiguracao();
        QString senha = txtSenha->text();
        // The placeholder must not be sent as a password, so the stored one is read at login time;
        // if there is none, an empty text is used.
        if (guardada_) {
            const std::optional<QString> s = lojaVirtual::senhaGuardada(_dm().ConnecDm, glb_filial, cfg.chave);
            senha = s.value_or(QString());
        }
        lojaVirtual::abrirSite(_dm14());
        cliente = lojaVirtual::entrar(_dm14().connectZK, _dm().ConnecDm, glb_filial, cfg.chave,
                                      txtEmail->text().trimmed(), senha);
    });
    // noSite has already shown the error here, whereas a run that ended without a customer code
    // still needs its own message below.
    if (!ok)
        return std::nullopt;
    if (!cliente) {
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
        return std::nullopt;
    }
    // The typed password is stored now: the field stands for the stored one from here on.
    if (!guardada_) {
        guardada_ = true;
        txtSenha->setText(marcador);
    }
    return cliente;
}

bool lojaVirtual::noSite(const std::function<void()>& f)
{
    bool ok = false;
    try {
        f();
        ok = true;
    } catch (const lojaVirtual::ErroSite& e) {
        _dm14().connectZK.close();
        T_frmMensagens::Mensagem(e.mensagem(), u'E', {mbOk});
    } catch (const DbError& e) {
        _dm14().connectZK.close();
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'I', {mbOk});
    }
    // Callers must copy what they need inside f, as entrar does with cliente, because the
    // connection is closed on return.
    _dm14().connectZK.close();
    return ok;
}
