/*
 * Runs the main window from construction to exit or logoff. The constructor builds the strips and
 * tabs and registers the menu actions. The first show then queues FormShow, which reads the
 * branch, company and workstation data, lets iniciarDia settle the till, and applies the menu
 * again. Meanwhile a five-second timer refreshes the date and time and starts the chat once. Every
 * way out goes through FormCloseQuery, where glb_logoff chooses between restarting into the login
 * and ending the program. The glb_ globals and the _dm, _dm3 and _dm5 connections are shared with
 * the rest of the program, so the order of steps matters.
 */
#include "session/T_main.h"

#include "session/Servicos.h"

#include "session/EncerramentoPorSinal.h"
#include "session/PosseEstacao.h"

#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/InstanciaUnica.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Servidor.h"
#include "core/screens/T_FrmZkChatCliente.h"
#include "core/screens/T_frmCalendario.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "core/Versao.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/screens/T_frmNovaSenha.h"
#include "session/T_frmDesktop.h"
#include "session/T_frmHistorico.h"
#include "session/T_frmLogin.h"
#include "fiscal/CupomFiscal.h"
#include "platform/db/TextoDoErro.h"
#include "platform/files/Paths.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolBar>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// Only starts the second process; this one ends when FormCloseQuery returns true and the window
// closes. It must therefore run after the ports are closed and the operator is marked out.
std::function<void()> T_main::reiniciarSistema = [] {
    // The fresh copy shows the login: this copy gives the workstation's lock and key up first, so the new
    // one never finds them still held while this one ends (its login window closes right after).
    InstanciaUnica::liberarDestaCopia();
    session::PosseEstacao::liberarDestaCopia();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--reinicio")});
};
// The flag is set before encerrarPrograma, so whatever runs during the ending already finds it
// true.
std::function<void(int)> T_main::terminarAplicacao = [](int codigo) {
    T_frmLogin::aplicacaoEncerrada = true;
    session::encerrarPrograma(codigo);
};

namespace {
void avisoMain(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

// The workstation's fiscal printer, for the opening and closing of its port.
fiscal::Impressora impressoraEstacao()
{
    return fiscal::impressoraDe(parametrosAtuais().ecf, glb_ip, glb_PAF, glb_filial);
}

// ecf.modelo of this workstation ("0" when the row is not loaded).
QString modeloEcfEstacao()
{
    const DataSet& ecf = _dm5().ClientDataSetECF;
    if (ecf.isEmpty() || !ecf.hasField(QStringLiteral("modelo")))
        return QStringLiteral("0");
    const QString m = ecf.field(0, QStringLiteral("modelo")).asString();
    // A missing row, a missing column and an empty value all give "0", so callers can test the
    // first character without checking for an empty text. FormShow opens no port for a model
    // starting with "0".
    return m.isEmpty() ? QStringLiteral("0") : m;
}


// The label belongs to `pai`, which deletes it. The text is white because both strips it is used
// on, Panel3 and Panel2, are black.
QLabel* rotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}
} // namespace

// Months count from 1 and the tables from 0: month 3 reads entry 2, "Mar" or "Março". Any number
// outside 1 to 12 gives an empty string. The tables hold UTF-8 bytes, hence fromUtf8 for the "ç".
QString T_main::nomeMes(int mes, bool longo)
{
    static const char* const curtos[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                         "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    static const char* const longos[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(longo ? longos[mes - 1] : curtos[mes - 1]);
}

// Names its locale instead of using the default one, so the weekday is in Portuguese whatever the
// workstation's settings: 5 March 2024 gives "terça-feira, 05/03/24".
QString T_main::dataStatus(const QDate& d)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("dddd, dd/MM/yy"));
}

// Two separate settings: the Brazilian QLocale writes decimals with a comma, while the program's
// own separator is '.'. FormShow and each timer tick set the '.' again.
void T_main::configurarFormatos()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setSeparadorDecimal(QLatin1Char('.'));
}

// Reads the support telephone at the moment of the error and needs neither a window nor a
// database. Without a configured number the message still appears, with "(não informado)" in its
// place.
QString T_main::textoErroAplicacao(const QString& erro)
{
    QString telefone = LerIni(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"), QStringLiteral("Suporte"),
                              QStringLiteral("Telefone"));
    if (telefone.isEmpty())
        telefone = QStringLiteral("(não informado)");
    return QStringLiteral("Anote o erro abaixo e contacte o suporte \r\n no telefone :") + telefone +
           QStringLiteral("\r\n\r\n'") + erro + QLatin1Char('\'');
}

void T_main::ApplicationEvents1Exception(const QString& erro)
{
    avisoMain(textoErroAplicacao(erro), 'E');
}

T_main::T_main(QWidget* parent) : ui::Form(parent)
{
    // Creation: till open by default, version text, formats.
    setObjectName(QStringLiteral("_main"));
    glb_caixaAberto = 1;
    glb_versao = VersaoExecutavel();
    configurarFormatos();
    setWindowTitle(QStringLiteral("TOLV.net"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setEnterMovesFocus(false);
    resize(1024, 700);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setStyleSheet(QStringLiteral("#Panel3 { background: black; }"));
    auto* topo = new QHBoxLayout(Panel3);
    lblTitulo = rotulo(Panel3, "lblTitulo");
    QFont f = lblTitulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    lblTitulo->setFont(f);
    Label3 = rotulo(Panel3, "Label3");
    lblversao = rotulo(Panel3, "lblversao");
    topo->addWidget(lblTitulo);
    topo->addStretch();
    topo->addWidget(Label3);
    topo->addSpacing(24);
    topo->addWidget(lblversao);
    root->addWidget(Panel3);
    // The menu bar and tool bar go below the title strip.
    menu = new acesso::MenuPrincipal(this);
    // Screens opened from the menu go through AbrirAba too, so the one-tab-per-class rule and the
    // tab limit hold for them as well.
    menu->abrirAba = [this](const QString& classe, const std::function<QWidget*()>& criar, const QString& t) {
        return AbrirAba(classe, criar, t);
    };
    root->addWidget(menu->barraferramentas());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    root->addWidget(PageControl1, 1);
    PageControl1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is relative to the tab widget, while popup() expects screen coordinates,
    // hence mapToGlobal.
    connect(PageControl1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menu->PopupMenu2()->popup(PageControl1->mapToGlobal(p)); });

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: black; }"));
    auto* status = new QHBoxLayout(Panel2);
    lblStatus0 = rotulo(Panel2, "lblStatus0");
    lblStatus1 = rotulo(Panel2, "lblStatus1");
    lblStatus2 = rotulo(Panel2, "lblStatus2");
    lblStatus3 = rotulo(Panel2, "lblStatus3");
    // Has to run before the layout lines below: Image4 to Image7 and Label2 are added there and
    // are not created anywhere in this constructor.
    criarPerifericos();
    status->addWidget(lblStatus0);
    status->addSpacing(30);
    status->addWidget(lblStatus1);
    status->addSpacing(30);
    status->addWidget(lblStatus2);
    status->addStretch();
    status->addWidget(Image6);
    status->addWidget(Image7);
    status->addWidget(Label2);
    status->addSpacing(30);
    status->addWidget(Image4);
    status->addWidget(Image5);
    status->addWidget(lblStatus3);
    root->addWidget(Panel2);

    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &T_main::Timer1Timer);
    Timer1->start();

    registrarProprias();
    menu->registrar(QStringLiteral("actChat"), [this] { actChatExecute(); });
    // The calendar: "&B - Calendário" (a double click on the status line's date runs it too).
    menu->registrar(QStringLiteral("Action19"), [this] { T_frmCalendario::abrir(this); });
    // The chat offered by the release dialog runs the menu's chat action.
    T_FrmLogon::acaoChat() = [this] { menu->executar(QStringLiteral("actChat")); };
    session::servicos().registrarMenus(*this);
    // A first pass with whatever is loaded by now; FormShow repeats it after iniciarDia has
    // settled the till and the sale flags.
    aplicarMenu();
}

namespace {
// Reads the first row only. An empty data set or an absent column gives an empty text, so the menu
// can be applied before the parameters are loaded, or after encerrarSessao has emptied them.
QString campoParametro(const DataSet& d, const char* nome)
{
    const QString n = QLatin1String(nome);
    if (d.isEmpty() || !d.hasField(n))
        return {};
    return d.field(0, n).asString();
}
} // namespace

acesso::ContextoMenu T_main::contextoMenu() const
{
    acesso::ContextoMenu ctx;
    ctx.caixaAberto = glb_caixaAberto != 0;
    ctx.perClasse = campoParametro(_dm().ClientDataSetCf, "PerClasse");
    ctx.consultaPreco = campoParametro(_dm5().ClientDataSetECF, "consultapreco");
    ctx.emissorNFe = campoParametro(_dm().ClientDataSetCf, "emissornfe");
    return ctx;
}

// The order matters: menu->aplicar sets the state that follows from the context, and the three
// flags then only take away from it. A flag that is true leaves the action as menu->aplicar left
// it, so an entry refused there is not brought back here.
void T_main::aplicarMenu()
{
    menu->aplicar(contextoMenu());
    Image4->setVisible(glb_caixaAberto != 0);
    Image5->setVisible(glb_caixaAberto == 0);
    for (QAction* a : menu->acoes(QStringLiteral("Action48")))
        if (!vendaBalcaoVisivel)
            a->setVisible(false);
    for (QAction* a : menu->acoes(QStringLiteral("Action45")))
        if (!pdvHabilitado)
            a->setEnabled(false);
    for (QAction* a : menu->acoes(QStringLiteral("Action59")))
        if (!alterarSaldoHabilitado)
            a->setEnabled(false);
}

void T_main::keyPressEvent(QKeyEvent* e)
{
    if (menu->teclaFuncao(e->key())) {
        e->accept();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// QLabel has no clicked signal, so the status line's mouse actions are caught here. Returning true
// stops the event at this point; all others go on to the base class.
bool T_main::eventFilter(QObject* objeto, QEvent* e)
{
    // The status line: a click on the till-closed picture or the till text opens the daily closing
    // (without the menu's guard); a double click on the date the calendar.
    if (e->type() == QEvent::MouseButtonRelease && (objeto == Image5 || objeto == lblStatus3)) {
        menu->executar(QStringLiteral("popupT_FrmFecdiario"));
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && objeto == lblStatus1) {
        menu->executar(QStringLiteral("Action19"));
        return true;
    }
    return ui::Form::eventFilter(objeto, e);
}

void T_main::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    // mostrado_ keeps later shows, such as a restore after minimising, from starting the day
    // again. With iniciarAoMostrar off it stays false, which also keeps Timer1Timer from starting
    // the chat.
    if (!mostrado_ && iniciarAoMostrar) {
        mostrado_ = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        // The clock's first tick comes 5 s after the first show: it starts the chat.
        Timer1->start();
        // Queued, so that FormShow, with its queries and modal messages, runs after this show
        // event has been dealt with and not inside it.
        QMetaObject::invokeMethod(
            this, [this] { FormShow(); }, Qt::QueuedConnection);
    }
}

// Compares the exact class name from the meta-object, so a tab of a derived class is not found. A
// screen class needs Q_OBJECT: without it className() gives the base's name and the search misses
// it.
QWidget* T_main::LocalizarAba(const QString& classe) const
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget* w = PageControl1->widget(i);
        if (w && QLatin1String(w->metaObject()->className()) == classe)
            return w;
    }
    return nullptr;
}

// The search comes before the count, so a screen already open can be brought forward even with all
// six tabs in use; its title is then left as it was. The desktop tab counts towards the six, which
// leaves room for five others beside it. `criar` is called only when a new tab will really be
// added, and may return null to open nothing.
QWidget* T_main::AbrirAba(const QString& classe, const std::function<QWidget*()>& criar, const QString& titulo)
{
    if (QWidget* aberta = LocalizarAba(classe)) {
        PageControl1->setCurrentWidget(aberta);
        return aberta;
    }
    if (PageControl1->count() >= maximoAbas) {
        avisoMain(QStringLiteral("Não é aconselhável manter mais de 5 janelas abertas ao mesmo tempo !\r\n Feche "
                                 "algumas janelas antes de abrir outras."),
                  'I');
        return nullptr;
    }
    QWidget* tela = criar();
    if (!tela)
        return nullptr;
    // The screen fills its tab, without a frame of its own.
    tela->setWindowFlags(Qt::Widget);
    // addTab makes the tab widget the parent of the screen, which from then on owns it.
    const int i = PageControl1->addTab(tela, titulo);
    PageControl1->setCurrentIndex(i);
    tela->show();
    return tela;
}

// The timer refreshes only the date and time, so a change of glb_operador or msgcx reaches the
// labels through this method.
void T_main::atualizarStatus()
{
    const QDateTime agora = relogio::agora();
    lblStatus0->setText(glb_operador);
    lblStatus1->setText(dataStatus(agora.date()));
    lblStatus2->setText(agora.toString(QStringLiteral("hh:mm")));
    lblStatus3->setText(msgcx);
}

void T_main::Timer1Timer()
{
    setSeparadorDecimal(QLatin1Char('.'));
    const QDateTime agora = relogio::agora();
    lblStatus1->setText(dataStatus(agora.date()));
    lblStatus2->setText(agora.toString(QStringLiteral("hh:mm")));
    // Chat start, once, at the first tick after the first show.
    if (mostrado_ && !chatIniciado_) {
        // Set before the parameter is read, so the attempt is made a single time, even when
        // iniciarchat is off or no chat window results.
        chatIniciado_ = true;
        if (parametrosAtuais().ecf.sim(QStringLiteral("iniciarchat"))) {
            actChatExecute();
            if (T_FrmZkChatCliente::_FrmZkChatCliente)
                T_FrmZkChatCliente::_FrmZkChatCliente->BtnConectarClick();
        }
    }
}

void T_main::actChatExecute()
{
    T_FrmZkChatCliente::actChatExecute(this);
}

void T_main::FormShow()
{
    Connection& c = _dm().ConnecDm;
    // 1. The thermal receipt printer's port.
    abrirPortaTermica();
    // This row is used three times: for the PAF flag, for the branch's name and for its
    // "(Inativa)" mark. Each use copes with a branch that has no row.
    const DataSet filial =
        c.select(QStringLiteral("select * from filiais where codigofilial=:f"), {{QStringLiteral("f"), glb_filial}});
    // 2. PAF flag: this workstation's fiscal-printer settings are cleared while it is set.
    const QString versaopaf =
        filial.isEmpty() ? QStringLiteral("00000") : filial.field(0, QStringLiteral("versaopaf")).asString();
    // A branch without a row counts as "00000" and leaves the flag off. Any other text, an empty
    // one included, sets it.
    glb_PAF = versaopaf != QLatin1String("00000");
    if (glb_PAF) {
        // The columns of the fixed list that this database's ecf table has.
        QStringList sets;
        const DataSet cols = _dm5().ConnecDm5.select(
            QStringLiteral("select column_name from information_schema.columns where table_schema=database() and "
                           "table_name='ecf' and column_name in ('modeloecf','modelo','modelocupom')"));
        for (const char* col : {"modeloecf", "modelo", "modelocupom"})
            for (int i = 0; i < cols.recordCount(); ++i)
                if (cols.value(i, 0).toString().compare(QLatin1String(col), Qt::CaseInsensitive) == 0)
                    sets << QLatin1String(col) + QStringLiteral("='0'");
        // With only modeloecf and modelo present, this runs "update ecf set
        // modeloecf='0','modelo='0' where id=:ip". The column names come from the fixed list
        // above, not from the query's answer, and with none of them present no update is sent.
        if (!sets.isEmpty())
            _dm5().ConnecDm5.exec(QStringLiteral("update ecf set ") + sets.join(QLatin1Char(',')) +
                                      QStringLiteral(" where id=:ip"),
                                  {{QStringLiteral("ip"), glb_ip}});
        // The update changed only the database, so the settings are loaded again before step 7
        // asks for the printer's model.
        config::carregarEcf(glb_ip);
    }
    // 3. Barcode reader.
    if (QFileInfo::exists(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\LCBConfig.ini"))))
        ConfigurarLeitor();
    // 4. Desktop tab.
    AbrirAba<T_frmDesktop>(QStringLiteral("Desktop"));
    // 5. Internet state, known when the check answers.
    Image6->hide();
    Image7->hide();
    Label2->clear();
    // The answer may arrive after the window is gone; the QPointer is null by then and the
    // callback does nothing. Until it arrives neither picture shows.
    QPointer<T_main> eu = this;
    verificarInternet(this, [eu](bool conectado) {
        if (eu)
            eu->mostrarInternet(conectado);
    });
    // 6. Inactive branch.
    if (T_frmLogin::_frmLogin && !T_frmLogin::_frmLogin->glb_FilialAtiva) {
        avisoMain(QStringLiteral("Esta filial está desativada !"), 'E');
        if (terminarAplicacao)
            terminarAplicacao(1);
    }
    // 7. The fiscal printer's port.
    if (!modeloEcfEstacao().startsWith(QLatin1Char('0')))
        AbrirPortaECF(impressoraEstacao());
    // 8.
    msgcx = QStringLiteral("CAIXA FECHADO");
    // A provisional state: glb_caixaAberto is still what it was, and the aplicarMenu call in step
    // 14 sets both pictures from it once iniciarDia has run.
    Image5->show();
    Image4->hide();
    setSeparadorDecimal(QLatin1Char('.'));
    ativarBandeja();
    // 11. Identity.
    if (glb_filial.isEmpty() || glb_operador.isEmpty() || glb_ip.isEmpty()) {
        avisoMain(QStringLiteral("Erro ao tentar iniciar o sistema\r\nO Tolv.net será fechado!\r\nfilial:") +
                      glb_filial + QStringLiteral("\r") + QStringLiteral("usuario:") + glb_operador +
                      QStringLiteral("\r") + QStringLiteral("ip: ") + glb_ip,
                  'E');
        if (terminarAplicacao)
            terminarAplicacao(1);
    }
    // 12. Titles.
    const DataSet grupo = c.select(QStringLiteral("select empresa from empresas where id=:id"),
                                   {{QStringLiteral("id"), glb_grupo.toInt()}});
    lblTitulo->setText(grupo.isEmpty() ? QString() : grupo.field(0, QStringLiteral("empresa")).asString());
    QString textoFilial = QStringLiteral("Filial:  ") + glb_filial + QLatin1Char(' ') +
                          (filial.isEmpty() ? QString() : filial.field(0, QStringLiteral("fantasia")).asString());
    // Uses the row just read, not the login's glb_FilialAtiva tested in step 6. Branch "3" named
    // "Centro" with ativa "N" gives "Filial:  3 Centro (Inativa)".
    if (!filial.isEmpty() && filial.field(0, QStringLiteral("ativa")).asString() == QLatin1String("N"))
        textoFilial += QStringLiteral(" (Inativa)");
    Label3->setText(textoFilial);
    lblversao->setText(QStringLiteral("Versão : ") + glb_versao);
    // 13. Start of day: till state, status text, sale actions (set by the program).
    session::servicos().iniciarDia(*this);
    // 14. Rights and till state on the actions.
    aplicarMenu();
    // 15. Status line.
    atualizarStatus();
    // 16. Forced password change.
    const QVariant trocar = c.scalar(QStringLiteral("select trocarsenha from senhas where operador=:o"),
                                     {{QStringLiteral("o"), glb_operador}});
    // The answer is already held in `trocar`, so the connection is not kept open while the
    // password window waits for the operator.
    c.close();
    if (trocar.toString() == QLatin1String("S"))
        T_frmNovaSenha::abrir(glb_operador, this);
    // 17. What changed, after a schema update in this run.
    if (glb_bancoAtualizado)
        AbrirAba<T_frmHistorico>(QStringLiteral("Histórico de Atualizações"));
    // 19. Update notice of this version.
    glb_mensagemAtualizacao =
        VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_main_1"), glb_operador, glb_filial, false);
    // An empty text skips the dialog. The second call, with true as its last argument, is made
    // only when the dialog returns true.
    if (!glb_mensagemAtualizacao.isEmpty() &&
        T_frmMensagemAtualizacao::Mensagem(
            glb_mensagemAtualizacao, QStringLiteral("Formulário Principal TOLV.net"),
            QStringLiteral("Olá ") + glb_operador + QStringLiteral("!") +
                QStringLiteral(" Esta mensagem é sobre novas implementações na versão ") + glb_versao +
                QStringLiteral(" do TOLV.net")))
        VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_main_1"), glb_operador, glb_filial, true);
    _dm().ConnecDm.close();
}

void T_main::Action29Execute()
{
    glb_logoff = 1;
    SairClick();
}

void T_main::SairClick()
{
    // fechando_ is set before done(), so a close event that follows is accepted by closeEvent
    // without asking again. The result tells whoever showed the window which way it ended: -1 for
    // a logoff, Accepted for an exit.
    if (FormCloseQuery()) {
        fechando_ = true;
        done(glb_logoff == 1 ? -1 : QDialog::Accepted);
    }
}

void T_main::btnSairClick()
{
    glb_logoff = 0;
    SairClick();
}

bool T_main::FormCloseQuery()
{
    // The connections are closed before either question, so none stays open while the operator
    // decides. marcarOperadorFora uses ConnecDm again afterwards and closes it itself.
    _dm().ConnecDm.close();
    _dm3().ConnecDm3.close();
    _dm5().ConnecDm5.close();
    if (glb_logoff == 1) {
        mensagem = QStringLiteral("Deseja efetuar logoff ") + glb_operador + QStringLiteral(" ?");
        // Esc asks it: an Enter pressed out of habit keeps the operator working ("Não" is the default).
        if (!T_frmMensagens::PerguntaNaoPadrao(mensagem))
            return false;
        try {
            Timer1->stop();
            FormClose();
            FecharPortaECF(impressoraEstacao());
            // The operator leaves this workstation: the login that follows finds him logged out. A server
            // that cannot be reached is told, and the logoff goes on.
            try {
                marcarOperadorFora();
            } catch (const DbError& e) {
                avisoMain(QStringLiteral("erro fazendo logoff ") + db::textoAoOperador(e), 'E');
            }
            if (reiniciarSistema)
                reiniciarSistema();
        } catch (const std::exception& e) {
            avisoMain(QStringLiteral("erro fazendo logoff ") + QString::fromUtf8(e.what()), 'E');
        }
        // Once the operator has said yes, the window closes even if a step above failed; the error
        // has been shown by then.
        return true;
    }
    mensagem = QStringLiteral("Deseja sair do sistema ? ");
    if (!T_frmMensagens::Mensagem(mensagem, QLatin1Char('Q'), {mbNao, mbSim}))
        return false;
    encerrarSessao();
    if (terminarAplicacao)
        terminarAplicacao(0);
    return true;
}

// The flag goes first, so sessaoEncerrada() already answers true while the steps below run.
// Emptying ClientDataSetCf makes contextoMenu read its two fields as empty from then on.
void T_main::encerrarSessao()
{
    sessaoEncerrada_ = true;
    Timer1->stop();
    FormClose();
    const QString modelo = modeloEcfEstacao();
    if (modelo.startsWith(QLatin1Char('2')) || modelo.startsWith(QLatin1Char('3')) ||
        modelo.startsWith(QLatin1Char('5')))
        FecharPortaECF(impressoraEstacao());
    _dm().ClientDataSetCf = DataSet();
    marcarOperadorFora();
}

void T_main::marcarOperadorFora()
{
    Connection& c = _dm().ConnecDm;
    // Every row of the operator, as the login marked them (an operator registered in another branch is
    // marked logged out as well).
    c.exec(QStringLiteral("update senhas set logado='N' where operador=:o"), {{QStringLiteral("o"), glb_operador}});
    c.close();
}

// Closing the window by any route asks the same question as the menu, worded by the current
// glb_logoff. A "no" ignores the event and the window stays.
void T_main::closeEvent(QCloseEvent* e)
{
    if (fechando_ || FormCloseQuery()) {
        fechando_ = true;
        e->accept();
        return;
    }
    e->ignore();
}

// Replaces QDialog's own handling, which would close the window at once without asking or marking
// the operator out.
void T_main::reject()
{
    // Esc asks for a logoff.
    Action29Execute();
}
