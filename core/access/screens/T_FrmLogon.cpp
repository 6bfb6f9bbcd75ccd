/*
 * Asks for a release of a restricted operation in a modal dialog and answers whether it was
 * granted. The pedirLiberacao functions go through mostrarLiberacao, which sets the right to test
 * and fills the dialog before exibir runs it. A release can come from a password, a finger reading
 * or a supervisor's remote answer polled by a timer; each sets glb_liberado and
 * glb_operadorLiberacao and then closes the dialog. exibir starts from refused, so the answer is
 * yes only if one of these routes set "S".
 */
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/access/screens/T_FrmLogon.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/TeclasEmOrdem.h"
#include "platform/ui/T_frmMensagens.h"
#include "core/Sessao.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shown when the password check fails and also when an operator confirmed by finger lacks the
// right, so the text covers both.
const char* const kMsgNaoAutorizado =
    "Usuário inválido ou não autorizado!\rContacte o gerente ou o funcionário autorizado para liberar esta operação.";
}

T_FrmLogon::T_FrmLogon(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmLogon"));
    // The user and password are what the operator types once he sees the dialog: the next code the
    // barcode reader sends goes to the screen below once the release is answered.
    ui::marcarComoPergunta(this);
    setWindowTitle(QStringLiteral("Senha de liberação"));
    // CustomizeWindowHint drops the default title-bar buttons, leaving the title alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("T_FrmLogon { background: rgb(192, 220, 192); }"));
    setFocusColouring(true);
    // Wide enough for the window manager to show the whole title.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 2 + 120);

    auto* root = new QVBoxLayout(this);
    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setStyleSheet(QStringLiteral("#Panel6 { background: rgb(192, 0, 0); } QLabel { color: white; }"));
    auto* topo = new QVBoxLayout(Panel6);
    lblTitulo = new QLabel(QStringLiteral("Digite a Senha de acesso :"), Panel6);
    QFont f = lblTitulo->font();
    f.setBold(true);
    lblTitulo->setFont(f);
    lblRestricao = new QLabel(Panel6);
    lblRestricao->setObjectName(QStringLiteral("lblRestricao"));
    lblRestricao->setStyleSheet(QStringLiteral("color: rgb(192, 192, 192);"));
    lblRestricao->setWordWrap(true);
    topo->addWidget(lblTitulo);
    topo->addWidget(lblRestricao);
    root->addWidget(Panel6);

    // Kept in a local variable, so eventFilter recognises this panel by its object name; changing
    // the name there or here alone stops the click from working.
    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background: white; }"));
    auto* campos = new QFormLayout(Panel1);
    txtUsuario = new QLineEdit(Panel1);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setMaxLength(10);
    ui::campoMaiusculo(txtUsuario);
    TxtSenha = new QLineEdit(Panel1);
    TxtSenha->setObjectName(QStringLiteral("TxtSenha"));
    TxtSenha->setEchoMode(QLineEdit::Password);
    // As long as the login takes (20), so every password that logs in can also release.
    TxtSenha->setMaxLength(20);
    campos->addRow(QStringLiteral("Usuário:"), txtUsuario);
    campos->addRow(QStringLiteral("Senha:"), TxtSenha);
    auto* botoes = new QHBoxLayout();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), Panel1);
    // Enter on a focused button presses it (Enter in the fields moves on).
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    campos->addRow(botoes);
    root->addWidget(Panel1);

    // Only created here. FormShow starts it, and only after a remote request has been inserted.
    Timer1 = new QTimer(this);
    Timer1->setInterval(relogio::intervalo(3000));

    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmLogon::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmLogon::BitBtn2Click);
    connect(Timer1, &QTimer::timeout, this, &T_FrmLogon::Timer1Timer);
    txtUsuario->installEventFilter(this);
    TxtSenha->installEventFilter(this);
    Panel6->installEventFilter(this);
    Panel1->installEventFilter(this);
    lblRestricao->installEventFilter(this);
}

// Withdraws the remote request if exibir was left by an exception. After a normal run inc_ is
// already 0 and only the timer is stopped. Exceptions are swallowed because one leaving a
// destructor would end the program.
T_FrmLogon::~T_FrmLogon()
{
    try {
        FormClose();
    } catch (...) {
    }
}

// One function shared by all dialogs, returned by reference so that other code can assign it.
// While it is empty, F12 does nothing.
std::function<void()>& T_FrmLogon::acaoChat()
{
    static std::function<void()> acao;
    return acao;
}

// Shared by all dialogs like acaoChat. Both of its functions must be assigned before TxtSenhaEnter
// tries the finger; otherwise the password is the way in.
T_FrmLogon::Digital& T_FrmLogon::digital()
{
    static Digital d;
    return d;
}

bool T_FrmLogon::exibir()
{
    // Activation.
    glb_liberado = QStringLiteral("N");
    // Starts as the logged-in operator and is replaced only by whoever releases, so after a
    // refusal it still names the logged-in one.
    glb_operadorLiberacao = glb_operador;
    FormShow();
    ui::execModal(*this);
    FormClose();
    return glb_liberado == QLatin1String("S");
}

// Needs InserirRestricao, pedido and the label text already set, since they go into the request.
// The test on inc_ keeps a second call from inserting another one.
void T_FrmLogon::FormShow()
{
    if (InserirRestricao && inc_ == 0) {
        inc_ =
            acesso::inserirRestricao(_dm9().ConnecDm9, sessaoAtual(), glb_campoLiberacao, lblRestricao->text(), pedido);
        Timer1->start();
    }
    txtUsuario->setFocus();
}

void T_FrmLogon::FormClose()
{
    Timer1->stop();
    if (inc_ != 0) {
        // Only this dialog's own request is withdrawn, answered or not.
        const int inc = inc_;
        // Cleared before the delete, so if that throws, the destructor's call does not try it
        // again.
        inc_ = 0;
        acesso::excluirRestricao(_dm9().ConnecDm9, inc);
    }
}

// Leaving the field empty is allowed without a message. A name that is found is rewritten in the
// form localizarOperador returns; an unknown one brings the focus back.
void T_FrmLogon::txtUsuarioExit()
{
    if (txtUsuario->text().trimmed().isEmpty())
        return;
    const auto operador = acesso::localizarOperador(_dm().ConnecDm, txtUsuario->text());
    if (!operador) {
        T_frmMensagens::Mensagem(QStringLiteral("Usuário '%1' não encontrado!").arg(txtUsuario->text()), 'E', {mbOk});
        txtUsuario->setFocus();
        return;
    }
    txtUsuario->setText(*operador);
}

void T_FrmLogon::recusarDigitacao()
{
    T_frmMensagens::Mensagem(QString::fromUtf8(kMsgNaoAutorizado), 'C', {mbOk});
    txtUsuario->setFocus();
    txtUsuario->selectAll();
    TxtSenha->clear();
}

// Entering the password field tries the finger first. With no reader functions, unknown operator,
// no active model or no reader present it returns quietly and the password is typed as usual. A
// matching finger releases at once, without OK.
void T_FrmLogon::TxtSenhaEnter()
{
    const Digital& d = digital();
    if (!d.presente || !d.confere)
        return;
    const auto operador = acesso::localizarOperador(_dm().ConnecDm, txtUsuario->text());
    if (!operador)
        return;
    // The reader is looked for only for an operator who uses his finger.
    const auto modelo = acesso::digitalAtiva(_dm().ConnecDm, *operador);
    if (!modelo || !d.presente())
        return;
    if (!d.confere(*operador, *modelo)) {
        txtUsuario->setFocus();
        txtUsuario->selectAll();
        return;
    }
    // The finger is his: the right is tested on him, as for a password.
    if (!glb_campoLiberacao.trimmed().isEmpty() &&
        !acesso::temDireito(_dm().ConnecDm, *operador, glb_campoLiberacao)) {
        recusarDigitacao();
        return;
    }
    liberarPor(*operador);
}

void T_FrmLogon::BitBtn1Click()
{
    const auto operador =
        acesso::conferirLiberacao(_dm().ConnecDm, txtUsuario->text(), TxtSenha->text(), glb_campoLiberacao);
    if (!operador) {
        recusarDigitacao();
        return;
    }
    liberarPor(*operador);
}

// Common end of the password and finger routes; the caller has already checked the operator. In
// the audit record usuario is the one logged in and usuariosolicitante the one who released.
void T_FrmLogon::liberarPor(const QString& operador)
{
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("Geral");
    r.acao = lblRestricao->text();
    r.usuario = glb_operador;
    r.usuariosolicitante = operador;
    // For a customer request the code becomes the document number: " 123 " gives 123, and text
    // that is not a number gives 0.
    r.documento = pedido.cliente ? pedido.codCli.trimmed().toLongLong() : pedido.documento;
    r.local = pedido.cliente ? pedido.descCli : QString();
    // Recorded before the flags change, so if an exception came out of here glb_liberado would
    // still be "N".
    acesso::registrarAuditoria(r);
    TxtSenha->clear();
    glb_liberado = QStringLiteral("S");
    glb_operadorLiberacao = operador;
    done(QDialog::Accepted);
}

void T_FrmLogon::BitBtn2Click()
{
    glb_liberado = QStringLiteral("N");
    done(QDialog::Rejected);
}

// QDialog sends Esc here, so leaving by the keyboard takes the same path as Cancel and sets
// glb_liberado to "N".
void T_FrmLogon::reject()
{
    BitBtn2Click();
}

// 'S' releases in the supervisor's name and 'B' refuses; with any other state the dialog stays
// open until the next tick. inc_ is left set, so FormClose still withdraws the answered request.
void T_FrmLogon::Timer1Timer()
{
    if (inc_ == 0)
        return;
    QString supervisor;
    const QChar situacao = acesso::situacaoRestricao(_dm9().ConnecDm9, inc_, &supervisor);
    if (situacao == QLatin1Char('S')) {
        Timer1->stop();
        glb_liberado = QStringLiteral("S");
        glb_operadorLiberacao = supervisor;
        done(QDialog::Accepted);
    } else if (situacao == QLatin1Char('B')) {
        // Stopped before the message, whose own event loop would otherwise let the timer fire
        // again and repeat it.
        Timer1->stop();
        T_frmMensagens::Mensagem(QStringLiteral("Transação não autorizada."), 'I', {mbOk});
        glb_liberado = QStringLiteral("N");
        done(QDialog::Rejected);
    }
}

void T_FrmLogon::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12) {
        if (acaoChat())
            acaoChat()();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Watches without consuming: each event goes on to the base class, so the fields still get their
// own focus handling.
bool T_FrmLogon::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the user field is a move to another control of this window, not a message box taking the focus.
    if (watched == txtUsuario && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        QApplication::focusWidget() != BitBtn2)
        txtUsuarioExit();
    if (watched == TxtSenha && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        TxtSenhaEnter();
    // The panels are included because a hidden label receives no clicks; a click on either panel
    // brings it back.
    if ((watched == Panel6 || watched == lblRestricao || watched->objectName() == QLatin1String("Panel1")) &&
        event->type() == QEvent::MouseButtonPress)
        lblRestricao->setVisible(!lblRestricao->isVisible());
    return ui::Form::eventFilter(watched, event);
}

namespace acesso_liberacao {

// Single entry for all the release requests. A blank column asks for no right, while a name that
// colunaDireito does not know throws before any dialog is shown, so a misspelt column cannot pass
// as a blank one.
bool mostrarLiberacao(const QString& coluna, const QString& operacao, const acesso::PedidoRemoto* remoto,
                      const QString& titulo = QString())
{
    QString campo;
    if (!coluna.trimmed().isEmpty()) {
        const auto nome = acesso::colunaDireito(coluna);
        if (!nome)
            throw std::invalid_argument("not a right column of senhas: " + coluna.toStdString());
        campo = *nome;
    }
    // Assigned on each call, even when empty, so the right of an earlier request is not tested
    // again.
    glb_campoLiberacao = campo;
    T_FrmLogon dlg(QApplication::activeWindow());
    if (!titulo.isEmpty())
        dlg.setWindowTitle(titulo);
    dlg.lblRestricao->setText(operacao);
    if (remoto) {
        dlg.InserirRestricao = true;
        dlg.pedido = *remoto;
    }
    return dlg.exibir();
}

} // namespace acesso_liberacao

bool acesso::pedirLiberacao(const QString& coluna, const QString& operacao)
{
    return acesso_liberacao::mostrarLiberacao(coluna, operacao, nullptr);
}

// The only entry that passes a remote request, and so the only one that makes the dialog insert a
// row and start polling.
bool acesso::pedirLiberacao(const QString& coluna, const QString& operacao, const PedidoRemoto& remoto)
{
    return acesso_liberacao::mostrarLiberacao(coluna, operacao, &remoto);
}

bool acesso::pedirLiberacaoComTitulo(const QString& coluna, const QString& operacao, const QString& titulo)
{
    return acesso_liberacao::mostrarLiberacao(coluna, operacao, nullptr, titulo);
}
