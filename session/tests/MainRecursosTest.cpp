// The main window's desktop tab, status line, outside programs, update history and receipt printer
// port, as the operator sees them.
#include "config/ParametrosCarga.h"
#include "core/Helpers.h"
#include "core/access/screens/MenuPrincipal.h"
#include "devices/ThermalPrinter.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "session/T_frmDesktop.h"
#include "session/T_frmHistorico.h"
#include "session/T_frmLogin.h"
#include "session/T_main.h"
#include "session/tests/Apoio.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Gives the real location of an installation file. paths::map turns the Windows path into one
// usable here, so the set-up, the tests and the clean-up all touch the same file. The name must be
// plain Latin-1.
QString arquivo(const char* nome)
{
    return paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\") + QLatin1String(nome));
}
} // namespace

class MainRecursosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        // Both handlers must be copied before the assignments below; copied later, the stubs would
        // be saved and then "restored" for the tests that follow.
        internet = T_main::verificarInternet;
        programa = T_main::iniciarProgramaExterno;
        glb_operador = "ANA";
        glb_grupo = "1";
        glb_PAF = false;
        glb_bancoAtualizado = false;
        T_main::reiniciarSistema = [] {};
        T_main::terminarAplicacao = [](int) {};
        // Answers "no connection" at once and on the same call, so the status line is already
        // settled when FormShow returns.
        T_main::verificarInternet = [](QObject*, std::function<void(bool)> r) { r(false); };
        // Keeps each start as one text, the program and its arguments joined by spaces, and
        // reports success. The joining drops argument borders: "a b" passed as one argument reads
        // like two. It captures this fixture, so it must not stay installed after TearDown.
        T_main::iniciarProgramaExterno = [this](const QString& p, const QStringList& a) {
            iniciados << (QStringList{p} + a).join(' ');
            return true;
        };
        T_frmLogin::encerrarAplicacao = [] {};
        T_frmLogin::abrirMain = [](T_frmLogin&) {};
        login = std::make_unique<T_frmLogin>();
        login->glb_FilialAtiva = true;
        // Removed before the test as well as after it, because a run that was cut short may have
        // left its files behind.
        for (const char* f : {"cores.cnf", "tolv.ini", "historico_tolvnet.txt", "porta.txt"})
            QFile::remove(arquivo(f));
        testkit::db().exec("update senhas set trocarsenha='N' where operador='ANA'");
    }
    void TearDown() override
    {
        T_main::verificarInternet = internet;
        T_main::iniciarProgramaExterno = programa;
        for (const char* f : {"cores.cnf", "tolv.ini", "historico_tolvnet.txt", "porta.txt"})
            QFile::remove(arquivo(f));
        // The globals are process-wide; a database name, picture or flag left set would change
        // what the next test's window shows.
        glb_banco.clear();
        glb_imagemDesktop.clear();
        glb_bancoAtualizado = false;
        glb_PAF = false;
        // Empty datasets replace those in the shared data modules, so printer settings loaded by
        // one test do not reach the next.
        _dm5().ClientDataSetECF = DataSet();
        _dm().ClientDataSetCf = DataSet();
        login.reset();
    }
    // Lives until TearDown, which runs after the test body's locals are gone; a T_main declared in
    // a test is therefore destroyed before this login form.
    std::unique_ptr<T_frmLogin> login;
    QStringList iniciados;
    decltype(T_main::verificarInternet) internet;
    decltype(T_main::iniciarProgramaExterno) programa;
};

// Two desktops are built from the same colour file and picture, first under another database name
// and then under "tolv", so the difference in the wallpaper comes from the globals and not from a
// file that failed to load.
TEST_F(MainRecursosTest, DesktopShowsTheColourTheWallpaperOfTheTolvDatabaseAndTheScrollingMessage)
{
    textfiles::writeLines(arquivo("cores.cnf"), {"clBlue", "$0000FF"});
    // A real picture is written to disk, since glb_imagemDesktop holds a path and the desktop has
    // to load it.
    QImage figura(20, 10, QImage::Format_RGB32);
    figura.fill(Qt::green);
    const QString caminho = paths::home() + "/desktop.png";
    ASSERT_TRUE(figura.save(caminho));
    glb_imagemDesktop = caminho;
    testkit::db().exec("update configfinanc set msg1='Promoção de Natal' where codigofilial='00001'");
    config::carregarConfigFinanc("00001");

    // The path already names a valid picture here; the picture stays empty all the same because
    // the database is not "tolv".
    glb_banco = "outra";
    T_frmDesktop outra;
    EXPECT_TRUE(outra.ImgDesktop->pixmap().isNull());
    // The second line of cores.cnf wins: "$0000FF" is red (blue in the high byte).
    EXPECT_EQ(outra.cor(), QColor(255, 0, 0));
    EXPECT_EQ(outra.Label1->text(), QString("Promoção de Natal"));

    glb_banco = "tolv";
    glb_PAF = true;
    T_frmDesktop d;
    EXPECT_FALSE(d.ImgDesktop->pixmap().isNull());
    EXPECT_EQ(d.Panel1->palette().color(QPalette::Window), QColor(64, 128, 128));
    // The line moves one pixel a tick and starts again at 752 once past -551.
    d.Label1->move(-551, d.Label1->y());
    // The limit is tested after it is passed, not when it is reached: from -551 the first tick
    // still moves to -552, and the second, starting beyond the limit, jumps to 752 instead of
    // going to -553.
    d.Timer2Timer();
    EXPECT_EQ(d.Label1->x(), -552);
    d.Timer2Timer();
    EXPECT_EQ(d.Label1->x(), 752);
    // A new message saved in the parameters shows on the next tick.
    testkit::db().exec("update configfinanc set msg1='Feliz Ano Novo' where codigofilial='00001'");
    config::carregarConfigFinanc("00001");
    // The same desktop object is kept, so the new text has to come in through the tick and not
    // through a rebuilt form.
    d.Timer2Timer();
    EXPECT_EQ(d.Label1->text(), QString("Feliz Ano Novo"));
    QFile::remove(caminho);
}

// Counters are registered under the menu's action names in place of screens, so a click proves
// which action it reaches without opening anything.
TEST_F(MainRecursosTest, StatusLineClicksOpenTheDailyClosingAndTheCalendar)
{
    testkit::Responder r;
    T_main m;
    // Keeps showing the window from running the start-up by itself; FormShow is then called once,
    // explicitly, below.
    m.iniciarAoMostrar = false;
    int fechamentos = 0, calendarios = 0;
    m.menu->registrar("popupT_FrmFecdiario", [&] { ++fechamentos; });
    m.menu->registrar("Action19", [&] { ++calendarios; });
    testkit::mostrar(m);
    m.FormShow();
    // With the till closed the closed-till picture shows; the open-till one with the till open.
    glb_caixaAberto = 0;
    m.aplicarMenu();
    ASSERT_TRUE(m.Image5->isVisible());
    EXPECT_FALSE(m.Image4->isVisible());
    // The label and the closed-till picture lead to the same action, hence two closings from two
    // clicks.
    testkit::clicarEm(m.lblStatus3);
    testkit::clicarEm(m.Image5);
    EXPECT_EQ(fechamentos, 2);
    QTest::mouseDClick(m.lblStatus1, Qt::LeftButton);
    EXPECT_EQ(calendarios, 1);
    // The double click on the date must not also count as a closing, so the total stays at 2.
    EXPECT_EQ(fechamentos, 2);
    glb_caixaAberto = 1;
    // The pictures are compared after aplicarMenu, the call that brings the window in line with
    // the changed global.
    m.aplicarMenu();
    EXPECT_TRUE(m.Image4->isVisible());
    EXPECT_FALSE(m.Image5->isVisible());
}

TEST_F(MainRecursosTest, InternetStateOnTheStatusLineAndTheHelpButton)
{
    testkit::Responder r;
    T_main m;
    m.FormShow();
    EXPECT_EQ(m.Label2->text(), QString("Sem conexão à Internet"));
    EXPECT_FALSE(m.menu->btnSuporte()->isEnabled());
    // Called directly with the opposite state: the support button has to follow the label in both
    // directions, not just start disabled.
    m.mostrarInternet(true);
    EXPECT_EQ(m.Label2->text(), QString("Conectado à Internet"));
    EXPECT_TRUE(m.menu->btnSuporte()->isEnabled());
    // Its drop-down: the help site and the remote support.
    const QList<QAction*> itens = m.menu->PopupMenu3()->actions();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0]->text(), QString("https://www.tolv.net/ajuda"));
    EXPECT_EQ(itens[1]->text(), QString("Acesso por Controle Remoto"));
}

TEST_F(MainRecursosTest, OutsideProgramsStartWhenConfiguredAndOtherwiseSaySo)
{
    testkit::Responder r;
    T_main m;
    m.iniciarAoMostrar = false;
    // The entry stays enabled with no program configured, so that the operator can choose it and
    // be told where to name one.
    ASSERT_TRUE(m.menu->acoes("Action18").first()->isEnabled());
    // True means that the menu ran the action, not that a program started: here only the message
    // appears and the list stays empty.
    EXPECT_TRUE(m.menu->executar("Action18"));
    EXPECT_EQ(r.lastText(), QString("Nenhuma calculadora está instalada nesta estação.\r\nInforme o programa em "
                                    "tolv.ini, seção [Programas], chave Calculadora."));
    EXPECT_TRUE(iniciados.isEmpty());

    // Written after the window was built, so the setting has to be read when the entry is chosen.
    // The quotes keep "a b" together as one argument; they are gone from the expected text because
    // the stub joins the arguments with spaces.
    GravarIni("c:\\vorudavara\\tolv.net\\tolv.ini", "Programas", "Calculadora", "/usr/bin/calc --modo \"a b\"");
    GravarIni("c:\\vorudavara\\tolv.net\\tolv.ini", "Programas", "AcessoRemoto", "suporte-remoto");
    m.menu->executar("Action18");
    // The remote support asks first; "Não" starts nothing.
    r.answer(false);
    m.menu->executar("Action119");
    EXPECT_EQ(r.lastText(), QString("O sistema irá iniciar um acesso remoto via internet  !\r\nQuando estiver pronto "
                                    "presione SIM para continuar..."));
    r.answer(true);
    m.menu->executar("Action119");
    // Three choices but two starts: the calculator and the accepted remote support. The declined
    // one left no entry.
    EXPECT_EQ(iniciados, (QStringList{"/usr/bin/calc --modo a b", "suporte-remoto"}));
}

// "5 - Utilitários" > "1 - Live Update (atualizador)" chosen with the mouse starts the installation's
// updater when one is configured, and otherwise says that none is installed and where to name it.
TEST_F(MainRecursosTest, TheUpdaterEntryOfTheUtilitiesMenuSaysWhenNoUpdaterIsInstalled)
{
    testkit::Responder r;
    T_main m;
    m.iniciarAoMostrar = false;
    m.aplicarMenu();
    testkit::mostrar(m);
    const QStringList caminho{QStringLiteral("5 - Utilitários"), QStringLiteral("1 - Live Update (atualizador)")};
    testkit::escolherMenu(m.menu->barraMenu(), caminho);
    EXPECT_EQ(r.lastText(), QString("Nenhum atualizador está instalado nesta estação.\r\nInforme o programa em "
                                    "tolv.ini, seção [Programas], chave Atualizador."));
    EXPECT_EQ(r.messages().back().tipo, QChar(u'I'));
    EXPECT_TRUE(iniciados.isEmpty());
    // The window is the same one that has just reported no updater; naming the program takes
    // effect without a restart.
    GravarIni("c:\\vorudavara\\tolv.net\\tolv.ini", "Programas", "Atualizador", "/opt/tolv/atualizador --loja 1");
    testkit::escolherMenu(m.menu->barraMenu(), caminho);
    EXPECT_EQ(iniciados, QStringList{"/opt/tolv/atualizador --loja 1"});
    // The count is still the single message of the first choice, so a successful start says
    // nothing.
    EXPECT_EQ(r.messages().size(), 1u);
}

TEST_F(MainRecursosTest, UpdateHistoryTabAfterASchemaUpdate)
{
    textfiles::writeLines(arquivo("historico_tolvnet.txt"), {"Versão 1.0.0.01", "- Caixa mais rápido"});
    // Has to be set before FormShow, which adds the history tab beside the desktop; in a start
    // without it the desktop is the only tab.
    glb_bancoAtualizado = true;
    testkit::Responder r;
    T_main m;
    m.FormShow();
    ASSERT_EQ(m.PageControl1->count(), 2);
    EXPECT_EQ(m.PageControl1->tabText(1), QString("Histórico de Atualizações"));
    // The cast gives null when the page is of another class, so it is checked before the form is
    // used.
    auto* h = qobject_cast<T_frmHistorico*>(m.PageControl1->widget(1));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->RichEdit1->toPlainText(), QString("Versão 1.0.0.01\n- Caixa mais rápido"));
    // The help menu's entry shows the open tab; "&Fechar" closes it.
    m.menu->executar("HistorioAT");
    EXPECT_EQ(m.PageControl1->count(), 2);
    testkit::mostrar(m);
    testkit::clicar(h->BitBtn1);
    testkit::aguardar();
    // Plain event processing can leave a deleteLater pending, and a page due for deletion leaves
    // its tab widget only once destroyed. Delivering those deletions here makes the count below
    // reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m.PageControl1->count(), 1);
}

// Follows the port through a whole session: configuration loaded, port file read, port opened by
// FormShow, then closed by an accepted exit.
TEST_F(MainRecursosTest, ThermalReceiptPortOfTheLastLineOpensWhenShownAndClosesAtExit)
{
    // The row must exist before carregarEcf, which loads the settings of the given id.
    testkit::db().exec("insert into ecf (id, modelo, modelocupom) values ('10.0.0.7', '0', '10')");
    config::carregarEcf("10.0.0.7");
    // Ten lines such as "COM1", padded to 12 characters and followed by "resto". The port must
    // come from the last one, without padding or the text behind it: "COM10". A two-digit number
    // also shows that the name is not cut at four characters.
    QStringList linhas;
    for (int i = 1; i <= 10; ++i)
        linhas << QString("COM%1").arg(i).leftJustified(12, ' ') + "resto";
    textfiles::writeLines(arquivo("porta.txt"), linhas);
    // Clears what an earlier test may have left, so the open port and the tape text read below
    // belong to this window.
    devices::termica::limpar();
    testkit::Responder r;
    T_main m;
    m.FormShow();
    EXPECT_EQ(devices::termica::portaAberta(), QString("COM10"));
    r.answer(true);
    EXPECT_TRUE(m.FormCloseQuery());
    // An empty name means that no port is open; the tape text then confirms that the closing was
    // recorded.
    EXPECT_EQ(devices::termica::portaAberta(), QString());
    EXPECT_TRUE(devices::termica::textoFita().contains("[PORTA FECHADA]"));
}

TEST_F(MainRecursosTest, TheToolBarsMinimiseFollowsTheWindowManagerSetting)
{
    for (const char* gerenciador : {"N", "S"}) {
        SCOPED_TRACE(gerenciador);
        // Both passes insert the same id, so the first pass's row must go before the second
        // setting is written and loaded.
        testkit::clearTables({"ecf"});
        testkit::db().exec("insert into ecf (id, usargerenciador) values ('10.0.0.7', :g)", {{"g", gerenciador}});
        config::carregarEcf("10.0.0.7");
        testkit::Responder r;
        T_main m;
        m.iniciarAoMostrar = false;
        // An independent top-level window stands for the rest of the program. T_main minimises in
        // both passes; this one tells the two settings apart.
        QWidget outra;
        outra.show();
        testkit::mostrar(m);
        m.menu->executar("ToolButton9");
        testkit::aguardar();
        // "N": the main window alone; otherwise the whole program.
        EXPECT_TRUE(m.isMinimized());
        EXPECT_EQ(outra.isMinimized(), QLatin1String(gerenciador) == QLatin1String("S"));
    }
}
