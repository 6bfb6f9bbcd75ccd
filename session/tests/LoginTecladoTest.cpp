// The login driven as an operator drives it: keys to the focused widget, clicks on buttons and a mouse
// pick in the branch list. A branch picked with the mouse stays; Enter walks user, password and the
// button; the fingerprint flag never lets anyone in without the password unless a reader checks a
// stored finger; a refused confirmation starts again in the same window; logoff leaves no login behind.

#include "session/LeitorBiometrico.h"
#include "session/T_frmLogin.h"
#include "session/T_frmSenhaAdministrador.h"
#include "session/T_main.h"
#include "session/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testkit;

namespace {

// A reader that is present and recognises every finger.
class LeitorQueConfere : public LeitorBiometrico {
public:
    bool presente() const override { return true; }
    bool confere(const QString&, const AoPedirDedo&) override { return true; }
};

// A reader that reports an error when opened and does not know the finger.
class LeitorComErro : public LeitorBiometrico {
public:
    bool presente() const override { return true; }
    int iniciar() override { return 104; }
    bool confere(const QString&, const AoPedirDedo&) override { return false; }
};

class LoginTeclado : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        T_frmLogin::aplicacaoEncerrada = false;
        T_frmLogin::encerrarAplicacao = [] {};
        T_frmLogin::abrirMain = [this](T_frmLogin&) { ++mainAberta; };
        QFile::remove(paths::home() + "/tolv.cnf");
        responder = std::make_unique<Responder>();
    }
    void TearDown() override
    {
        login.reset();
        responder.reset();
        instalarLeitorBiometrico(nullptr);
        T_frmLogin::abrirMain = nullptr;
        T_main::reiniciarSistema = nullptr;
    }
    // The window as the start-up shows it, with the cursor in the user field.
    void abrirLogin()
    {
        login = std::make_unique<T_frmLogin>();
        mostrar(*login);
        ASSERT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
    }
    std::unique_ptr<Responder> responder;
    std::unique_ptr<T_frmLogin> login;
    int mainAberta = 0;
};

TEST_F(LoginTeclado, ABranchPickedWithTheMouseStaysAndEnterWalksToTheButton)
{
    abrirLogin();
    escolherComMouse(login->cboFilial, QStringLiteral("00003"));
    EXPECT_EQ(login->cboFilial->currentText(), QStringLiteral("00003"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));

    digitarEnter(QStringLiteral("ANA"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtSenha"));
    digitarEnter(QStringLiteral("errada"));
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("Senha Incorreta ! !")}));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
    EXPECT_FALSE(login->btOk->isEnabled());

    tecla(Qt::Key_Return);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtSenha"));
    digitarEnter(QStringLiteral("1234")); // the field's text is selected on entering: typing replaces it
    EXPECT_EQ(nomeFocado(), QStringLiteral("btOk"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(mainAberta, 1);
    EXPECT_EQ(glb_filial, QStringLiteral("00003"));
    EXPECT_EQ(glb_operador, QStringLiteral("ANA"));
    EXPECT_EQ(responder->texts().size(), 1) << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(responder->dialogCount(), 0);
}

TEST_F(LoginTeclado, TheFingerprintFlagNeverSkipsThePassword)
{
    // Where the fingerprint cannot decide (no reader, or no finger stored), the operator with the flag
    // enters by password like everyone: a password checked and then cleared ("Esconder senha") is
    // refused at the button ("Digite a senha !"), and the window starts again by itself, no second
    // login window opened.
    struct Caso {
        bool leitor;
        const char* digital;
        QStringList avisoNaConsulta;
    };
    const Caso casos[] = {
        {false, "", {}},
        {false, "modelo", {}},
        {true, "", {QStringLiteral("Biometria ativada mas nenhuma digital cadastrada ! Verifique !")}},
    };
    textfiles::writeLines(paths::home() + "/tolv.cnf", {"000011"});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.leitor ? "leitor " : "sem leitor ") + c.digital);
        testkit::db().exec("update senhas set ativabiometria='S', biometria=:b where operador='ANA'",
                           {{"b", QString::fromLatin1(c.digital)}});
        instalarLeitorBiometrico(c.leitor ? std::make_unique<LeitorQueConfere>() : nullptr);
        mainAberta = 0;
        responder.reset(); // the old one gives the modal hook back first
        responder = std::make_unique<Responder>();
        abrirLogin();

        digitarEnter(QStringLiteral("ANA"));
        EXPECT_EQ(responder->texts(), c.avisoNaConsulta);
        EXPECT_EQ(mainAberta, 0);
        responder->clear();
        ASSERT_EQ(nomeFocado(), QStringLiteral("txtSenha"));
        digitarEnter(QStringLiteral("1234"));
        ASSERT_TRUE(login->btOk->isEnabled());
        // "Esconder senha" clears the password; Tab leaves it for the check box (no check there) and
        // then reaches the button, still enabled by the earlier check.
        clicarEm(login->chkEscondeChar);
        EXPECT_TRUE(login->txtSenha->text().isEmpty());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtSenha"));
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab);
        ASSERT_EQ(nomeFocado(), QStringLiteral("btOk"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("Digite a senha !")}));
        EXPECT_EQ(mainAberta, 0);
        // The same window, back at its start.
        EXPECT_EQ(responder->dialogCount(), 0);
        EXPECT_TRUE(login->isVisible());
        EXPECT_TRUE(login->txtUsuario->text().isEmpty());
        EXPECT_FALSE(login->btOk->isEnabled());
        EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
        EXPECT_EQ(login->cboFilial->currentText(), QStringLiteral("00001"));

        // There the password logs in.
        responder->clear();
        digitarEnter(QStringLiteral("ANA"));
        digitarEnter(QStringLiteral("1234"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(mainAberta, 1);
        EXPECT_EQ(responder->texts(), c.avisoNaConsulta);
        login.reset();
    }
}

TEST_F(LoginTeclado, AReaderWithAStoredFingerLogsInWithoutThePassword)
{
    testkit::db().exec("update senhas set ativabiometria='S', biometria='modelo' where operador='ANA'");
    instalarLeitorBiometrico(std::make_unique<LeitorQueConfere>());
    textfiles::writeLines(paths::home() + "/tolv.cnf", {"000011"});
    abrirLogin();
    digitarEnter(QStringLiteral("ANA"));
    EXPECT_EQ(mainAberta, 1);
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(u'|').toStdString();
    EXPECT_EQ(glb_operador, QStringLiteral("ANA"));
}

TEST_F(LoginTeclado, AReaderThatFailsToOpenIsReportedAndTheRefusedFingerLeavesTheCursorOnTheUser)
{
    testkit::db().exec("update senhas set ativabiometria='S', biometria='modelo' where operador='ANA'");
    instalarLeitorBiometrico(std::make_unique<LeitorComErro>());
    textfiles::writeLines(paths::home() + "/tolv.cnf", {"000011"});
    abrirLogin();
    digitarEnter(QStringLiteral("ANA"));
    EXPECT_EQ(mainAberta, 0);
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("Inicialização da biometria com erro, verifique ! [104]"),
                                               QStringLiteral("Biometria não confere")}));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtUsuario"));
    EXPECT_EQ(login->txtUsuario->selectedText(), QStringLiteral("ANA"));
}

TEST_F(LoginTeclado, LogoffEndsTheWorkingPeriodAndLeavesNoLoginWindow)
{
    int reinicios = 0;
    T_main::reiniciarSistema = [&reinicios] { ++reinicios; };
    T_frmLogin::abrirMain = nullptr; // the real main window, shown through the modal hook
    textfiles::writeLines(paths::home() + "/tolv.cnf", {"000011"});
    bool principal = false;
    responder->onDialog([&](QDialog& d) {
        EXPECT_STREQ(d.metaObject()->className(), "T_main");
        principal = true;
        mostrar(d);
        tecla(Qt::Key_Escape);
        return d.result();
    });
    abrirLogin();
    digitarEnter(QStringLiteral("ANA"));
    digitarEnter(QStringLiteral("1234"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(principal);
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("Deseja efetuar logoff ANA ?")}));
    EXPECT_EQ(reinicios, 1);
    // The login's own loop ended with the working period: nothing of this copy stays on screen.
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(login->result(), 1);
}

TEST_F(LoginTeclado, ARefusedAdministratorPasswordIsTypedAgainFromTheFirstField)
{
    T_frmSenhaAdministrador senha;
    mostrar(senha);
    ASSERT_EQ(focado(), senha.txtSenha1);
    // Two passwords that differ, then one too short: each time both fields empty, the cursor in the first.
    const std::pair<QString, QString> recusadas[] = {{QStringLiteral("abc12"), QStringLiteral("abc13")},
                                                     {QStringLiteral("ab"), QStringLiteral("ab")}};
    for (const auto& [primeira, segunda] : recusadas) {
        digitarEnter(primeira);
        digitarEnter(segunda);
        EXPECT_EQ(focado(), senha.btGravar);
        tecla(Qt::Key_Return);
        EXPECT_EQ(focado(), senha.txtSenha1);
        EXPECT_TRUE(senha.txtSenha1->text().isEmpty());
        EXPECT_TRUE(senha.txtSenha2->text().isEmpty());
    }
    EXPECT_EQ(responder->texts(), QStringList({QStringLiteral("As senhas não conferem."),
                                               QStringLiteral("A senha deve ter ao menos 4 caracteres.")}));
    digitarEnter(QStringLiteral("adm123"));
    digitarEnter(QStringLiteral("adm123"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(senha.result(), QDialog::Accepted);
}

// A first start that ended at the administrator's password (its window closed with Esc, or the program
// ended there) left the company and no operator, and nobody could log in: every next start asks the
// password, without the company's welcome, until ADMIN exists.
TEST_F(LoginTeclado, APasswordNeverChosenIsAskedAgainAtTheNextStart)
{
    testkit::clearTables({"senhas"});
    qunsetenv("TOLV_ADMIN_SENHA");
    int encerramentos = 0;
    T_frmLogin::encerrarAplicacao = [&encerramentos] { ++encerramentos; };
    const auto iniciar = [this](const std::function<void()>& passos) {
        responder->onDialog([passos](QDialog& d) {
            EXPECT_STREQ(d.metaObject()->className(), "T_frmSenhaAdministrador");
            mostrar(d);
            passos();
            return d.result();
        });
        T_frmLogin entrada;
        mostrar(entrada);
        EXPECT_EQ(responder->texts(),
                  QStringList{QStringLiteral("O sistema será encerrado agora. Por favor reinicie \r\no computador e "
                                             "entre novamente no TOLV.net!")});
        responder->clear();
    };
    iniciar([] { tecla(Qt::Key_Escape); });
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from senhas")).toInt(), 0);
    iniciar([] {
        digitarEnter(QStringLiteral("adm123"));
        digitarEnter(QStringLiteral("adm123"));
        tecla(Qt::Key_Return);
    });
    EXPECT_TRUE(acesso::verificarSenha(testkit::db(), QStringLiteral("ADMIN"), QStringLiteral("adm123")));
    EXPECT_EQ(encerramentos, 2);
    EXPECT_EQ(responder->dialogCount(), 2);
    T_frmLogin::encerrarAplicacao = [] {};
}

TEST_F(LoginTeclado, TheSessionWindowsFitA1280x800Screen)
{
    // With its title bar each window fits: at most 1280 wide and 800 tall.
    T_frmLogin entrada;
    entrada.iniciarAoMostrar = false;
    T_frmSenhaAdministrador senha;
    T_main principal;
    principal.iniciarAoMostrar = false;
    const std::pair<QWidget*, const char*> janelas[] = {
        {&entrada, "T_frmLogin"}, {&senha, "T_frmSenhaAdministrador"}, {&principal, "T_main"}};
    for (const auto& [w, nome] : janelas) {
        SCOPED_TRACE(nome);
        mostrar(*w);
        EXPECT_LE(w->minimumSizeHint().width(), 1280);
        EXPECT_LE(w->minimumSizeHint().height(), 760);
        EXPECT_LE(w->width(), 1280);
        w->hide();
    }
}

} // namespace

// The password field reached by a click instead of Enter or Tab: the operator is looked up all the same,
// and Enter there checks the password and reaches the button, whose Enter logs in.
TEST_F(LoginTeclado, ThePasswordFieldReachedByAClickLogsInWithEnter)
{
    textfiles::writeLines(paths::home() + "/tolv.cnf", {"000011"});
    abrirLogin();
    digitar(QStringLiteral("ANA"));
    clicarEm(login->txtSenha);
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtSenha"));
    digitarEnter(QStringLiteral("1234"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("btOk"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(mainAberta, 1);
    EXPECT_EQ(glb_operador, QStringLiteral("ANA"));
    EXPECT_TRUE(responder->texts().isEmpty()) << responder->texts().join(u'|').toStdString();
}
