/*
 * Asks for a new password typed twice and returns it to the caller; nothing is stored here. pedir
 * runs the window, btGravarClick accepts it once both fields pass the checks, and pedir then reads
 * the first field. As an accepted password has at least 4 characters, an empty result stands for a
 * cancelled window.
 */
#include "session/T_frmSenhaAdministrador.h"

#include "platform/ui/T_frmMensagens.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmSenhaAdministrador::T_frmSenhaAdministrador(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmSenhaAdministrador"));
    setWindowTitle(QStringLiteral("Senha do administrador"));
    auto* root = new QVBoxLayout(this);
    auto* texto = new QLabel(QStringLiteral("Escolha a senha do operador ADMIN, que administra o sistema."), this);
    texto->setWordWrap(true);
    root->addWidget(texto);
    auto* form = new QFormLayout;
    txtSenha1 = new QLineEdit(this);
    txtSenha2 = new QLineEdit(this);
    for (QLineEdit* e : {txtSenha1, txtSenha2}) {
        e->setEchoMode(QLineEdit::Password);
        // Both fields need the same limit: a 25-character text pasted into each is cut to the same
        // 20 characters and still matches.
        e->setMaxLength(20);
    }
    form->addRow(QStringLiteral("Senha:"), txtSenha1);
    form->addRow(QStringLiteral("Confirme a senha:"), txtSenha2);
    root->addLayout(form);
    btGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    root->addWidget(btGravar, 0, Qt::AlignRight);
    connect(btGravar, &QPushButton::clicked, this, &T_frmSenhaAdministrador::btGravarClick);
}

void T_frmSenhaAdministrador::btGravarClick()
{
    // Length is tested before equality, so "abc" typed twice gets the length message. Spaces
    // count, as the text is not trimmed.
    if (txtSenha1->text().size() < 4) {
        T_frmMensagens::Mensagem(QStringLiteral("A senha deve ter ao menos 4 caracteres."), QLatin1Char('C'), {mbOk});
        recomecar();
        return;
    }
    if (txtSenha1->text() != txtSenha2->text()) {
        T_frmMensagens::Mensagem(QStringLiteral("As senhas não conferem."), QLatin1Char('C'), {mbOk});
        recomecar();
        return;
    }
    accept();
}

void T_frmSenhaAdministrador::recomecar()
{
    // A refused password is typed again from the start: both fields emptied, the cursor in the first.
    txtSenha1->clear();
    txtSenha2->clear();
    txtSenha1->setFocus();
}

QString T_frmSenhaAdministrador::pedir(QWidget* parent)
{
    T_frmSenhaAdministrador f(parent);
    // The text is copied out before the local window is destroyed.
    return f.showModal() == QDialog::Accepted ? f.txtSenha1->text() : QString();
}
