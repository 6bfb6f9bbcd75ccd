/*
 * Tests the login window by calling its handlers directly, with no key presses or mouse. A login
 * runs in three steps: leaving the user field looks the operator up, leaving the password field
 * checks the password and enables btOk, and btOkClick confirms and starts the working period. A
 * Responder made before the step under test collects the messages and dialogs, while two replaced
 * hooks count the openings of the main window and the endings of the program. Results are then
 * read from the widgets, the session globals and the database. One test at the end needs no window
 * and checks the rules for the workstation key.
 */
#include "core/Estacao.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "session/T_frmLogin.h"
#include "session/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session data comes first and the window last, so that T_frmLogin is built with the
        // hooks already replaced and no tolv.cnf on disk.
        prepararSessao();
        // This flag and the two hooks below are static members of T_frmLogin, so they outlive each
        // window and have to be set again for every test.
        T_frmLogin::aplicacaoEncerrada = false;
        encerrou = 0;
        mainAberta = 0;
        T_frmLogin::encerrarAplicacao = [this] { ++encerrou; };
        T_frmLogin::abrirMain = [this](T_frmLogin&) { ++mainAberta; };
        QFile::remove(paths::home() + "/tolv.cnf");
        login = std::make_unique<T_frmLogin>();
        // FormShow is not run here, so nothing has filled the combos: the branch and group are
        // written in by hand. A test that needs others overwrites them before the look-up.
        login->cboFilial->setEditText("00001");
        login->cboGrupo->setEditText("1 - Grupo Aurora");
    }
    void TearDown() override { login.reset(); }
    // Types the user and leaves the field, then the password.
    void entrar(const QString& usuario, const QString& senha)
    {
        login->txtUsuario->setText(usuario);
        // The exit handlers are called by hand with the widget that would take the focus next. The
        // order matters: the look-up of the operator comes before the password check, as it does
        // for someone at the keyboard.
        login->txtUsuarioExit(login->txtSenha);
        login->txtSenha->setText(senha);
        login->txtSenhaExit(login->btOk);
    }
    std::unique_ptr<T_frmLogin> login;
    int encerrou = 0;
    int mainAberta = 0;
};

TEST_F(LoginTest, OperatorCodeIsReplacedByTheName)
{
    // The code is read from the database instead of being written here, because it depends on how
    // the row was inserted.
    const QString codigo = testkit::db().scalar("select codigo from senhas where operador='ANA'").toString();
    testkit::Responder r;
    login->txtUsuario->setText(codigo);
    login->txtUsuarioExit(login->txtSenha);
    EXPECT_EQ(login->txtUsuario->text(), QString("ANA"));
    EXPECT_TRUE(r.messages().empty());
}

TEST_F(LoginTest, LookUpRefusals)
{
    testkit::Responder r;
    login->txtUsuario->setText("BRUNO");
    login->txtUsuarioExit(login->txtSenha);
    EXPECT_EQ(r.lastText(), QString("Usuário não encontrado !\rVerifique se o operador  está cadastrado na filial "
                                    "selecionada !"));
    // A branch the operator may not enter.
    testkit::db().exec("update senhas set filialacesso='00002' where operador='ANA'");
    login->txtUsuario->setText("ANA");
    login->txtUsuarioExit(login->txtSenha);
    // The count covers the whole test: one refusal for BRUNO and a second for ANA, whose only
    // branch is 00002 while the window stands on 00001.
    EXPECT_EQ(r.messages().size(), 2u);
    // Group.
    testkit::db().exec("update senhas set filialacesso='Todas', grupo='2' where operador='ANA'");
    // The user field still holds ANA. Leaving it again reads the row afresh, so each update above
    // is seen without typing the name again.
    login->txtUsuarioExit(login->txtSenha);
    EXPECT_EQ(r.lastText(), QString("Usuário 'ANA' não pertence a este grupo !"));
    EXPECT_EQ(r.messages().back().tipo, QChar('E'));
    // Working hours: the server's time is outside them. The window starts an hour ahead (after 22:00 it
    // is the first hour of the day instead), so the refusal holds whatever the time the test runs.
    testkit::db().exec(
        "update senhas set grupo='Todos', "
        "horainiciartrabalho=if(hour(current_time) < 22, addtime(current_time, '01:00:00'), '00:00:01'), "
        "horafinalizartrabalho=if(hour(current_time) < 22, addtime(current_time, '02:00:00'), '01:00:00') "
        "where operador='ANA'");
    login->txtUsuarioExit(login->txtSenha);
    EXPECT_EQ(r.lastText(), QString("Atenção ANA\r você não pode acessar o sistema neste horário !"));
    // 00:00 as start time: no time test at all.
    testkit::db().exec(
        "update senhas set horainiciartrabalho='00:00:00', horafinalizartrabalho='00:00:01' where operador='ANA'");
    // An end time of 00:00:01 would shut the operator out for practically the whole day if the
    // hours were compared. An unchanged message count therefore shows that the zero start switches
    // the test off.
    const size_t antes = r.messages().size();
    login->txtUsuarioExit(login->txtSenha);
    EXPECT_EQ(r.messages().size(), antes);
}

TEST_F(LoginTest, GroupRule)
{
    EXPECT_TRUE(T_frmLogin::pertenceAoGrupo("todos", "2 - Outro"));
    EXPECT_TRUE(T_frmLogin::pertenceAoGrupo("TO", "2 - Outro"));
    EXPECT_TRUE(T_frmLogin::pertenceAoGrupo("1", "1 - Grupo Aurora"));
    EXPECT_TRUE(T_frmLogin::pertenceAoGrupo("12 loja", "12 - Doze"));
    EXPECT_FALSE(T_frmLogin::pertenceAoGrupo("2", "1 - Grupo Aurora"));
}

TEST_F(LoginTest, OldPasswordOpensThePasswordChangeAndSharedLoginWarns)
{
    // With a limit of 30 days, a NULL date of last change counts as expired, while today's date,
    // set further down, does not.
    testkit::db().exec("update configfinanc set diasparatrocasenhasoperadores=30 where codigofilial='00001'");
    testkit::db().exec("update senhas set dataultimasenha=NULL, logado='S', ip='10.0.0.99' where operador='ANA'");
    testkit::Responder r;
    login->txtUsuario->setText("ANA");
    login->txtUsuarioExit(login->txtSenha);
    EXPECT_EQ(r.dialogCount(), 1); // the own-password window
    EXPECT_EQ(r.lastText(), QString("Alguém está logado com sua senha no ip  '10.0.0.99'\r Esta ação será reportada ao "
                                    "administrador !"));
    EXPECT_EQ(r.messages().back().tipo, QChar('C'));
    // A recent password: no window.
    testkit::db().exec("update senhas set dataultimasenha=current_date, logado='N' where operador='ANA'");
    login->txtUsuarioExit(login->txtSenha);
    // The dialog count is cumulative, so staying at 1 means that the second look-up opened no
    // window.
    EXPECT_EQ(r.dialogCount(), 1);
}

TEST_F(LoginTest, PasswordCheckEnablesTheButtonOnlyForTheCheckedOperator)
{
    testkit::Responder r;
    entrar("ANA", "errada");
    EXPECT_EQ(r.lastText(), QString("Senha Incorreta ! !"));
    EXPECT_FALSE(login->btOk->isEnabled());
    entrar("ANA", "1234");
    EXPECT_TRUE(login->btOk->isEnabled());
    // The window remembers which name the password was checked for; the button belongs to that
    // name and not to whatever the field holds later.
    EXPECT_EQ(login->operadorConferido(), QString("ANA"));
    // Changing the user after the check disables the button again.
    login->txtUsuario->setText("BRUNO");
    EXPECT_FALSE(login->btOk->isEnabled());
    // Calling the handler directly goes round the disabled button, so this shows that the
    // confirmation itself also refuses a user who was not checked.
    login->btOkClick();
    EXPECT_EQ(mainAberta, 0);
}

TEST_F(LoginTest, OldMd5PasswordIsAcceptedOnceAndRewritten)
{
    // The row gets the old MD5 form of the same password. A successful check replaces it with an
    // Argon2id hash, recognised below by its prefix.
    testkit::db().exec("update senhas set senha=:s where operador='ANA'", {{"s", acesso::md5Senha("1234")}});
    testkit::Responder r;
    entrar("ANA", "1234");
    EXPECT_TRUE(login->btOk->isEnabled());
    EXPECT_TRUE(
        testkit::db().scalar("select senha from senhas where operador='ANA'").toString().startsWith("$argon2id$"));
}

TEST_F(LoginTest, ConfirmationStartsTheWorkingPeriod)
{
    textfiles::writeLines(paths::home() + "/ip.cnf", {"linha"});
    // Any ip.bkk from an earlier run is removed, so finding the file at the end proves that this
    // login produced it.
    QFile::remove(paths::home() + "/ip.bkk");
    testkit::db().exec("insert into ecf (id) values ('10.0.0.7')");
    testkit::Responder r;
    entrar("ANA", "1234");
    login->btOkClick();
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_EQ(mainAberta, 1);
    EXPECT_EQ(glb_operador, QString("ANA"));
    EXPECT_EQ(glb_filial, QString("00001"));
    EXPECT_EQ(glb_grupo, QString("1"));
    EXPECT_TRUE(glb_matriz);
    EXPECT_EQ(glb_tabelaProdutos, QString("produtos"));
    EXPECT_TRUE(login->glb_FilialAtiva);
    EXPECT_EQ(_dm().ClientDataSetCf.recordCount(), 1);
    EXPECT_EQ(_dm5().ClientDataSetECF.recordCount(), 1);
    Connection& c = testkit::db();
    EXPECT_EQ(c.scalar("select count(*) from auditoria where usuario='ANA' and tabela='Acesso' and "
                       "acao='Login no sistema' and codigofilial='00001'")
                  .toInt(),
              1);
    EXPECT_EQ(c.scalar("select count(*) from acessooperadores where operador='ANA' and ip='10.0.0.7' and "
                       "data=current_date and usuarioBD=:u",
                       {{"u", glb_usuario}})
                  .toInt(),
              1);
    // The two columns are read as one text: S for logged in, followed directly by the address.
    EXPECT_EQ(c.scalar("select concat(logado, ip) from senhas where operador='ANA'").toString(), QString("S10.0.0.7"));
    EXPECT_TRUE(QFile::exists(paths::home() + "/ip.bkk"));
}

TEST_F(LoginTest, BranchOtherThanHeadOfficeUsesTheBranchProductTable)
{
    login->cboFilial->setEditText("00003");
    testkit::Responder r;
    entrar("ANA", "1234");
    login->btOkClick();
    EXPECT_EQ(mainAberta, 1);
    EXPECT_EQ(glb_tabelaProdutos, QString("produtosfilial"));
    EXPECT_FALSE(glb_matriz);
    EXPECT_FALSE(login->glb_FilialAtiva); // inactive branch: the main window ends the program
}

TEST_F(LoginTest, ConfirmationRefusalsStartTheWindowAgain)
{
    // Each refusal shows its message and sets the window back to its start (as a new login window
    // shows it), without opening another window.
    struct Caso {
        const char* filialacesso;
        // When true, the branch list is filled through cboFilialEnter before the branch is
        // written; only the first case does so.
        bool listaCarregada;
        const char* filial;
        const char* grupo;
        // When false, the password is erased after it has been checked, so the button is already
        // enabled when the confirmation finds the field empty.
        bool senha;
        const char* mensagem;
        char tipo;
    };
    const Caso casos[] = {
        {"00002", true, "00001", "1 - Grupo Aurora", true,
         "Consulte o administrador. Você não tem acesso a esta filial ", 'I'},
        {"Todas", false, "00009", "1 - Grupo Aurora", true, "Filial não encontrada! Verifique !", 'C'},
        {"Todas", false, "", "1 - Grupo Aurora", true, "Selecione uma filial !", 'C'},
        {"Todas", false, "00001", "", true, "Selecione o grupo a que pertence a empresa!", 'C'},
        {"Todas", false, "00001", "1 - Grupo Aurora", false, "Digite a senha !", 'C'},
    };
    // All cases share the fixture's one window, so each starts from the state the previous refusal
    // left. The user, password, branch and group are therefore written again every time.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        testkit::db().exec("update senhas set filialacesso=:f where operador='ANA'", {{"f", QString(c.filialacesso)}});
        testkit::Responder r;
        if (c.listaCarregada)
            login->cboFilialEnter();
        login->cboFilial->setEditText(c.filial);
        login->cboGrupo->setEditText(c.grupo);
        login->txtUsuario->setText("ANA");
        login->txtSenha->setText("1234");
        login->txtSenhaExit(login->btOk);
        // The row of the operator's look-up (in branch 00001 a look-up finds no row for the first case).
        login->operadores = testkit::db().select("select * from senhas where operador='ANA'");
        if (!c.senha)
            login->txtSenha->clear();
        // A count other than zero is planted so that the reset to 0 checked below can be seen.
        login->contador = 2;
        login->btOkClick();
        EXPECT_EQ(r.texts(), QStringList({QString(c.mensagem)}));
        EXPECT_EQ(r.messages().back().tipo, QChar(c.tipo));
        EXPECT_EQ(r.dialogCount(), 0);
        EXPECT_EQ(mainAberta, 0);
        EXPECT_TRUE(login->txtUsuario->text().isEmpty());
        EXPECT_TRUE(login->txtSenha->text().isEmpty());
        EXPECT_FALSE(login->btOk->isEnabled());
        EXPECT_TRUE(login->operadores.isEmpty());
        EXPECT_EQ(login->contador, 0);
    }
}

TEST_F(LoginTest, FourthDeniedAccessEndsTheProgram)
{
    // The stored name now differs from the typed one only in case. The password check still
    // accepts it, but the confirmation wants the exact name and denies access.
    testkit::db().exec("update senhas set operador='Ana' where operador='ANA'");
    testkit::Responder r;
    login->txtUsuario->setText("ANA");
    login->txtSenha->setText("1234");
    login->txtSenhaExit(login->btOk); // the password matches; no look-up found the exact name
    // Each of the four clicks gives "Acesso negado."; the fourth adds "Tente mais tarde!" and ends
    // the program once.
    for (int i = 0; i < 4; ++i)
        login->btOkClick();
    EXPECT_EQ(r.texts().count("Acesso negado."), 4);
    EXPECT_EQ(r.lastText(), QString("Tente mais tarde!"));
    EXPECT_EQ(encerrou, 1);
}

TEST_F(LoginTest, FirstRunRegistersTheCompanyAndTheAdministrator)
{
    testkit::clearTables({"filiais", "senhas"});
    // The administrator's password comes from the environment, so its window does not open and the
    // company data window is the only dialog counted. The variable is unset right after FormShow
    // to keep it out of later tests.
    qputenv("TOLV_ADMIN_SENHA", "segredo1");
    testkit::Responder r;
    EXPECT_FALSE(login->FormShow());
    qunsetenv("TOLV_ADMIN_SENHA");
    ASSERT_EQ(r.messages().size(), 2u);
    EXPECT_EQ(r.texts()[0],
              QString("Seja bem-vindo ao TOLV.net - Enterprise! \r Para entrar no sistema pela primeira vez "
                      "você precisa\r cadastrar uma empresa."));
    EXPECT_EQ(r.texts()[1], QString("O sistema será encerrado agora. Por favor reinicie \r\no computador e entre "
                                    "novamente no TOLV.net!"));
    EXPECT_EQ(r.dialogCount(), 1); // the company data window
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(acesso::verificarSenha(testkit::db(), "ADMIN", "segredo1"));
}

TEST_F(LoginTest, ShowReadsTheRememberedChoiceAndTheVersions)
{
    // A remembered line is five digits of branch followed by the group: "000022" gives branch
    // 00002 and group 2. Of the two lines here, the second is the one shown.
    textfiles::writeLines(paths::home() + "/tolv.cnf", {"000011", "000022"});
    testkit::Responder r;
    EXPECT_TRUE(login->FormShow());
    EXPECT_EQ(login->cboFilial->currentText(), QString("00002"));
    EXPECT_EQ(login->cboGrupo->currentText(), QString("2 - Grupo Boa Vista"));
    EXPECT_TRUE(login->lblVersao->text().startsWith("versão: "));
    EXPECT_TRUE(login->Label15->text().startsWith("versão do banco de dados : "));
    EXPECT_TRUE(login->lblip->text().startsWith("IP do terminal: "));
    EXPECT_EQ(glb_filial, QString("00002"));
    EXPECT_FALSE(glb_ip.isEmpty());
    EXPECT_EQ(glb_data, testkit::db().scalar("select current_date").toDate());
}

TEST_F(LoginTest, RepairNeedsTheAdministratorsRelease)
{
    testkit::db().exec("insert into versao (versao) values ('1.0.0.01')");
    testkit::Responder r; // the release dialog is refused
    for (int i = 0; i < 4; ++i)
        login->teclaF12();
    // The first three presses of F12 open nothing and the fourth asks for the release. Since it is
    // refused, the versao row stays and the program goes on.
    EXPECT_EQ(r.dialogCount(), 1);
    EXPECT_EQ(testkit::db().scalar("select count(*) from versao").toInt(), 1);
    EXPECT_EQ(encerrou, 0);
    login->teclaF12(); // every later press asks again
    EXPECT_EQ(r.dialogCount(), 2);
}

TEST_F(LoginTest, CancelAsksBeforeEnding)
{
    testkit::Responder r;
    // This "no" serves the first question only; the second click gets the Responder's usual
    // answer, which confirms.
    r.answer(false);
    login->btCancelarClick();
    EXPECT_EQ(r.lastText(), QString("Deseja sair do sistema ? "));
    EXPECT_EQ(r.messages().back().botoes, std::vector<TMyButtons>({mbNao, mbSim}));
    EXPECT_EQ(encerrou, 0);
    login->btCancelarClick();
    EXPECT_EQ(encerrou, 1);
}

TEST(Estacao, WorkstationKeyRules)
{
    const QString id = " 1234561ABCDEF01-2345-6789-ABCD-0123456789AB0";
    // The key is the eight characters after the leading blank plus seven from position 30:
    // "1234561A" and "D-01234" make "1234561AD-01234", 15 characters in all.
    EXPECT_EQ(chaveDoIdentificador(id), QString("1234561A") + id.mid(30, 7));
    EXPECT_EQ(chaveDoIdentificador(id).size(), 15);
    EXPECT_TRUE(ehEnderecoLocal("127.0.0.1"));
    EXPECT_TRUE(ehEnderecoLocal("127.0.1.1"));
    EXPECT_TRUE(ehEnderecoLocal("localhost"));
    EXPECT_TRUE(ehEnderecoLocal("::1"));
    EXPECT_FALSE(ehEnderecoLocal("192.168.0.15"));
    // With id.txt the key comes from the identifier.
    textfiles::writeLines(paths::home() + "/idTerminal.txt", {id});
    // The file holds just an empty line, yet the key follows the identifier in idTerminal.txt. It
    // is removed afterwards so that the next check falls under the address rule.
    textfiles::writeLines(paths::home() + "/id.txt", {""});
    EXPECT_EQ(chaveEstacao(), chaveDoIdentificador(id));
    QFile::remove(paths::home() + "/id.txt");
    // The test server runs on this machine: the key is the address of the host name.
    if (!RetornaIPLocal().isEmpty()) {
        EXPECT_EQ(chaveEstacao(), RetornaIPLocal().left(15));
    }
    EXPECT_LE(chaveEstacao().size(), 15);
}

// On the server's own machine the login shows the address of the host name, often a loopback one, and
// the operator sets up the ecf row of that address: the login keys the workstation by it and loads that
// row (a key taken from a network interface instead left every workstation parameter empty, so the
// checkout asked for a booklet set to none and never offered to fill cheques).
TEST_F(LoginTest, OnTheServersMachineTheRowOfTheShownAddressHoldsTheWorkstationsParameters)
{
    testkit::Responder r;
    // The window has to be shown first, because the address it displays becomes the id of the ecf
    // row inserted below.
    ASSERT_TRUE(login->FormShow());
    const QString prefixo = QStringLiteral("IP do terminal: ");
    ASSERT_TRUE(login->lblip->text().startsWith(prefixo));
    const QString mostrado = login->lblip->text().mid(prefixo.size());
    ASSERT_FALSE(mostrado.isEmpty());
    // The key is the shown address cut to 15 characters, the full length of a dotted IPv4 address;
    // the row's id is cut the same way, or the two would not match.
    EXPECT_EQ(glb_ip, mostrado.left(15));
    testkit::db().exec("insert into ecf (id, modelocarne, impressoracheque, tef) values (:id, '00', '2', 'N')",
                       {{"id", mostrado.left(15)}});
    textfiles::writeLines(paths::home() + "/ip.cnf", {"linha"});
    QFile::remove(paths::home() + "/ip.bkk");
    entrar("ANA", "1234");
    login->btOkClick();
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    ASSERT_EQ(mainAberta, 1);
    // The parameters are read as the rest of the program sees them after login, so the three
    // values prove that the row of the shown address was loaded.
    const LinhaParametros ecf = parametrosAtuais().ecf;
    EXPECT_EQ(ecf.texto(QStringLiteral("modelocarne")), QStringLiteral("00"));
    EXPECT_EQ(ecf.texto(QStringLiteral("impressoracheque")), QStringLiteral("2"));
    EXPECT_EQ(ecf.texto(QStringLiteral("tef")), QStringLiteral("N"));
}
