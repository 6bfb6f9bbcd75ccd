/*
 * Builds the login window and drives it from its first show to its closing. showEvent queues
 * FormShow, which sets the station key, deals with a database that has no company or operator,
 * restores the remembered branch and group and sets the working date. From then on eventFilter
 * turns focus moves into the look-up, the password check and the list refills. The password check
 * stores the accepted name in operadorConferido_ and enables btOk; editing the name undoes both.
 * Cancelling, the repair and the first-run set-up end through encerrar.
 */
#include "session/T_frmLogin.h"

#include "config/screens/T_FrmDados.h"
#include "core/DataModules.h"
#include "core/Estacao.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "core/Reparo.h"
#include "core/Servidor.h"
#include "core/Versao.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "platform/ui/CampoMaiusculo.h"
#include "session/T_frmSenhaAdministrador.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

std::function<void()> T_frmLogin::encerrarAplicacao = [] { QCoreApplication::quit(); };
// Has no default, unlike encerrarAplicacao: it must be assigned before it is called, as an empty
// std::function throws.
std::function<void(T_frmLogin&)> T_frmLogin::abrirMain;
bool T_frmLogin::aplicacaoEncerrada = false;
T_frmLogin* T_frmLogin::_frmLogin = nullptr;

namespace {
void mensagemLogin(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}
} // namespace

T_frmLogin::T_frmLogin(QWidget* parent) : ui::Form(parent)
{
    // Creation: no logoff pending; the product title.
    glb_logoff = 0;
    glb_titulo = QStringLiteral("TOLV.net - Enterprise");
    // The newest window takes over the static pointer; the destructor hands it back.
    _frmLogin = this;
    montar();
}

T_frmLogin::~T_frmLogin()
{
    // A login opened on top of another returns the pointer to that parent. qobject_cast gives null
    // when the parent is missing or is another kind of widget, so the pointer does not outlive
    // this window.
    if (_frmLogin == this)
        _frmLogin = qobject_cast<T_frmLogin*>(parentWidget());
}

void T_frmLogin::montar()
{
    setObjectName(QStringLiteral("T_frmLogin"));
    setWindowTitle(QStringLiteral("TOLV.net - Login"));
    setStyleSheet(QStringLiteral("T_frmLogin { background: white; }"));
    setFocusColouring(true);
    resize(760, 520);

    auto* root = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("TOLV.net"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 14);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    root->addWidget(titulo);
    auto* subtitulo = new QLabel(QStringLiteral("Gestão comercial e frente de caixa"), this);
    subtitulo->setAlignment(Qt::AlignCenter);
    root->addWidget(subtitulo);

    auto* form = new QFormLayout;
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    cboGrupo = new QComboBox(this);
    cboGrupo->setObjectName(QStringLiteral("cboGrupo"));
    cboGrupo->setEditable(true);
    // A starting text for when no choice is remembered; pertenceAoGrupo reduces it to "1".
    cboGrupo->setEditText(QStringLiteral("1 -"));
    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setMaxLength(20);
    // Letters, digits and blanks only.
    txtUsuario->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\p{L}\\p{N} ]*")), txtUsuario));
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setMaxLength(20);
    txtSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Filial:"), cboFilial);
    form->addRow(QStringLiteral("Grupo:"), cboGrupo);
    form->addRow(QStringLiteral("Usuário:"), txtUsuario);
    form->addRow(QStringLiteral("Senha:"), txtSenha);
    chkEscondeChar = new QCheckBox(QStringLiteral("Esconde&r senha"), this);
    form->addRow(QString(), chkEscondeChar);
    root->addLayout(form);

    auto* botoes = new QHBoxLayout;
    btOk = new QPushButton(QStringLiteral("  &Entrar no sistema"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setToolTip(QStringLiteral("Entrar no sistema"));
    // Stays disabled until txtSenhaExit accepts a password.
    btOk->setEnabled(false);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btcorrigir = new QPushButton(QStringLiteral("&Iniciar Correção"), this);
    // Hidden here; teclaF12 reaches the repair by calling btcorrigirClick directly.
    btcorrigir->setVisible(false);
    btAjuda = new QToolButton(this);
    btAjuda->setText(QStringLiteral("A&juda"));
    btAjuda->setPopupMode(QToolButton::InstantPopup);
    auto* popAjuda = new QMenu(btAjuda);
    popAjuda->addAction(QStringLiteral("Iniciar suporte via acesso remoto "), this, &T_frmLogin::suporteRemotoClick);
    btAjuda->setMenu(popAjuda);
    botoes->addWidget(btAjuda);
    botoes->addStretch();
    botoes->addWidget(btOk);
    botoes->addWidget(btCancelar);
    root->addLayout(botoes);

    lblip = new QLabel(this);
    lblID = new QLabel(this);
    lblVersao = new QLabel(this);
    Label15 = new QLabel(this);
    for (QLabel* l : {lblip, lblID, lblVersao, Label15})
        root->addWidget(l);
    auto* suporte = new QLabel(QStringLiteral("Suporte: consulte o responsável pelo sistema na sua empresa."), this);
    root->addWidget(suporte);
    root->addStretch(1);

    connect(btOk, &QPushButton::clicked, this, &T_frmLogin::btOkClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmLogin::btCancelarClick);
    connect(btcorrigir, &QPushButton::clicked, this, &T_frmLogin::btcorrigirClick);
    connect(chkEscondeChar, &QCheckBox::clicked, this, &T_frmLogin::chkEscondeCharClick);
    connect(cboFilial, qOverload<int>(&QComboBox::activated), this, &T_frmLogin::cboFilialSelect);
    connect(cboGrupo, qOverload<int>(&QComboBox::activated), this, &T_frmLogin::cboGrupoSelect);
    ui::campoMaiusculo(txtUsuario);
    // The operator whose password was checked is the one who logs in.
    connect(txtUsuario, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != operadorConferido_) {
            btOk->setEnabled(false);
            operadorConferido_.clear();
        }
    });
    for (QWidget* w : {static_cast<QWidget*>(txtUsuario), static_cast<QWidget*>(txtSenha),
                       static_cast<QWidget*>(cboFilial), static_cast<QWidget*>(cboGrupo)})
        w->installEventFilter(this);
    // An editable combo contains a line edit of its own, so eventFilter has to watch both objects
    // to catch focus and keys whichever one receives them.
    cboFilial->lineEdit()->installEventFilter(this);
}

void T_frmLogin::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    // iniciado_ limits the start-up to one run, however often the window is hidden and shown. The
    // queued call lets this event finish first, so database work and message boxes do not start
    // inside it.
    if (!iniciado_ && iniciarAoMostrar) {
        iniciado_ = true;
        QMetaObject::invokeMethod(
            this, [this] { FormShow(); }, Qt::QueuedConnection);
    }
}

bool T_frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Only moves between the window's own controls enter or leave a field: the branch list opening
    // under the mouse, or a message box, is neither.
    if (ui::Form::focoEntreCampos(event) && event->type() == QEvent::FocusOut) {
        // Qt has already recorded the widget that gains the focus when it delivers FocusOut, so
        // this is the destination, which the exit methods use to decide whether to check at all.
        QWidget* destino = QApplication::focusWidget();
        if (watched == txtUsuario)
            txtUsuarioExit(destino);
        else if (watched == txtSenha && !conferindoSenha_)
            txtSenhaExit(destino);
    } else if (ui::Form::focoEntreCampos(event) && event->type() == QEvent::FocusIn) {
        if (watched == cboFilial || watched == cboFilial->lineEdit())
            cboFilialEnter();
        else if (watched == cboGrupo)
            cboGrupoEnter();
    } else if (event->type() == QEvent::KeyPress && (watched == cboFilial || watched == cboFilial->lineEdit())) {
        // The branch combo takes no digits: the list or letters choose.
        const auto* k = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key before the combo sees it.
        if (!k->text().isEmpty() && k->text().at(0).isDigit())
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

bool T_frmLogin::enterPressed(QWidget* focused)
{
    // Enter in the password field checks it as leaving it for the button does; the check then puts
    // the focus on "Entrar no sistema" (or back on the user field).
    if (focused == txtSenha) {
        // txtSenhaExit moves the focus itself, which sends FocusOut from the password field. The
        // flag stops eventFilter from running the same check a second time. btOk is passed because
        // it is not among the destinations that skip the check.
        conferindoSenha_ = true;
        txtSenhaExit(btOk);
        conferindoSenha_ = false;
        return true;
    }
    return ui::Form::enterPressed(focused);
}

void T_frmLogin::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12) {
        teclaF12();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// QDialog sends Escape here, so leaving that way asks the same question as the cancel button.
void T_frmLogin::reject()
{
    btCancelarClick();
}

void T_frmLogin::encerrar()
{
    // Set before the callback so that code run by it already sees the program as ending. The
    // dialog is closed through done() because reject() is overridden to ask the operator again.
    aplicacaoEncerrada = true;
    if (encerrarAplicacao)
        encerrarAplicacao();
    QDialog::done(QDialog::Rejected);
}

// Returns true when it has started ending the program, and FormShow must then stop. The two halves
// are independent: with a company but no operator, the company form is skipped and just the
// password is asked for.
bool T_frmLogin::primeiraExecucao()
{
    Connection& c = _dm().ConnecDm;
    const bool semEmpresa = c.select(QStringLiteral("select * from filiais limit 1")).isEmpty();
    // A database whose first start ended before the administrator's password was chosen (its window
    // closed, the program ended) holds the company and no operator: nobody could log in, so the password
    // is asked at every start until an operator exists.
    const auto semOperador = [&c] { return c.scalar(QStringLiteral("select count(*) from senhas")).toLongLong() == 0; };
    if (!semEmpresa && !semOperador())
        return false;
    if (semEmpresa) {
        QApplication::beep();
        mensagemLogin(QStringLiteral("Seja bem-vindo ao ") + glb_titulo + QStringLiteral("! ") + QStringLiteral("\r") +
                          QStringLiteral(" Para entrar no sistema pela primeira vez você precisa") +
                          QStringLiteral("\r") + QStringLiteral(" cadastrar uma empresa."),
                      'I');
        T_FrmDados dados(T_FrmDados::Modo::PrimeiraEmpresa, this);
        dados.showModal();
    }
    // The administration operator of a new database: password from the run command's setting, or asked.
    if (semOperador()) {
        // The environment's password wins and the window is the fallback. If both are empty no
        // operator is created, so semOperador() is still true at the next start and the question
        // returns.
        QString senha = acesso::senhaAdministradorDoAmbiente();
        if (senha.isEmpty())
            senha = T_frmSenhaAdministrador::pedir(this);
        if (!senha.isEmpty())
            acesso::criarAdministradorInicial(c, glb_filial, senha);
    }
    mensagemLogin(
        QStringLiteral("O sistema será encerrado agora. Por favor reinicie \r\no computador e entre novamente "
                       "no TOLV.net!"),
        'I');
    DesconectarTodos(QStringLiteral("todos"));
    encerrar();
    return true;
}

// Gives the branch and the group from the last line of the file, by position: "0000112" gives
// "00001" and "12". A missing or empty file gives two empty texts, while an unreadable one throws,
// which lerEscolhaLembrada turns into a message.
std::pair<QString, QString> T_frmLogin::escolhaLembrada()
{
    const QString arquivo = paths::resolve(QStringLiteral("tolv.cnf"));
    if (!QFileInfo(arquivo).isFile())
        return {};
    bool ok = false;
    const QStringList linhas = textfiles::readLines(arquivo, &ok);
    if (!ok)
        throw std::runtime_error("Não foi possível ler o arquivo tolv.cnf");
    if (linhas.isEmpty())
        return {};
    return {linhas.last().mid(0, 5), linhas.last().mid(5, 2)};
}

void T_frmLogin::lerEscolhaLembrada()
{
    try {
        const auto [filial, grupo] = escolhaLembrada();
        if (!filial.isEmpty() || !grupo.isEmpty()) {
            cboFilial->setEditText(filial);
            cboGrupo->setEditText(grupo);
        }
        empresas_ = _dm().ConnecDm.select(QStringLiteral("select id, empresa from empresas order by id"));
        // The remembered group is a bare number, such as "1 ", and is completed to "1 - " plus the
        // company name. Without a group the first company by id is taken; an id that is not found
        // leaves the text as it is.
        QString id = cboGrupo->currentText().trimmed();
        if (id.isEmpty() && !empresas_.isEmpty())
            id = empresas_.field(0, QStringLiteral("id")).asString();
        if (empresas_.locate(QStringLiteral("id"), id.toInt()))
            cboGrupo->setEditText(empresas_.field(QStringLiteral("id")).asString() + QStringLiteral(" - ") +
                                  empresas_.field(QStringLiteral("empresa")).asString());
        if (txtUsuario->isVisible())
            txtUsuario->setFocus();
    } catch (const std::exception& e) {
        mensagemLogin(QStringLiteral("anote o erro :") + QString::fromUtf8(e.what()), 'E');
    }
}

// The order matters: the first-run check comes before the rest because it may end the program, and
// the remembered choice must be in cboFilial before glb_filial is taken from it. Returns false if
// the program is ending.
bool T_frmLogin::FormShow()
{
    nvezes = 1;
    QCoreApplication::processEvents();
    // Workstation key and identifier.
    QString identificador;
    try {
        glb_ip = chaveEstacao();
        identificador = RetornaIdTerminal();
    } catch (const std::exception&) {
        // Reached if either call fails, so a key already set by chaveEstacao is replaced by the
        // address when the identifier cannot be read; identificador then stays empty.
        glb_ip = enderecoEstacao();
    }
    lblip->setText(QStringLiteral("IP do terminal: ") + RetornaIPLocal());
    lblID->setText(QStringLiteral("ID: ") + chaveDoIdentificador(identificador));

    if (primeiraExecucao())
        return false;
    lerEscolhaLembrada();

    try {
        // The server's date is preferred, so that workstations agree on the day; the password age
        // check in txtUsuarioExit counts from glb_data.
        glb_data = _dm().ConnecDm.scalar(QStringLiteral("select current_date")).toDate();
    } catch (const DbError&) {
        mensagemLogin(QStringLiteral("Erro data no servidor Versao inferior a 4.0! "), 'E');
        glb_data = relogio::hoje();
    }
    Label15->setText(QStringLiteral("versão do banco de dados : ") + VersaoServidor());
    lblVersao->setText(QStringLiteral("versão: ") + VersaoExecutavel());
    glb_filial = cboFilial->currentText().left(5);
    _dm().ConnecDm.close();
    return true;
}

void T_frmLogin::cboFilialEnter()
{
    // clear() also wipes the edit text, so the current choice is saved here and put back after the
    // refill. Signals are blocked meanwhile so that listeners do not take the refill for a choice.
    const QString atual = cboFilial->currentText();
    DataSet f = _dm().ConnecDm.select(QStringLiteral("SELECT * from filiais order by codigofilial"));
    cboFilial->blockSignals(true);
    cboFilial->clear();
    for (int i = 0; i < f.recordCount(); ++i)
        cboFilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                           f.field(i, QStringLiteral("descricao")).asString());
    cboFilial->setEditText(atual);
    cboFilial->blockSignals(false);
    filiaisCarregadas_ = f.recordCount() > 0;
}

void T_frmLogin::cboFilialSelect(int index)
{
    // Items read "code description": "00001 Matriz" becomes "00001", the five characters that
    // glb_filial and the operator look-up work with.
    if (index >= 0)
        cboFilial->setEditText(cboFilial->itemText(index).left(5));
    glb_filial = cboFilial->currentText().left(5);
    txtUsuario->setFocus();
}

void T_frmLogin::cboGrupoEnter()
{
    const QString atual = cboGrupo->currentText();
    // Refreshes the shared empresas_ along with the list, then restores the typed text as
    // cboFilialEnter does.
    empresas_ = _dm().ConnecDm.select(QStringLiteral("select id, empresa from empresas order by id"));
    cboGrupo->blockSignals(true);
    cboGrupo->clear();
    for (int i = 0; i < empresas_.recordCount(); ++i)
        cboGrupo->addItem(empresas_.field(i, QStringLiteral("id")).asString() + QStringLiteral(" - ") +
                          empresas_.field(i, QStringLiteral("empresa")).asString());
    cboGrupo->setEditText(atual);
    cboGrupo->blockSignals(false);
}

void T_frmLogin::cboGrupoSelect(int index)
{
    // Changing company needs a looked-up operator and then a release. When it is granted, the
    // branch is emptied and focused, because the old one may not suit the new choice.
    if (operadores.isEmpty())
        return;
    if (!acesso::pedirLiberacao(QStringLiteral("rotlogar"), QStringLiteral("Logar na empresa"))) {
        cboGrupo->setFocus();
        // Done after setFocus, since gaining the focus may refill the list through cboGrupoEnter
        // and select an item again.
        cboGrupo->setCurrentIndex(-1);
        return;
    }
    if (index == 0)
        cboGrupo->setEditText(QString());
    cboFilial->setEditText(QString());
    cboFilial->setFocus();
}

void T_frmLogin::chkEscondeCharClick()
{
    // A non-breaking space as the password character: not even the number of characters shows.
    txtSenha->setStyleSheet(QString());
    txtSenha->setEchoMode(chkEscondeChar->isChecked() ? QLineEdit::NoEcho : QLineEdit::Password);
    // Switching the mode discards what was typed, so the password has to be entered again.
    // txtSenhaExit skips its check when the focus moves to this box, so a half-typed password
    // raises no message.
    txtSenha->clear();
    if (txtUsuario->text().isEmpty())
        txtUsuario->setFocus();
    else
        txtSenha->setFocus();
}

void T_frmLogin::btCancelarClick()
{
    if (T_frmMensagens::Mensagem(QStringLiteral("Deseja sair do sistema ? "), QLatin1Char('Q'), {mbNao, mbSim})) {
        encerrar();
        return;
    }
    txtUsuario->setFocus();
    // Selecting the name lets the next typed character replace it.
    txtUsuario->selectAll();
}

void T_frmLogin::teclaF12()
{
    // The test comes before the increment: FormShow sets nvezes to 1, so the first three presses
    // just count and the fourth, with nvezes at 4, opens the repair.
    if (nvezes > 3)
        btcorrigirClick();
    ++nvezes;
}

void T_frmLogin::btcorrigirClick()
{
    // The repair empties the update records and the operation markers: the administrator releases it.
    if (!acesso::pedirLiberacao(QStringLiteral("administrador"), QStringLiteral("Iniciar Correção")))
        return;
    Connection& c = _dm().ConnecDm;
    reparo::corrigirProcessos(c, reparo::marcadores(c), false, glb_filial);
    c.close();
    mensagemLogin(QStringLiteral("A atualização será executada novamente !"), 'I');
    // The program ends after the repair, so the update announced in the message belongs to the
    // next start.
    encerrar();
}

void T_frmLogin::suporteRemotoClick()
{
    mensagemLogin(QStringLiteral("O sistema irá iniciar um acesso remoto via internet  !\r\nQuando estiver pronto "
                                 "presione OK para continuar..."),
                  'I');
    const QString programa = paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\suporte"));
    // The file test comes first, so nothing is launched unless the program exists and can be run;
    // a failed launch gives the same message. A detached process keeps running after this window
    // closes.
    if (!QFileInfo(programa).isExecutable() || !QProcess::startDetached(programa, {}, paths::home()))
        mensagemLogin(QStringLiteral("Aplicativo não encontrado na pasta !"), 'E');
}
