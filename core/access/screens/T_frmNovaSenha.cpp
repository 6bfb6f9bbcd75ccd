/*
 * Collects the current password and a new one typed twice, and leaves the checking and storing to
 * acesso::trocarSenha. The opener names the operator through abrir, which blocks until the dialog
 * closes and then reports whether a change went through. While the new password is typed, each
 * change is rated by acesso::nivelSenha and shown as a bar and a word. A refused change keeps the
 * dialog open, and the result tells which field gets the focus.
 */
#include "core/access/screens/T_frmNovaSenha.h"

#include "core/DataModules.h"
#include "core/access/Operadores.h"
#include "platform/ui/T_frmMensagens.h"
#include "core/Sessao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

T_frmNovaSenha::T_frmNovaSenha(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmNovaSenha"));
    setWindowTitle(QStringLiteral("Nova Senha do usuário"));
    auto* root = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Nova Senha do usuário"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    root->addWidget(titulo);

    auto* campos = new QFormLayout();
    // Builds a masked field limited to 8 characters. The limit suits the two new password fields;
    // the current one gets its own limit afterwards.
    auto senha = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(8);
        return e;
    };
    txtOpNovaSenha = new QLineEdit(this);
    txtOpNovaSenha->setObjectName(QStringLiteral("txtOpNovaSenha"));
    // Disabled because the operator is fixed by abrir; btConfNovaSenhaClick still reads the name
    // from this field.
    txtOpNovaSenha->setEnabled(false);
    txtSenhaAtual = senha("txtSenhaAtual");
    txtSenhaAtual->setMaxLength(20); // the current password may be as long as the login takes
    txtOpSenhaNova1 = senha("txtOpSenhaNova1");
    txtOpSenhaNova2 = senha("txtOpSenhaNova2");
    campos->addRow(QStringLiteral("Operador :"), txtOpNovaSenha);
    campos->addRow(QStringLiteral("Senha atual :"), txtSenhaAtual);
    campos->addRow(QStringLiteral("Nova Senha :"), txtOpSenhaNova1);
    campos->addRow(QStringLiteral("confirma nova senha :"), txtOpSenhaNova2);
    root->addLayout(campos);

    auto* nivel = new QHBoxLayout();
    nivel->addWidget(new QLabel(QStringLiteral("Nível de segurança da senha"), this));
    Gauge1 = new QProgressBar(this);
    // The minimum is 1, so position 1 draws an empty bar and 8 a full one. Position 5 fills (5 -
    // 1) / (8 - 1), about 57 percent.
    Gauge1->setRange(1, 8);
    Gauge1->setValue(1);
    Gauge1->setTextVisible(false);
    Label3 = new QLabel(QStringLiteral("..."), this);
    // Room for the longest level word, so that the row keeps its place while the password is typed.
    Label3->setMinimumWidth(Label3->fontMetrics().horizontalAdvance(QStringLiteral("Médio")) + 4);
    nivel->addWidget(Gauge1);
    nivel->addWidget(Label3);
    root->addLayout(nivel);

    auto* dicas = new QGroupBox(QStringLiteral("Dicas"), this);
    auto* dl = new QVBoxLayout(dicas);
    dl->addWidget(new QLabel(
        QStringLiteral("- Nunca digite senhas óbvias como '1234'.\n- Nunca forneça sua senha para outros operadores."),
        dicas));
    root->addWidget(dicas);

    auto* botoes = new QHBoxLayout();
    btConfNovaSenha = new QPushButton(QStringLiteral("Confirmar"), this);
    btCancNovaSenha = new QPushButton(QStringLiteral("Cancelar"), this);
    btConfNovaSenha->setAutoDefault(false);
    btCancNovaSenha->setAutoDefault(false);
    botoes->addWidget(btConfNovaSenha);
    botoes->addWidget(btCancNovaSenha);
    root->addLayout(botoes);

    // Only the first of the two new password fields drives the meter; the confirmation is compared
    // when the change is requested.
    connect(txtOpSenhaNova1, &QLineEdit::textChanged, this, &T_frmNovaSenha::txtOpSenhaNova1Change);
    connect(btConfNovaSenha, &QPushButton::clicked, this, &T_frmNovaSenha::btConfNovaSenhaClick);
    connect(btCancNovaSenha, &QPushButton::clicked, this, &T_frmNovaSenha::btCancNovaSenhaClick);
}

bool T_frmNovaSenha::abrir(const QString& operador, QWidget* parent)
{
    T_frmNovaSenha f(parent);
    f.txtOpNovaSenha->setText(operador);
    f.txtSenhaAtual->setFocus();
    f.showModal();
    // Reads the flag rather than the dialog's result code, and must do so before f goes out of
    // scope.
    return f.alterada();
}

void T_frmNovaSenha::txtOpSenhaNova1Change()
{
    const auto [posicao, rotulo] = acesso::nivelSenha(txtOpSenhaNova1->text());
    Gauge1->setValue(posicao);
    // The colour hangs on exact positions: 8 is green, 5 is blue, and every other value falls
    // through to gray. For 5, cor.name() gives "#0000ff". A new level in nivelSenha would show
    // gray until it is added here.
    const QColor cor = posicao == 8 ? QColor(Qt::green) : posicao == 5 ? QColor(Qt::blue) : QColor(Qt::gray);
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(cor.name()));
    Label3->setText(rotulo);
}

void T_frmNovaSenha::btConfNovaSenhaClick()
{
    const auto r = acesso::trocarSenha(
        _dm().ConnecDm, sessaoAtual(),
        {txtOpNovaSenha->text(), txtSenhaAtual->text(), txtOpSenhaNova1->text(), txtOpSenhaNova2->text()});
    // Shown for success and refusal alike; trocarSenha supplies both the text and the kind of
    // message.
    T_frmMensagens::Mensagem(r.mensagem, r.tipo, {mbOk});
    if (r.ok) {
        // The only place that sets the flag, so closing the dialog any other way reports no
        // change.
        alterada_ = true;
        done(QDialog::Accepted);
        return;
    }
    if (r.foco == QLatin1String("txtSenhaAtual")) {
        txtSenhaAtual->setFocus();
    } else if (r.foco == QLatin1String("txtOpSenhaNova1")) {
        // The cleanup is chosen by the opening words of the message, so these texts must stay in
        // step with trocarSenha. If the wording there changes, the focus still moves but the
        // fields keep their contents. A rejected new password stays selected to be typed over; a
        // failed confirmation empties both fields, which also resets the meter through
        // textChanged.
        if (r.mensagem.startsWith(QStringLiteral("Nova senha não pode"))) {
            txtOpSenhaNova1->selectAll();
            txtOpSenhaNova2->clear();
        } else if (r.mensagem.startsWith(QStringLiteral("A senha de confirmação"))) {
            txtOpSenhaNova1->clear();
            txtOpSenhaNova2->clear();
        }
        txtOpSenhaNova1->setFocus();
    }
}

void T_frmNovaSenha::btCancNovaSenhaClick()
{
    done(QDialog::Rejected);
}
