// The program's end when the system asks for it (SIGTERM at a shutdown), from the windows a person has
// open: the first start's company form, typed half-way, and the main window of a logged-in operator. The
// end runs in the window's own loop; what the person had not confirmed stays unwritten, the operator is
// marked as logged out, the connections are closed, the workstation's lock is given up and the process
// ends with 0 (the test keeps the process alive and records the code).

#include "core/InstanciaUnica.h"
#include "session/EncerramentoPorSinal.h"
#include "session/T_frmLogin.h"
#include "session/T_main.h"
#include "session/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/FimPorSinal.h"

#include <QFile>
#include <QList>
#include <csignal>
#include <gtest/gtest.h>

using namespace testkit;

namespace {

class EncerramentoPorSinal : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        terminarOriginal = session::terminarProcesso;
        session::terminarProcesso = [this](int codigo) { codigos << codigo; };
        ui::instalarFimPorSinal(session::encerrarPorSinal);
        T_frmLogin::aplicacaoEncerrada = false;
        T_frmLogin::encerrarAplicacao = [] {};
        ASSERT_TRUE(trava.adquirir());
        ASSERT_TRUE(QFile::exists(InstanciaUnica::caminhoTrava()));
    }
    void TearDown() override
    {
        ui::desinstalarFimPorSinal();
        session::terminarProcesso = terminarOriginal;
        T_frmLogin::abrirMain = nullptr;
        T_main::terminarAplicacao = nullptr;
        trava.liberar();
    }
    // The shutdown's signal arrives while the window waits for the person.
    static void sinalDoSistema()
    {
        ASSERT_EQ(::raise(SIGTERM), 0);
        aguardar();
    }
    QList<int> codigos;
    InstanciaUnica trava;
    std::function<void(int)> terminarOriginal;
};

TEST_F(EncerramentoPorSinal, AtTheFirstCompanyFormTheTypedCompanyIsNotRegistered)
{
    testkit::clearTables({"filiais", "senhas"});
    Responder r;
    bool formularioVisto = false;
    r.onDialog([&](QDialog& d) {
        EXPECT_STREQ(d.metaObject()->className(), "T_FrmDados");
        formularioVisto = true;
        mostrar(d);
        digitarEnter(QStringLiteral("MERCADO BOA VISTA LTDA"));
        sinalDoSistema();
        EXPECT_EQ(codigos, QList<int>{0});
        EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from filiais")).toInt(), 0);
        EXPECT_FALSE(_dm().ConnecDm.isOpen());
        EXPECT_FALSE(QFile::exists(InstanciaUnica::caminhoTrava())) << "the workstation is free for the next start";
        // Here the process ended; the test closes the window itself.
        d.reject();
        return d.result();
    });
    T_frmLogin login;
    mostrar(login);
    EXPECT_TRUE(formularioVisto);
    ASSERT_FALSE(r.messages().empty());
    EXPECT_TRUE(r.messages().front().texto.startsWith(QStringLiteral("Seja bem-vindo ao ")));
}

TEST_F(EncerramentoPorSinal, AtTheMainWindowTheOperatorIsLoggedOutWithoutAQuestion)
{
    glb_operador = QStringLiteral("ANA");
    glb_grupo = QStringLiteral("1");
    testkit::db().exec("update senhas set logado='S', ip='10.0.0.7' where operador='ANA'");
    int terminadas = 0;
    T_main::terminarAplicacao = [&terminadas](int) { ++terminadas; };
    Responder r;
    T_main principal;
    principal.iniciarAoMostrar = false;
    mostrar(principal);
    sinalDoSistema();
    EXPECT_EQ(codigos, QList<int>{0});
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString(); // no "Deseja sair do sistema ?"
    EXPECT_EQ(testkit::db().scalar("select logado from senhas where operador='ANA'").toString(), QString("N"));
    EXPECT_FALSE(principal.Timer1->isActive());
    EXPECT_FALSE(_dm().ConnecDm.isOpen());
    EXPECT_FALSE(QFile::exists(InstanciaUnica::caminhoTrava()));
    EXPECT_EQ(terminadas, 0) << "the screens' own way out is not taken";
}

} // namespace
