// A new operator registered in "Operadores" by keys and clicks, then logged in: he holds no right unless
// the manager picked a profile before "Confirma", and never the rights of the register's manager.

#include "core/access/Access.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/access/screens/T_frmUsuarios.h"
#include "session/T_frmLogin.h"
#include "session/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace testkit;

namespace {

class NovoOperadorLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        // ANA manages the operators: she registers the new ones.
        testkit::db().exec("update senhas set rotcadoper='S', gerente='S', administrador='S' where operador='ANA'");
        T_frmLogin::aplicacaoEncerrada = false;
        T_frmLogin::encerrarAplicacao = [] {};
        QFile::remove(paths::home() + "/tolv.cnf");
    }
    void TearDown() override { T_frmLogin::abrirMain = nullptr; }

    // "Novo", the name, the password twice, the profile ("" leaves "Nenhum acesso"), "Confirma".
    static void cadastrar(T_frmUsuarios& f, const QString& nome, const QString& padrao)
    {
        clicar(f, QStringLiteral("&Novo"));
        ASSERT_EQ(focado(), f.txtNome);
        digitarEnter(nome);
        digitarEnter(QStringLiteral("4321"));
        digitarEnter(QStringLiteral("4321"));
        if (!padrao.isEmpty())
            escolherComMouse(f.cboPadrao, padrao);
        clicar(f, QStringLiteral("&Confirma"));
    }

    // What the operator can do once logged in, seen in the main menu and the operators register.
    struct Poderes {
        bool operadores = false;    // "Novo" of the register
        bool configuracoes = false; // the parameters screen (Action22)
        bool caixa = false;         // the cashier's right
    };
    Poderes entrar(const QString& nome, const QString& senha = QStringLiteral("4321"))
    {
        Poderes p;
        bool entrou = false;
        T_frmLogin::abrirMain = [&](T_frmLogin&) {
            entrou = true;
            EXPECT_EQ(glb_operador, nome);
            QWidget janela;
            acesso::MenuPrincipal menu(&janela);
            menu.registrar(QStringLiteral("Action22"), [] {});
            menu.aplicar({});
            p.configuracoes = menu.executar(QStringLiteral("Action22"));
            T_frmUsuarios f;
            f.FormShow();
            p.operadores = f.BitNovo->isEnabled() && f.pgDireitos->isEnabled();
            p.caixa = acesso::temDireito(QStringLiteral("rotcaixa"));
        };
        T_frmLogin login;
        mostrar(login);
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
        escolherComMouse(login.cboFilial, QStringLiteral("00001"));
        digitarEnter(nome);
        digitarEnter(senha);
        EXPECT_EQ(nomeFocado(), QStringLiteral("btOk"));
        tecla(Qt::Key_Return);
        EXPECT_TRUE(entrou);
        return p;
    }
};

TEST_F(NovoOperadorLoginTest, SemPadraoNaoTemDireitoNenhumEComPadraoSoOsDele)
{
    {
        Responder r;
        glb_operador = QStringLiteral("ANA");
        T_frmUsuarios f;
        f.FormShow();
        mostrar(f);
        cadastrar(f, QStringLiteral("JOANA"), QString());
        cadastrar(f, QStringLiteral("MARCOS"), QStringLiteral("Caixa"));
        EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Configure os acessos do novo operador: JOANA"),
                                          QStringLiteral("Configure os acessos do novo operador: MARCOS")}));
        clicar(f, QStringLiteral("&Fechar"));
    }
    Responder r;
    const Poderes joana = entrar(QStringLiteral("JOANA"));
    EXPECT_FALSE(joana.operadores);
    EXPECT_FALSE(joana.configuracoes);
    EXPECT_FALSE(joana.caixa);
    const Poderes marcos = entrar(QStringLiteral("MARCOS"));
    EXPECT_FALSE(marcos.operadores);
    EXPECT_FALSE(marcos.configuracoes);
    EXPECT_TRUE(marcos.caixa);
    // The manager who registered them keeps hers.
    const Poderes ana = entrar(QStringLiteral("ANA"), QStringLiteral("1234"));
    EXPECT_TRUE(ana.operadores);
    EXPECT_FALSE(ana.caixa);
}

} // namespace
