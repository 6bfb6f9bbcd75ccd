// The chat from the main window: F12 keeps one chat window, and the clock's first tick after the first
// show connects it when the workstation asks for it.
#include "config/ParametrosCarga.h"
#include "core/ChatServidor.h"
#include "core/screens/T_FrmZkChatCliente.h"
#include "session/T_frmLogin.h"
#include "session/T_main.h"
#include "session/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own chat server on the local machine. The client is pointed to it by the port
// in TOLV_CHAT_PORTA and the address in chat.ini, and TearDown removes both so that they do not
// reach later tests.
class ChatPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        glb_operador = "ANA";
        glb_grupo = "1";
        // These hooks are replaced by empty functions, so that a restart or an exit asked for by
        // the screens does not end the test process.
        T_main::reiniciarSistema = [] {};
        T_main::terminarAplicacao = [](int) {};
        T_frmLogin::encerrarAplicacao = [] {};
        T_frmLogin::abrirMain = [](T_frmLogin&) {};
        login = std::make_unique<T_frmLogin>();
        login->glb_FilialAtiva = true;
        // Port 0 lets the system choose a free one, so the real number is known only after the
        // server has started.
        ASSERT_TRUE(servidor.iniciar(0, QHostAddress::LocalHost));
        qputenv("TOLV_CHAT_PORTA", QByteArray::number(servidor.porta()));
        chat::gravarEnderecoServidor(paths::map(QStringLiteral("chat.ini")), QStringLiteral("127.0.0.1"));
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this also suits a test that left no chat window
        // behind.
        delete T_FrmZkChatCliente::_FrmZkChatCliente.data();
        login.reset();
        qunsetenv("TOLV_CHAT_PORTA");
        QFile::remove(paths::map(QStringLiteral("chat.ini")));
    }
    std::unique_ptr<T_frmLogin> login;
    chat::Servidor servidor;
    testkit::Responder respostas;
};

} // namespace

TEST_F(ChatPrincipal, F12TwiceShowsOneChatWindowInFront)
{
    T_main m;
    m.iniciarAoMostrar = false;
    m.aplicarMenu();
    testkit::mostrar(m);
    m.PageControl1->setFocus();
    testkit::tecla(Qt::Key_F12);
    T_FrmZkChatCliente* chat = T_FrmZkChatCliente::_FrmZkChatCliente;
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(chat->Label6->text(), QStringLiteral("ativado"));
    chat->BtnEsconderClick();
    testkit::mostrar(m);
    m.PageControl1->setFocus();
    testkit::tecla(Qt::Key_F12);
    // The same pointer after the second F12 shows that the hidden window was brought back and not
    // replaced by a new one.
    EXPECT_EQ(T_FrmZkChatCliente::_FrmZkChatCliente.data(), chat);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(chat->parentWidget(), &m);
}

TEST_F(ChatPrincipal, TheFirstClockTickAfterTheFirstShowConnectsTheChatOnce)
{
    // The row's id is the address that prepararSessao puts in glb_ip, and carregarEcf must load it
    // before the clock ticks.
    testkit::db().exec("insert into ecf (id, iniciarchat) values ('10.0.0.7', 'S')");
    config::carregarEcf(glb_ip);
    T_main m;
    m.Timer1Timer(); // before the first show: the clock only
    EXPECT_EQ(T_FrmZkChatCliente::_FrmZkChatCliente.data(), nullptr);
    testkit::mostrar(m);
    // The timer's own tick is still more than four seconds away, so the direct call below is the
    // first one after the show.
    EXPECT_EQ(m.Timer1->remainingTime() > 4000, true);
    m.Timer1Timer();
    T_FrmZkChatCliente* chat = T_FrmZkChatCliente::_FrmZkChatCliente;
    ASSERT_NE(chat, nullptr);
    // The connection completes through the event loop, so the test waits up to five seconds for
    // the server to list the operator.
    EXPECT_TRUE(QTest::qWaitFor([&] { return servidor.nomes() == QStringList{QStringLiteral("ANA")}; }, 5000));
    m.Timer1Timer(); // later ticks do not connect again
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chat->BtnConectar->isEnabled(); }, 100));
    EXPECT_EQ(servidor.nomes(), QStringList{QStringLiteral("ANA")});
}
