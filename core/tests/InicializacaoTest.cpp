/*
 * Runs the program's start-up from the connection file to the login, and checks how it ends, what
 * it tells the user and what it leaves open. A test writes ip.cnf, adding contfil.cnf where the
 * chooser or a reprint terminal is wanted, queues dialog answers in a Responder and calls
 * executar(). The code on the last line of ip.cnf decides between the road for one database and
 * the chooser. Files, modules and globals outlive a test, so the fixture resets them on both
 * sides.
 */
#include "core/ConnectionFile.h"
#include "core/DataModules.h"
#include "core/Helpers.h"
#include "core/screens/Inicializacao.h"
#include "core/Relogio.h"
#include "core/screens/T_frmConexao.h"
#include "core/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"

#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

// The database field of ip.cnf holds 20 characters: start-up works in a short-named database of its own.
static constexpr const char* BancoInicio = "t_h1_inicio";

// Starts each test with no configuration files, no data modules and a new Inicializacao, and
// removes the start-up database at the end.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes the program's waits instant, so the tests do not sit through them.
        relogio::setEsperaInstantanea(true);
        // Files left by another test would change the road taken: an old contfil.cnf could turn
        // the start into a reprint terminal, and an old ip.cnf would hide the case of a missing
        // one.
        for (const char* f : {"ip.cnf", "ip.bkk", "contfil.cnf", "tolv.lock", "modistru.sql"})
            QFile::remove(paths::home() + "/" + f);
        // Modules live for the whole process. Without this, the order of creation and the closed
        // connections checked below could come from an earlier test.
        destroyDataModules();
        apontarParaBancoDeTeste();
        servidor = testkit::databaseSettings();
        glb_socket.clear(); // start-up reaches the server through ip.cnf alone
        inicio = std::make_unique<Inicializacao>();
        // Stands in for starting the setup tool: it only counts, so no program is launched.
        inicio->iniciarFerramentaConexao = [this] { ++ferramentaIniciada; };
    }
    void TearDown() override
    {
        // The start object and the modules go first, which ends their use of the start-up
        // database. Then the globals return to the test database, and last the start-up database
        // is dropped.
        inicio.reset();
        destroyDataModules();
        apontarParaBancoDeTeste();
        testkit::dropDatabaseNamed(testkit::db(), BancoInicio);
    }
    // Builds one line of ip.cnf for the test server. Without a name it takes BancoInicio, and
    // without a code it leads to the one-database road. The values are given by position, so they
    // must keep the order of the fields in LinhaConexao.
    connectionfile::LinhaConexao linhaDoServidor(const QString& codigo = {}, const QString& banco = {}) const
    {
        return {servidor.host + ":" + QString::number(servidor.port),
                servidor.password,
                servidor.user,
                banco.isEmpty() ? QString(BancoInicio) : banco,
                codigo,
                QString::number(servidor.port)};
    }
    // Searches all top-level windows by object name, so it also finds a splash that the start
    // object no longer points to.
    static bool splashVisivel()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "T_frmSplash" && w->isVisible())
                return true;
        return false;
    }

    ConnectionSettings servidor;
    std::unique_ptr<Inicializacao> inicio;
    int ferramentaIniciada = 0;
};

TEST_F(StartupTest, OneDatabaseRunsEveryStepInOrder)
{
    connectionfile::gravarIpCnf({linhaDoServidor()});
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::Login);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    const QString b = BancoInicio;
    // Compared text by text: the dots and spaces differ between the lines and must stay as they
    // are.
    const QStringList esperado = {"Iniciando _dmx...aguarde..." + b,
                                  "Iniciando sobre...",
                                  "Iniciando main...",
                                  "Iniciando _dm...aguarde..." + b,
                                  "Verificando a versão do banco de dados.." + b,
                                  "Iniciando _dm2...aguarde..." + b,
                                  "Iniciando _dm3... aguarde..." + b,
                                  "Iniciando _dm4... aguarde..." + b,
                                  "Iniciando _dm5... aguarde..." + b,
                                  "Iniciando _dm6... aguarde... " + b,
                                  "Iniciando _dm7... aguarde..." + b,
                                  "Iniciando _dm8... aguarde..." + b,
                                  "Iniciando _dm9... aguarde..." + b,
                                  "Iniciando _dm10... aguarde..." + b,
                                  "Iniciando _dm11... aguarde..." + b,
                                  "Iniciando _dm12... aguarde..." + b,
                                  "Iniciando _dm13... aguarde..." + b,
                                  "Iniciando _dm14... aguarde..." + b,
                                  "Iniciando _dm15... aguarde..." + b,
                                  "Iniciando _dmp... aguarde..." + b,
                                  "Iniciando _dmNFe aguarde..." + b,
                                  "Interface carregada com sucesso !"};
    EXPECT_EQ(inicio->statusMostrados, esperado);
    // There are 22 status texts but only 20 advances, so the two counts cannot be derived from
    // each other.
    EXPECT_EQ(inicio->avancos(), 20);
    EXPECT_FALSE(inicio->versaoMysql.isEmpty());
    // Modules in the fixed order, their connections closed except T_dmx's.
    QStringList ordem;
    // The list comes in the order of creation, which is compared with the fixed order below.
    for (DataModule* m : createdDataModules()) {
        ordem << m->className();
        if (m->className() != "T_dmx") {
            EXPECT_FALSE(m->connection().isOpen()) << m->className().toStdString();
        }
    }
    EXPECT_EQ(ordem,
              QStringList({"T_dmx", "T_dm", "T_dm2", "T_dm3", "T_dm4", "T_dm5", "T_dm6", "T_dm7", "T_dm8", "T_dm9",
                           "T_dm10", "T_dm11", "T_dm12", "T_dm13", "T_dm14", "T_dm15", "T_dmp", "T_dmNFe"}));
    EXPECT_TRUE(_dmx().ConnecDmx.isOpen());
    // With one database there is no choice of shop, so the flag stays off and the master key
    // empty.
    EXPECT_FALSE(_dm().glb_multiconexao);
    EXPECT_EQ(_dm().glb_chavemaster, QString());
    EXPECT_EQ(separadorDecimal(), QChar('.'));
    EXPECT_FALSE(splashVisivel());
}

TEST_F(StartupTest, MissingConnectionFileStartsTheSetupToolAndEnds)
{
    testkit::Responder r;
    // SetUp removed ip.cnf and this test writes none, which is all the case needs.
    EXPECT_EQ(inicio->executar(), ResultadoInicio::SemConfiguracao);
    EXPECT_EQ(r.texts(), QStringList({"Arquivo de configuração não existe!\rRefaça a conexão com o servidor."}));
    EXPECT_EQ(r.messages()[0].tipo, QChar('E'));
    EXPECT_EQ(r.messages()[0].botoes, std::vector<TMyButtons>({mbOk}));
    EXPECT_EQ(ferramentaIniciada, 1);
    EXPECT_FALSE(splashVisivel());
}

TEST_F(StartupTest, SecondCopyShowsTheMessageAndNoSplash)
{
    // Holds the lock until the end of the test, as a running copy would. Zero means that tryLock
    // does not wait.
    QLockFile outraCopia(InstanciaUnica::caminhoTrava());
    ASSERT_TRUE(outraCopia.tryLock(0));
    // The lock of another process: QLockFile within one process is re-entrant only per object.
    connectionfile::gravarIpCnf({linhaDoServidor()});
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::SegundaCopia);
    EXPECT_EQ(r.texts(), QStringList({"ATENÇÃO !!\r\rJá existe uma cópia do programa  sendo executada neste "
                                      "terminal.\r\rVerifique !!"}));
    // The second copy is refused before the splash exists and before the first status text,
    // although ip.cnf is valid.
    EXPECT_EQ(inicio->splash(), nullptr);
    EXPECT_FALSE(splashVisivel());
    EXPECT_TRUE(inicio->statusMostrados.isEmpty());
}

TEST(InstanciaUnicaTest, LogoffGivesTheLockUpForTheFreshCopy)
{
    // Two lock objects of one process stand for two copies of the program.
    InstanciaUnica queSai;
    ASSERT_TRUE(queSai.adquirir());
    InstanciaUnica nova;
    EXPECT_FALSE(nova.adquirir());
    // A static call: it gives up the lock that queSai took, without needing that object, which is
    // still alive here.
    InstanciaUnica::liberarDestaCopia();
    EXPECT_TRUE(nova.adquirir());
    // The fresh copy now holds it: a third is refused.
    InstanciaUnica terceira;
    EXPECT_FALSE(terceira.adquirir());
}

TEST_F(StartupTest, ServerDownOnTheOneDatabaseRoad)
{
    auto l = linhaDoServidor();
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without a server having to be stopped.
    l.host = "127.0.0.1:1";
    connectionfile::gravarIpCnf({l});
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::ServidorInativo);
    EXPECT_EQ(r.texts(), QStringList({"Servidor não está ativo, verifique a rede, inicie o serviço mysql no servidor "
                                      "!\r\nO programa será fechado."}));
    EXPECT_FALSE(splashVisivel());
}

TEST_F(StartupTest, SeveralDatabasesGoThroughTheChooser)
{
    const QString curto = "t_h1_multi";
    // The first line names a database that does not exist; the start must use the second line, the
    // one chosen.
    auto outra = linhaDoServidor("01", "banco_inexistente");
    auto escolhida = linhaDoServidor("02", curto);
    // A wrong port on purpose. The host already carries the right one, so the start succeeds only
    // if this column is not used.
    escolhida.porta = "9999";
    connectionfile::gravarIpCnf({outra, escolhida});
    // The shops are tied to the lines of ip.cnf by their code, so "02" brings together the second
    // database and "chave2".
    connectionfile::gravarContfil({{"Loja Um", "01", "chave1"}, {"Loja Dois", "02", "chave2"}});
    testkit::Responder r;
    r.onDialog([](QDialog& d) {
        auto& f = static_cast<T_frmConexao&>(d);
        EXPECT_EQ(f.GridConexoes->rowCount(), 2);
        // Rows count from zero: row 1 is "Loja Dois".
        f.GridConexoes->setCurrentCell(1, 0);
        f.FecharClick();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(inicio->executar(), ResultadoInicio::Login);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    EXPECT_TRUE(_dm().glb_multiconexao);
    EXPECT_EQ(_dm().glb_chavemaster, QString("chave2"));
    EXPECT_EQ(glb_banco, curto);
    EXPECT_EQ(glb_porta, QString()); // the chooser's road leaves the port column empty
    // This connection stays open after a successful start, so it is closed before its database is
    // dropped. TearDown drops only BancoInicio, so the test removes its own.
    _dmx().ConnecDmx.close();
    testkit::dropDatabaseNamed(testkit::db(), curto);
}

TEST_F(StartupTest, SairInTheChooserEndsAndServerDownHasItsOwnMessage)
{
    // A single line that has a code still goes to the chooser: the code decides, not the number of
    // lines.
    auto l = linhaDoServidor("01");
    l.host = "127.0.0.1:1";
    connectionfile::gravarIpCnf({l});
    connectionfile::gravarContfil({{"Loja Um", "01", "chave1"}});
    {
        // The block ends this Responder before the second one is made, so the two sets of answers
        // and messages do not mix.
        testkit::Responder r;
        r.onDialog([](QDialog& d) {
            static_cast<T_frmConexao&>(d).BitBtn1Click();
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(inicio->executar(), ResultadoInicio::Sair);
    }
    // The first start is taken down completely, modules included, so that the second begins like a
    // new run of the program.
    inicio.reset();
    destroyDataModules();
    inicio = std::make_unique<Inicializacao>();
    testkit::Responder r;
    r.onDialog([](QDialog& d) {
        static_cast<T_frmConexao&>(d).FecharClick();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(inicio->executar(), ResultadoInicio::ServidorInativo);
    // The wording differs from the message given on the one-database road for the same failure.
    EXPECT_EQ(r.texts(),
              QStringList(
                  {"Servidor não responde, inicie o serviço mysql ou verifique a rede!\r\nO programa será fechado."}));
}

TEST_F(StartupTest, LastLineWithoutCodeTakesTheOneDatabaseRoad)
{
    // The two lines with codes are passed over, because the last line has none. The database of
    // the first does not exist, so using it by mistake would not go unnoticed.
    auto primeira = linhaDoServidor("01", "banco_inexistente");
    connectionfile::gravarIpCnf({primeira, linhaDoServidor("02"), linhaDoServidor()});
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::Login);
    EXPECT_EQ(r.dialogCount(), 0); // no chooser
    EXPECT_FALSE(_dm().glb_multiconexao);
}

TEST_F(StartupTest, FailedSchemaUpdateIsRepeatedOnceThenReported)
{
    connectionfile::gravarIpCnf({linhaDoServidor()});
    int tentativas = 0;
    // Replaces the schema update with one that fails each time, while the connection to the server
    // itself works.
    inicio->atualizarBanco = [&] {
        ++tentativas;
        throw DbError(1064, "erro de sintaxe");
    };
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::FalhaAtualizacao);
    // One try and one repeat, then the message; the start does not go on trying.
    EXPECT_EQ(tentativas, 2);
    EXPECT_EQ(r.texts(), QStringList({"Erro no módulo _dmx...\rProvável erro na atualização dos scripts SQL ou na "
                                      "conexão com o servidor."}));
}

TEST_F(StartupTest, SchemaUpdateThatSucceedsOnItsSecondTryGoesOn)
{
    // A first try that met other workstations' work, a second that succeeded: the start goes on.
    connectionfile::gravarIpCnf({linhaDoServidor()});
    int tentativas = 0;
    // Only the first call fails. The second runs the normal update, because the steps after it
    // need the schema in place.
    inicio->atualizarBanco = [&] {
        if (++tentativas == 1)
            throw DbError(1213, "Deadlock found when trying to get lock");
        atualizarEsquemaNoInicio();
    };
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::Login);
    EXPECT_EQ(tentativas, 2);
    // The failed first try is not shown to the user.
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
}

TEST_F(StartupTest, ContfilPosMakesAReprintTerminal)
{
    connectionfile::gravarIpCnf({linhaDoServidor()});
    // The one line "pos" takes the place of the list of shops and changes the result, although
    // ip.cnf is the same as for a normal start.
    textfiles::writeLines(paths::home() + "/contfil.cnf", {"pos"});
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::TerminalPOS);
}

TEST_F(StartupTest, MissingDatabaseIsCreatedFromTheSchema)
{
    const QString nome = "t_h1_novo_banco";
    // Removes what a broken-off run may have left, or the database would not have to be created at
    // all.
    testkit::dropDatabaseNamed(testkit::db(), nome);
    connectionfile::gravarIpCnf({linhaDoServidor({}, nome)});
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::Login);
    EXPECT_TRUE(r.messages().empty()) << r.lastText().toStdString();
    // The presence of versao shows that the schema was applied, not just that an empty database
    // was created.
    EXPECT_EQ(testkit::db()
                  .scalar("select count(*) from information_schema.tables where table_schema=:b and "
                          "table_name='versao'",
                          {{"b", nome}})
                  .toInt(),
              1);
    // The connection must leave the new database before it is dropped, and TearDown does not know
    // this name.
    _dmx().ConnecDmx.close();
    testkit::dropDatabaseNamed(testkit::db(), nome);
}

// A file written by a version that cut the database name to the field's 20 characters: the start
// refuses to create the cut name's database beside the real one, says why, and creates nothing.
TEST_F(StartupTest, DatabaseNameCutByTheFileIsRefusedAndNothingIsCreated)
{
    const QString inteiro = "t_h1_banco_de_nome_comprido";
    // Keeps the first 20 of the 27 characters: "t_h1_banco_de_nome_c".
    const QString cortado = inteiro.left(connectionfile::larguraBanco);
    // The refusal depends on this state: the full name exists on the server and the cut one does
    // not. Without the full one the start would look like that of a new shop, whose database is
    // created.
    testkit::db().execRaw(("CREATE DATABASE IF NOT EXISTS `" + inteiro + "`").toUtf8());
    testkit::dropDatabaseNamed(testkit::db(), cortado);
    textfiles::writeLines(paths::home() + "/ip.cnf",
                          {connectionfile::formatarLinhaConexao(linhaDoServidor({}, cortado))});
    testkit::Responder r;
    EXPECT_EQ(inicio->executar(), ResultadoInicio::FalhaAtualizacao);
    EXPECT_EQ(r.texts(), QStringList({connectionfile::msgBancoCortado(cortado, inteiro)}));
    // A count of zero shows that the refusal comes before any creation, not after it.
    EXPECT_EQ(testkit::db()
                  .scalar("select count(*) from information_schema.schemata where schema_name = :b", {{"b", cortado}})
                  .toInt(),
              0);
    // TearDown drops only BancoInicio, so the full-named database is removed here.
    testkit::dropDatabaseNamed(testkit::db(), inteiro);
}
