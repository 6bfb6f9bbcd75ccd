/*
 * Two ways of writing the single connection of ip.cnf are exercised here: the command line, called
 * as a function with its argument list, and the dialog, driven by its fields or by simulated keys
 * and clicks. Results are read back with connectionfile::lerIpCnf, so the scrambling and the
 * columns are covered too. The command line returns 0 when written, 1 when a value does not fit
 * its column, 2 when an option is missing or unusable, and -1 when the dialog is to be opened. The
 * tests share one ip.cnf, and the refusal tests rely on a known earlier content.
 */
#include "core/screens/ConnectionSetupDialog.h"
#include "core/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(ConnectionSetup, CommandLineWritesIpCnfWithThePasswordFromAFile)
{
    // Without the old file, the line read below can only come from this run.
    QFile::remove(paths::home() + "/ip.cnf");
    const QString segredo = paths::home() + "/segredo";
    QFile f(segredo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Ab3xYz\n");
    f.close();
    QString erro;
    EXPECT_EQ(configurarPelaLinhaDeComando({"tolv-conexao", "--host", "127.0.0.1:33061", "--usuario", "tolv", "--banco",
                                            "tolv", "--senha-arquivo", segredo},
                                           &erro),
              0)
        << erro.toStdString();
    auto linhas = connectionfile::lerIpCnf();
    ASSERT_TRUE(linhas);
    ASSERT_EQ(linhas->size(), 1u);
    EXPECT_EQ(linhas->at(0).host, QString("127.0.0.1:33061"));
    // The line end of the password file is not part of the password.
    EXPECT_EQ(linhas->at(0).senha, QString("Ab3xYz"));
    EXPECT_EQ(linhas->at(0).usuario, QString("tolv"));
    EXPECT_EQ(linhas->at(0).banco, QString("tolv"));
    EXPECT_EQ(linhas->at(0).codigo, QString());
    // The port is written twice: inside the host and, taken from there, in its own column.
    EXPECT_EQ(linhas->at(0).porta, QString("33061"));
}

TEST(ConnectionSetup, HostWithoutPortGets3306AndMissingOptionsAreRefused)
{
    gravarConexaoUnica("servidor", "u", "s", "b");
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("servidor:3306"));
    QString erro;
    EXPECT_EQ(configurarPelaLinhaDeComando({"tolv-conexao"}, &erro), -1); // no option: the dialog
    // A host alone is not enough, as user and database are missing too; an unreadable password
    // file gives the same code.
    EXPECT_EQ(configurarPelaLinhaDeComando({"tolv-conexao", "--host", "x"}, &erro), 2);
    EXPECT_EQ(
        configurarPelaLinhaDeComando(
            {"tolv-conexao", "--host", "x", "--usuario", "u", "--banco", "b", "--senha-arquivo", "/nao/existe"}, &erro),
        2);
}

TEST(ConnectionSetup, DialogRequiresServerUserAndDatabase)
{
    testkit::Responder r;
    ConnectionSetupDialog d;
    // One empty field is enough for the refusal, and the message names the three required ones
    // together.
    d.txtUsuario->clear();
    EXPECT_FALSE(d.gravar());
    EXPECT_EQ(r.lastText(), QString("Informe o servidor, o usuário e o banco de dados."));
    d.txtHost->setText("10.0.0.2");
    d.txtPorta->setText("3307");
    d.txtUsuario->setText("loja");
    d.txtSenha->setText("x");
    // The database field is not filled in by this test, so it must already hold a text when the
    // dialog opens.
    EXPECT_TRUE(d.gravar());
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("10.0.0.2:3307"));
}

TEST(ConnectionSetup, DatabaseNameLongerThanItsFieldIsRefusedAndNothingIsWritten)
{
    // Gives the file a known content, so that a refused write can be told from one that went
    // through.
    gravarConexaoUnica("servidor", "u", "s", "loja");
    const QString longo = "banco_com_nome_de_25_letr";
    QString erro;
    // The name has 25 characters and its column 20. The password option is left out as well, which
    // is no reason for refusal: the same call with 20 characters returns 0.
    EXPECT_EQ(configurarPelaLinhaDeComando({"tolv-conexao", "--host", "x", "--usuario", "u", "--banco", longo}, &erro),
              1);
    EXPECT_EQ(erro, connectionfile::msgBancoLongo(longo));
    // The file as it was.
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).banco, QString("loja"));
    // Twenty characters fit.
    EXPECT_EQ(configurarPelaLinhaDeComando({"tolv-conexao", "--host", "x", "--usuario", "u", "--banco", longo.left(20)},
                                           &erro),
              0);
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).banco, longo.left(20));
}

TEST(ConnectionSetup, DialogRefusesADatabaseNameLongerThanItsFieldAndWritesNothing)
{
    using namespace testkit;
    gravarConexaoUnica("servidor", "u", "s", "loja");
    Responder r;
    ConnectionSetupDialog d;
    mostrar(d);
    clicarEm(d.txtUsuario);
    digitar("loja");
    clicarEm(d.txtBanco);
    // Selects the text already in the field, so that typing replaces it instead of adding to it.
    tecla(Qt::Key_A, Qt::ControlModifier);
    const QString longo = "banco_com_nome_de_25_letr";
    digitar(longo);
    EXPECT_EQ(d.txtBanco->text(), longo); // typed whole, never cut
    clicar(d, "&Gravar");
    EXPECT_EQ(r.texts(), QStringList{connectionfile::msgBancoLongo(longo)});
    // After a refusal the dialog stays open, so the name can be corrected.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).banco, QString("loja"));
}

// The nodes of a cluster: a list of servers, tried in its order by every connection of the program.
TEST(ConnectionSetup, ListaDeServidoresDeUmCluster)
{
    QString erro;
    // Ends with --host so that the list appended by each call becomes its value.
    const QStringList base{"tolv-conexao", "--usuario", "u", "--banco", "b", "--host"};
    EXPECT_EQ(configurarPelaLinhaDeComando(base + QStringList{"10.0.0.1:3307, 10.0.0.2,10.0.0.3:3308"}, &erro), 0)
        << erro.toStdString();
    // The blank after the comma is dropped, the server without a port gets 3306, and the port
    // column takes the port of the first server.
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("10.0.0.1:3307,10.0.0.2:3306,10.0.0.3:3308"));
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).porta, QString("3307"));
    // Too long with its ports, all equal: written without them, the port column holding theirs.
    const QString nos = "192.168.100.101:3306,192.168.100.102:3306,192.168.100.103:3306";
    // With ports the list needs 3 x 20 + 2 = 62 characters for a column of 50; without them 3 x 15
    // + 2 = 47 fit.
    EXPECT_EQ(configurarPelaLinhaDeComando(base + QStringList{nos}, &erro), 0) << erro.toStdString();
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("192.168.100.101,192.168.100.102,192.168.100.103"));
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).porta, QString("3306"));
    // Too long even so: refused, and the file stays as it was.
    const QString longa = "servidor-principal-da-loja:3306,servidor-reserva-da-loja:3307";
    // The ports differ, so one port column could not stand for both; even without them the names
    // need 26 + 1 + 24 = 51 characters.
    EXPECT_EQ(configurarPelaLinhaDeComando(base + QStringList{longa}, &erro), 1);
    EXPECT_EQ(erro, connectionfile::msgServidoresLongos("servidor-principal-da-loja:3306,servidor-reserva-da-loja:3307"));
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("192.168.100.101,192.168.100.102,192.168.100.103"));
}

TEST(ConnectionSetup, DialogoGravaOsNosDeUmClusterComAPortaDoCampo)
{
    using namespace testkit;
    Responder r;
    ConnectionSetupDialog d;
    mostrar(d);
    clicarEm(d.txtHost);
    tecla(Qt::Key_A, Qt::ControlModifier);
    // Only no2 brings its own port and keeps it; the other two take the 3307 typed in the port
    // field.
    digitar("no1,no2:3310,no3");
    clicarEm(d.txtPorta);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar("3307");
    clicarEm(d.txtUsuario);
    digitar("loja");
    clicar(d, "&Gravar");
    EXPECT_EQ(r.texts(), QStringList{"Arquivo de configuração gravado."});
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("no1:3307,no2:3310,no3:3307"));
}
