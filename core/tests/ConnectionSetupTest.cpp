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
    EXPECT_EQ(linhas->at(0).senha, QString("Ab3xYz"));
    EXPECT_EQ(linhas->at(0).usuario, QString("tolv"));
    EXPECT_EQ(linhas->at(0).banco, QString("tolv"));
    EXPECT_EQ(linhas->at(0).codigo, QString());
    EXPECT_EQ(linhas->at(0).porta, QString("33061"));
}

TEST(ConnectionSetup, HostWithoutPortGets3306AndMissingOptionsAreRefused)
{
    gravarConexaoUnica("servidor", "u", "s", "b");
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("servidor:3306"));
    QString erro;
    EXPECT_EQ(configurarPelaLinhaDeComando({"tolv-conexao"}, &erro), -1); // no option: the dialog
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
    d.txtUsuario->clear();
    EXPECT_FALSE(d.gravar());
    EXPECT_EQ(r.lastText(), QString("Informe o servidor, o usuário e o banco de dados."));
    d.txtHost->setText("10.0.0.2");
    d.txtPorta->setText("3307");
    d.txtUsuario->setText("loja");
    d.txtSenha->setText("x");
    EXPECT_TRUE(d.gravar());
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).host, QString("10.0.0.2:3307"));
}

TEST(ConnectionSetup, DatabaseNameLongerThanItsFieldIsRefusedAndNothingIsWritten)
{
    gravarConexaoUnica("servidor", "u", "s", "loja");
    const QString longo = "banco_com_nome_de_25_letr";
    QString erro;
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
    tecla(Qt::Key_A, Qt::ControlModifier);
    const QString longo = "banco_com_nome_de_25_letr";
    digitar(longo);
    EXPECT_EQ(d.txtBanco->text(), longo); // typed whole, never cut
    clicar(d, "&Gravar");
    EXPECT_EQ(r.texts(), QStringList{connectionfile::msgBancoLongo(longo)});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(connectionfile::lerIpCnf()->at(0).banco, QString("loja"));
}
