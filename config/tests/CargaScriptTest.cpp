/*
 * Checks the loading of SQL scripts into the fiscal tables, from the verdict on a single line,
 * through carregarScript, up to the IBPT screen worked by its button. The fixture gives each test
 * empty tables, one operator row in senhas and a temporary installation folder with an empty sql
 * folder. A test writes a script there, copies the sample, or leaves the file out to provoke the
 * error, and then compares the reported counts with the rows in the table. The foreign statements
 * aim at senhas, so its single row shows whether one of them ran.
 */
#include "config/CargaScript.h"
#include "config/screens/T_frmPreencheTabelaNCMIBPT.h"
#include "config/tests/FiscaisTestBase.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QLabel>

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CargaScriptTest : public configtest::FiscaisTest {};

TEST_F(CargaScriptTest, OnlyInsertsOfLiteralsIntoTheTableRun)
{
    struct Caso {
        const char* linha;
        bool roda;
    };
    // The accepted lines vary the case and quoting of the table name, and use doubled and
    // backslash-escaped quotes, NULL and a signed number with exponent. Each refused line breaks
    // one rule: another table, another kind of statement, a second statement after the semicolon,
    // a SELECT as source, a function call, an update clause, a schema before the table name, or a
    // string left open.
    const Caso casos[] = {
        {"INSERT INTO tabelancm (CodigoNcm, DescricaoNcm) VALUES ('61091000', 'Camisetas');", true},
        {"insert into `tabelancm` values (1,'01','A''B'),(2,\"02\",NULL)", true},
        {"REPLACE INTO TabelaNcm (CodigoNcm) VALUES ('1\\'2')", true},
        {"INSERT IGNORE INTO tabelancm (CodigoNcm) VALUES (-1.5e3);", true},
        {"INSERT INTO senhas (operador) VALUES ('X');", false},
        {"DELETE FROM tabelancm;", false},
        {"INSERT INTO tabelancm (CodigoNcm) VALUES ('1'); DROP TABLE senhas;", false},
        {"INSERT INTO tabelancm (CodigoNcm) SELECT operador FROM senhas", false},
        {"INSERT INTO tabelancm (CodigoNcm) VALUES (now())", false},
        {"INSERT INTO tabelancm (CodigoNcm) VALUES ('1') ON DUPLICATE KEY UPDATE CodigoNcm = 'x'", false},
        {"INSERT INTO testdb.tabelancm (CodigoNcm) VALUES ('1')", false},
        {"INSERT INTO tabelancm (CodigoNcm) VALUES ('aberto)", false},
    };
    // The table name is passed in lower case, so the accepted "TabelaNcm" line also requires a
    // comparison that ignores case.
    for (const Caso& c : casos)
        EXPECT_EQ(config::linhaGravaTabela(QString::fromUtf8(c.linha), QStringLiteral("tabelancm")), c.roda) << c.linha;
}

// A fixture script with accents, a line the server refuses and foreign statements: the good lines are
// written, the others counted, and the end says so.
TEST_F(CargaScriptTest, FailedAndForeignLinesAreCountedAndTheRestLoaded)
{
    // Of the six lines the first and last are good, the second is empty, the third names a column
    // the table lacks, the fourth deletes from senhas and the fifth hides a DROP behind a valid
    // insert.
    escreverScript(QStringLiteral("tabela_ncm.sql"),
                   {QStringLiteral("INSERT INTO tabelancm (CodigoNcm, DescricaoNcm) VALUES ('61091000', "
                                   "'Camisetas de malha de algodão');"),
                    QString(), QStringLiteral("INSERT INTO tabelancm (CodigoNcm, Nada) VALUES ('1', '2');"),
                    QStringLiteral("DELETE FROM senhas;"),
                    QStringLiteral("INSERT INTO tabelancm (CodigoNcm) VALUES ('1'); DROP TABLE senhas;"),
                    QStringLiteral("INSERT INTO tabelancm (CodigoNcm, DescricaoNcm) VALUES ('22030000', "
                                   "'Cervejas de malte – não alcoólicas');")});
    std::vector<int> progresso;
    config::ResultadoCarga r = config::carregarScript(testkit::db(), config::scriptNcm(),
                                                      config::caminhoScript(QStringLiteral("tabela_ncm.sql")),
                                                      [&](int n) { progresso.push_back(n); });
    EXPECT_EQ(r.gravadas, 2);
    EXPECT_EQ(r.falhas, 1);
    EXPECT_EQ(r.recusadas, 2);
    // Progress counts lines read, the empty one included: 2 written + 1 failed + 2 refused make 5,
    // yet the last report is 6.
    EXPECT_EQ(progresso.back(), 6);
    // Only the start is compared, because the server's own error text follows it.
    EXPECT_TRUE(r.mensagem().startsWith(QStringLiteral("Carga concluída: 2 linha(s) gravada(s), 1 linha(s) com erro e "
                                                       "2 linha(s) recusada(s) (não gravam esta tabela).\rPrimeiro "
                                                       "erro: ")))
        << r.mensagem().toStdString();
    // Ordering by code puts 22030000 before 61091000, the reverse of the script's order. The
    // accents and the dash check that the Windows-1252 file is decoded properly on its way to the
    // table.
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select DescricaoNcm from tabelancm order by CodigoNcm")),
              (QStringList{QStringLiteral("Cervejas de malte – não alcoólicas"),
                           QStringLiteral("Camisetas de malha de algodão")}));
    // The row is the operator set up by the fixture; it would be gone had the DELETE or the DROP
    // run.
    EXPECT_EQ(contar(QStringLiteral("senhas")), 1);

    // A clean script says nothing at the end.
    testkit::clearTables({"tabelancm"});
    // Replaces the six-line script under the same name. The table was emptied just before, so the
    // count at the end covers this load alone.
    copiarAmostra(QStringLiteral("tabela_ncm.sql"));
    r = config::carregarScript(testkit::db(), config::scriptNcm(), script(QStringLiteral("tabela_ncm.sql")));
    EXPECT_EQ(r.falhas + r.recusadas, 0);
    EXPECT_EQ(r.mensagem(), QString());
    EXPECT_EQ(contar(QStringLiteral("tabelancm")), r.gravadas);
}

TEST_F(CargaScriptTest, AMissingFileChangesNothing)
{
    // One existing row makes a premature clearing visible: the final count would be 0 if the table
    // were emptied before the file was found missing.
    testkit::db().exec(QStringLiteral("insert into tabelaibpt (codigo, descricao) values ('61091000', 'Camisetas')"));
    try {
        config::carregarScript(testkit::db(), config::scriptIbpt(), script(QStringLiteral("tabelaibpt_dados.sql")), {},
                               true);
        // FAIL leaves the test at once, so the count below is reached only after the expected
        // error.
        FAIL() << "no error";
    } catch (const config::ErroScript& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("tabelaibpt_dados.sql"))) << e.texto().toStdString();
    }
    EXPECT_EQ(contar(QStringLiteral("tabelaibpt")), 1);
}

// The IBPT fill by its buttons: a missing script keeps the old rows and shows no success; the sample
// refilled twice leaves one copy.
TEST_F(CargaScriptTest, IbptRefillKeepsOldRowsOnFailureAndLeavesOneCopy)
{
    // The old row has a code that the sample also contains, under another description, so the last
    // checks can tell a replaced row from a kept one.
    testkit::db().exec(QStringLiteral("insert into tabelaibpt (codigo, descricao) values ('61091000', 'Antiga')"));
    {
        // Each block has its own Responder and screen, so the recorded messages start from none at
        // every step.
        testkit::Responder r;
        T_frmPreencheTabelaNCMIBPT f;
        testkit::mostrar(f);
        EXPECT_TRUE(f.lblPreenchida->isVisible());
        testkit::clicar(f, QStringLiteral("Iniciar"));
        // Fatal on mismatch, because both entries are indexed below: first the question, then the
        // error that takes the place of the success message.
        ASSERT_EQ(r.texts().size(), 2);
        EXPECT_EQ(r.texts()[0], QStringLiteral("Esse procedimento irá demorar alguns minutos, iniciar agora?"));
        EXPECT_TRUE(r.texts()[1].startsWith(QStringLiteral("Não foi possível abrir o arquivo ")))
            << r.lastText().toStdString();
        EXPECT_EQ(contar(QStringLiteral("tabelaibpt")), 1);
    }
    {
        // Answering no leaves the table as it was.
        testkit::Responder r;
        // The answer has to be set before the click, since the question is asked while the click
        // is being handled. The script is still missing here, so going on despite the "no" would
        // add a second text.
        r.answer(false);
        T_frmPreencheTabelaNCMIBPT f;
        testkit::mostrar(f);
        testkit::clicar(f, QStringLiteral("Iniciar"));
        EXPECT_EQ(r.texts().size(), 1);
    }
    copiarAmostra(QStringLiteral("tabelaibpt_dados.sql"));
    // The second round meets a filled table; without clearing, it would double the rows.
    for (int vez = 0; vez < 2; ++vez) {
        testkit::Responder r;
        T_frmPreencheTabelaNCMIBPT f;
        testkit::mostrar(f);
        testkit::clicar(f, QStringLiteral("Iniciar"));
        EXPECT_EQ(r.lastText(), QStringLiteral("Tabela preenchida com sucesso!"));
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    const int linhas = testkit::linhas(testkit::db(), QStringLiteral("select codigo from tabelaibpt")).size();
    EXPECT_GT(linhas, 30);
    // Total and distinct codes agree only if no code occurs twice: 40 codes loaded twice would
    // give 80 rows against 40 distinct.
    EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select distinct codigo from tabelaibpt")).size(), linhas);
    EXPECT_EQ(
        testkit::db().scalar(QStringLiteral("select count(*) from tabelaibpt where descricao = 'Antiga'")).toInt(), 0);
    EXPECT_EQ(
        testkit::db().scalar(QStringLiteral("select descricao from tabelaibpt where codigo = '61091000'")).toString(),
        QStringLiteral("Camisetas de malha de algodão"));
}

} // namespace
