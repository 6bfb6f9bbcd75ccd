// The program's own process, started as a shop starts it. At a shutdown: started on a database that does
// not exist yet, it waits at the first start's first window for a person that never comes; SIGTERM ends it
// with code 0, the workstation's lock gone and nothing registered. From its own windows, driven by keys on
// the test's desktop: the operator logs in, and each way the program ends itself ends its process (code 0
// where it ends normally, 1 where it refuses to go on), the operator marked as logged out, the
// workstation's lock gone.

#include "app/tests/ProgramaNaTela.h"
#include "core/ConnectionSetup.h"
#include "core/access/Access.h"
#include "platform/files/TextFiles.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"
#include "platform/testkit/TestDatabase.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The workstation's program folder holds the connection file to the database, as the run script leaves it.
void gravarConexao(const QString& casa, const QString& banco)
{
    const QString casaDosTestes = paths::home();
    paths::setHomeForTests(casa);
    const ConnectionSettings s = testkit::serverSettings();
    gravarConexaoUnica(s.host + QLatin1Char(':') + QString::number(s.port), s.user, s.password, banco);
    paths::setHomeForTests(casaDosTestes);
}

TEST(FimDoPrograma, SigtermAtTheFirstStartsWindowEndsTheProgramCleanly)
{
    const QString banco = QStringLiteral("t_sinal_%1").arg(QCoreApplication::applicationPid());
    Connection servidor(QStringLiteral("fimdoprograma"));
    servidor.setSettings(testkit::serverSettings());
    testkit::dropDatabaseNamed(servidor, banco);

    // The workstation's program folder holds only the connection file.
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    gravarConexao(casa.path(), banco);

    fimdoprograma::ProgramaNaTela programa(casa.path(), QStringLiteral("offscreen"));

    // The login's first show writes the workstation's identifier, right before the first start's welcome.
    const QString identificador = casa.filePath(QStringLiteral("idTerminal.txt"));
    QFileSystemWatcher vigia({casa.path()});
    QEventLoop espera;
    QObject::connect(&vigia, &QFileSystemWatcher::directoryChanged, &espera, [&] {
        if (QFile::exists(identificador))
            espera.quit();
    });
    QObject::connect(&programa.processo(), &QProcess::finished, &espera, &QEventLoop::quit);
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &espera, &QEventLoop::quit);
    prazo.start(240000);
    if (!QFile::exists(identificador))
        espera.exec();
    ASSERT_TRUE(QFile::exists(identificador)) << programa.saida().toStdString();
    ASSERT_TRUE(programa.rodando()) << programa.saida().toStdString();
    ASSERT_TRUE(QFile::exists(casa.filePath(QStringLiteral("tolv.lock"))));

    ASSERT_EQ(::kill(static_cast<pid_t>(programa.pid()), SIGTERM), 0);
    ASSERT_TRUE(programa.terminou()) << "the program did not end";
    EXPECT_EQ(programa.status(), QProcess::NormalExit) << programa.saida().toStdString();
    EXPECT_EQ(programa.codigo(), 0) << programa.saida().toStdString();
    EXPECT_FALSE(QFile::exists(casa.filePath(QStringLiteral("tolv.lock")))) << "the workstation is free";

    Connection criado(QStringLiteral("fimdoprograma_banco"));
    ConnectionSettings b = testkit::serverSettings();
    b.database = banco;
    criado.setSettings(b);
    EXPECT_EQ(criado.scalar(QStringLiteral("select count(*) from filiais")).toInt(), 0);
    criado.close();
    testkit::dropDatabaseNamed(servidor, banco);
}

} // namespace

namespace fimdoprograma {

// A shop the program starts on, in a database of its own (its name fits the connection file): the
// operator ANA ("1234") at the head office of company group 1, a manager who works no till, today's
// business day open; the workstation's folder names its branch, and its key (FIMPROGRAMA0001) through
// its identifier file.
class FimPelasJanelas : public ::testing::Test {
protected:
    static QString nomeBanco() { return QStringLiteral("t_fim_%1").arg(QCoreApplication::applicationPid()); }
    static Connection& servidor()
    {
        static Connection c(QStringLiteral("fimdoprograma_servidor"));
        c.setSettings(testkit::serverSettings());
        return c;
    }
    static Connection& banco()
    {
        static Connection c(QStringLiteral("fimdoprograma_loja"));
        ConnectionSettings s = testkit::serverSettings();
        s.database = nomeBanco();
        c.setSettings(s);
        return c;
    }
    static void SetUpTestSuite()
    {
        testkit::dropDatabaseNamed(servidor(), nomeBanco());
        schema::createDatabase(servidor(), nomeBanco());
    }
    static void TearDownTestSuite()
    {
        banco().close();
        testkit::dropDatabaseNamed(servidor(), nomeBanco());
    }

    void SetUp() override
    {
        ASSERT_TRUE(casa.isValid());
        Connection& c = banco();
        for (const char* t : {"senhas", "filiais", "empresas", "configfinanc", "caixa", "movimento"})
            c.execRaw(QByteArray("DELETE FROM `") + t + "`");
        c.exec(QStringLiteral("insert into empresas (id, empresa) values (1, 'MERCADO BOM PRECO')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, grupo, descricao, fantasia, ativa) values "
                              "('00001', '1', 'MATRIZ', 'BOM PRECO', 'S')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        // Today's business day, open.
        c.exec(QStringLiteral(
            "insert into movimento (data, codigofilial, finalizado) values (current_date, '00001', '')"));
        c.exec(QStringLiteral("insert into senhas (operador, senha, grupo, filialacesso, gerente, relcaixa, "
                              "trocarsenha) values ('ANA', :s, 'Todos', 'Todas', 'S', 'S', 'N')"),
               {{QStringLiteral("s"), acesso::hashSenha(QStringLiteral("1234"))}});
        gravarConexao(casa.path(), nomeBanco());
        textfiles::writeLines(casa.filePath(QStringLiteral("tolv.cnf")), {QStringLiteral("000011")});
        textfiles::writeLines(casa.filePath(QStringLiteral("id.txt")), {QStringLiteral("S")});
        textfiles::writeLines(
            casa.filePath(QStringLiteral("idTerminal.txt")),
            {QStringLiteral("XFIMPROGR") + QString(21, QLatin1Char('0')) + QStringLiteral("AMA0001")});
    }

    // Starts the program and logs ANA in by keys: the login's operator, password and "Entrar no sistema";
    // the main window comes up.
    void entrar(ProgramaNaTela& p)
    {
        ASSERT_TRUE(p.janela(QStringLiteral("TOLV.net - Login"))) << p.saida().toStdString();
        p.digitar(QStringLiteral("ANA"));
        p.teclas({QStringLiteral("Return")});
        p.digitar(QStringLiteral("1234"));
        p.teclas({QStringLiteral("Return"), QStringLiteral("Return")});
        ASSERT_TRUE(p.janela(QStringLiteral("TOLV.net"))) << p.saida().toStdString();
    }

    // The process ended with the code, the operator logged out and the workstation free.
    void fim(ProgramaNaTela& p, int codigo)
    {
        ASSERT_TRUE(p.terminou()) << "the program did not end";
        EXPECT_EQ(p.status(), QProcess::NormalExit) << p.saida().toStdString();
        EXPECT_EQ(p.codigo(), codigo) << p.saida().toStdString();
        EXPECT_FALSE(QFile::exists(casa.filePath(QStringLiteral("tolv.lock")))) << "the workstation is free";
        EXPECT_EQ(banco().scalar(QStringLiteral("select logado from senhas where operador='ANA'")).toString(),
                  QStringLiteral("N"));
    }

    QTemporaryDir casa;
};

// "4 - Gerência" > "7 - Fechamento Diário (Encerrar movimento)" > "Confirmar Fechamento Diário": the day
// closes, and its end ends the program.
TEST_F(FimPelasJanelas, TheDailyClosingEndsTheProgram)
{
    ProgramaNaTela p(casa.path());
    entrar(p);
    p.teclas({QStringLiteral("alt+4"), QStringLiteral("7")});
    ASSERT_TRUE(p.janela(QStringLiteral("TOLV.net - Enterprise"))) << p.saida().toStdString();
    // From the list of open tills, where the window puts the cursor, past "Fechar Caixas" and "Imprimir
    // Balanço Diário do Estoque".
    p.teclas({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    // "Confirma fechamento diário ANA ?" (and, before 17:30, the question of the early closing) and
    // "Movimento encerrado com sucesso !": each box answered with Enter as it comes.
    while (p.janela(QStringLiteral(" TOLV.net ")))
        p.teclas({QStringLiteral("Return")});
    fim(p, 0);
    EXPECT_EQ(banco()
                  .scalar(QStringLiteral("select finalizado from movimento where codigofilial='00001' and "
                                         "data=current_date"))
                  .toString(),
              QStringLiteral("X"));
}

// "1 - Arquivos" > "J - Sair" asks "Deseja sair do sistema ?"; Enter says "Sim".
TEST_F(FimPelasJanelas, SairEndsTheProgram)
{
    ProgramaNaTela p(casa.path());
    entrar(p);
    p.teclas({QStringLiteral("alt+1"), QStringLiteral("j")});
    ASSERT_TRUE(p.janela(QStringLiteral(" TOLV.net "))) << p.saida().toStdString();
    p.teclas({QStringLiteral("Return")});
    fim(p, 0);
}

// A branch that is no longer active: "Esta filial está desativada !", and the program ends refusing.
TEST_F(FimPelasJanelas, AnInactiveBranchEndsTheProgramRefusing)
{
    banco().exec(QStringLiteral("update filiais set ativa='N'"));
    ProgramaNaTela p(casa.path());
    entrar(p);
    ASSERT_TRUE(p.janela(QStringLiteral(" TOLV.net "))) << p.saida().toStdString();
    p.teclas({QStringLiteral("Return")});
    fim(p, 1);
}

} // namespace fimdoprograma
