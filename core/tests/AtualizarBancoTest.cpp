/*
 * Runs the start-up database update against the test database, with a script file in the program's
 * home directory and statements stored in the table modistru. The script's modification time is
 * compared with the last row of versao to decide between running it and deleting it unrun. A run
 * without failures is recorded in versao and removes the script; one with failures does neither,
 * so it is tried again at the next start. File and tables are shared by the tests, hence the
 * clearing around each one.
 */
#include "core/screens/AtualizarBanco.h"
#include "core/DataModules.h"
#include "core/Relogio.h"
#include "core/Versao.h"
#include "core/tests/Apoio.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Messages.h"

#include <QFile>
#include <gtest/gtest.h>

class AtualizarBancoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        relogio::setEsperaInstantanea(true);
        apontarParaBancoDeTeste();
        testkit::clearTables({"versao", "modistru"});
        // The scripts create this table only if it does not exist, so rows left by an earlier test
        // would otherwise be counted again.
        testkit::db().execRaw("DROP TABLE IF EXISTS h1_alvo");
        QFile::remove(script());
    }
    void TearDown() override { QFile::remove(script()); }
    static QString script() { return paths::home() + "/modistru.sql"; }
    // Writes the script and then sets its modification time, in that order, because writing would
    // move the time to now. ReadWrite keeps the lines just written.
    static void escrever(const QStringList& linhas, const QDateTime& quando)
    {
        textfiles::writeLines(script(), linhas);
        QFile f(script());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    ResultadoAtualizacao rodar()
    {
        return AtualizarBanco("modistru", glb_usuario, glb_host, glb_senha, glb_banco, "", true, "");
    }
    // The condition is spliced into the SQL as it stands, so callers pass a complete expression;
    // the default counts all rows.
    static int linhasAlvo(const QString& onde = "1=1")
    {
        return testkit::db().scalar("select count(*) from h1_alvo where " + onde).toInt();
    }
};

TEST_F(AtualizarBancoTest, WithoutScriptNothingHappens)
{
    testkit::Responder r;
    const ResultadoAtualizacao res = rodar();
    EXPECT_FALSE(res.scriptEncontrado);
    EXPECT_TRUE(r.messages().empty());
    EXPECT_EQ(testkit::db().scalar("select count(*) from versao").toInt(), 0);
}

TEST_F(AtualizarBancoTest, NewerScriptRunsStoredStatementsAndIsRecorded)
{
    // This stored statement fills a table that only the script creates, so it can succeed only if
    // the script runs first. The doubled quotes become plain ones once the statement is stored.
    testkit::db().exec("insert into modistru (data, versao, commando) values (now(), '1.0.0.01', "
                       "'insert into h1_alvo (x, t) values (10, ''armazenado'')')");
    // The first two lines are run, the blank one is passed over, and the marker ends the script
    // even with spaces around it, so x = 2 is never inserted. The stored statement is not part of
    // the count of 2.
    escrever({"create table if not exists tolv.h1_alvo (id int auto_increment primary key, x int, t varchar(80))",
              "insert into tolv.h1_alvo (x, t) values (1, 'TOLV tolv')", "", "  *tolv2  ",
              "insert into h1_alvo (x, t) values (2, 'depois do marcador')"},
             QDateTime::currentDateTime());
    testkit::Responder r;
    const ResultadoAtualizacao res = rodar();
    EXPECT_TRUE(res.scriptExecutado);
    EXPECT_EQ(res.linhasExecutadas, 2);
    EXPECT_TRUE(res.falhas.isEmpty()) << res.falhas.join("; ").toStdString();
    // "tolv" became the database name; upper case "TOLV" stayed; the marker stopped the script.
    EXPECT_EQ(testkit::db().scalar("select t from h1_alvo where x=1").toString(), "TOLV " + glb_banco);
    EXPECT_EQ(linhasAlvo("x=2"), 0);
    EXPECT_EQ(linhasAlvo("x=10"), 1);
    EXPECT_TRUE(glb_bancoAtualizado);
    // The counter of the label starts at 0.
    EXPECT_EQ(res.etiquetas.at(0), QString("Aguarde, analisando atualizações ... "));
    EXPECT_EQ(res.etiquetas.at(1), QString("Aguarde, carregando atualizações ... \r\n\r\nverificando arquivos...0"));
    EXPECT_EQ(res.etiquetas.at(2), QString("Aguarde, carregando atualizações ... \r\n\r\nverificando arquivos...1"));
    EXPECT_TRUE(res.etiquetas.contains("Executando atualização   1  de  1    restando: 0"));
    EXPECT_EQ(res.etiquetas.last(), QString("Scripts executados, carregando o sistema..."));
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_TRUE(r.lastText().endsWith("Serão afetados '1 arquivos.'"));
    EXPECT_EQ(r.messages()[0].tipo, QChar('I'));
    DataSet v = testkit::db().select("select * from versao");
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(v.field(0, "versao").asString(), VersaoExecutavel());
    EXPECT_FALSE(QFile::exists(script()));
}

TEST_F(AtualizarBancoTest, OlderScriptIsDeletedWithoutRunning)
{
    // The last update is now and the script is two days old, so it counts as already applied: it
    // is removed without a message and its table is never created.
    testkit::db().exec("insert into versao (versao, dataatualizacao, ipatualizacao) values ('1.0.0.01', now(), '')");
    escrever({"create table tolv.h1_alvo (x int primary key)"}, QDateTime::currentDateTime().addDays(-2));
    testkit::Responder r;
    const ResultadoAtualizacao res = rodar();
    EXPECT_FALSE(res.scriptExecutado);
    EXPECT_FALSE(QFile::exists(script()));
    EXPECT_EQ(testkit::db()
                  .scalar("select count(*) from information_schema.tables where table_schema=database() "
                          "and table_name='h1_alvo'")
                  .toInt(),
              0);
    EXPECT_TRUE(r.messages().empty());
}

TEST_F(AtualizarBancoTest, ScriptOfTheSameSecondAsTheLastUpdateRuns)
{
    // Milliseconds are cut off so that the recorded date and the file's time are the same instant.
    // Equal times must lead to a run, otherwise a script delivered within the second of the last
    // update would be lost.
    const QDateTime agora = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    testkit::db().exec("insert into versao (versao, dataatualizacao, ipatualizacao) values ('1.0.0.01', :d, '')",
                       {{"d", agora}});
    escrever({"create table if not exists tolv.h1_alvo (id int auto_increment primary key, x int, t varchar(80))"}, agora);
    testkit::Responder r;
    EXPECT_TRUE(rodar().scriptExecutado);
    EXPECT_EQ(testkit::db().scalar("select count(*) from versao").toInt(), 2);
}

TEST_F(AtualizarBancoTest, FailedStatementIsReportedAndTheScriptKept)
{
    testkit::db().exec("insert into modistru (data, versao, commando) values (now(), '1.0.0.01', 'isto nao e sql')");
    escrever({"create table if not exists tolv.h1_alvo (id int auto_increment primary key, x int, t varchar(80))",
              "insert into tabela_que_nao_existe values (1)", "insert into tolv.h1_alvo (x) values (3)"},
             QDateTime::currentDateTime());
    // This file remembers failures the operator has taken note of; one left behind would silence
    // the messages expected here.
    QFile::remove(paths::home() + "/modistru.ciente");
    testkit::Responder r;
    r.setDefaultAnswer(false);
    const ResultadoAtualizacao res = rodar();
    EXPECT_EQ(res.linhasExecutadas, 2); // the later lines still ran
    EXPECT_EQ(linhasAlvo("x=3"), 1);
    ASSERT_EQ(res.falhas.size(), 2);
    EXPECT_TRUE(res.falhas[0].startsWith("linha 2: "));
    EXPECT_TRUE(res.falhas[1].startsWith("modistru "));
    // The messages are the notice of the update, the error with the failures and the question
    // whether to stop showing them, which is answered no.
    ASSERT_EQ(r.messages().size(), 3u);
    EXPECT_EQ(r.messages()[1].tipo, QChar('E'));
    EXPECT_TRUE(r.messages()[1].texto.startsWith("A atualização do banco de dados não foi concluída."));
    EXPECT_EQ(r.lastText(), QString("Deixar de mostrar estas falhas até que o arquivo modistru.sql seja alterado ?"));
    EXPECT_FALSE(res.registrado);
    EXPECT_EQ(testkit::db().scalar("select count(*) from versao").toInt(), 0);
    EXPECT_TRUE(QFile::exists(script()));

    // Not taken note of: shown again at the next start; taken note of: the same failures stay quiet, yet
    // the run is still not recorded and the script stays.
    r.setDefaultAnswer(true);
    // The earlier no makes the failures appear again; this time the question is answered yes,
    // which is what quiets the next run.
    EXPECT_TRUE(rodar().falhasMostradas);
    const int antes = int(r.messages().size());
    const ResultadoAtualizacao quieta = rodar();
    EXPECT_FALSE(quieta.falhasMostradas);
    EXPECT_EQ(quieta.falhas.size(), 2);
    // Only messages from after the quiet run began are examined, since the earlier ones do include
    // errors.
    for (size_t i = size_t(antes); i < r.messages().size(); ++i)
        EXPECT_NE(r.messages()[i].tipo, QChar('E')) << r.messages()[i].texto.toStdString();
    EXPECT_EQ(testkit::db().scalar("select count(*) from versao").toInt(), 0);
    EXPECT_TRUE(QFile::exists(script()));
    // A changed script is reported again.
    escrever({"insert into tabela_que_nao_existe values (2)"}, QDateTime::currentDateTime());
    EXPECT_TRUE(rodar().falhasMostradas);
    // Removes the note taken by this test, so that a later run starts without remembered failures.
    QFile::remove(paths::home() + "/modistru.ciente");
}

TEST(Versao, VersionTextKeepsTheLastDigitAndTwoBuildDigits)
{
    // Minor and release keep their last digit, so 13 becomes 3. The build is padded or cut to two
    // digits: 5 gives 05 and 123 gives 23. Different versions can therefore share one text.
    EXPECT_EQ(formatarVersao({1, 0, 2, 5}), QString("1.0.2.05"));
    EXPECT_EQ(formatarVersao({2, 13, 0, 57}), QString("2.3.0.57"));
    EXPECT_EQ(formatarVersao({2, 1, 3, 45}), QString("2.1.3.45"));
    EXPECT_EQ(formatarVersao({2, 1, 3, 123}), QString("2.1.3.23"));
}

TEST(Versao, TheProgramsVersionIsTheBuildsProjectVersion)
{
    const QStringList partes = QString::fromLatin1(TOLV_VERSAO_PROJETO).split('.');
    // All four parts are read by index below, so a project version with fewer or more has to stop
    // the test here.
    ASSERT_EQ(partes.size(), 4);
    const VersaoPrograma v = versaoDoPrograma();
    EXPECT_EQ((QList<int>{v.major, v.minor, v.release, v.build}),
              (QList<int>{partes[0].toInt(), partes[1].toInt(), partes[2].toInt(), partes[3].toInt()}));
    EXPECT_EQ(VersaoExecutavel(), formatarVersao(v));
}
