// The invoice registers through their rows: series (normalised number, the checks in order, another
// branch's series allowed, a stale last number refused), natures per branch, complementary texts.

#include "invoices/Registros.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace registros_test {

using namespace notas;

// Exercises the register functions directly on the test database, with no window involved, and
// reads the tables back with plain SQL. The tests that store rows check the returned result and
// also the table contents, so a refusal that still wrote something would show. Changes and
// deletions go by the row key, which each test first reads from a query. All of them share one
// connection through c.
class RegistrosTest : public ::testing::Test {
protected:
    // The queries below mostly read whole tables without a filter, so rows left by an earlier test
    // would break the exact lists they expect.
    void SetUp() override { testkit::clearTables({"serienf", "naturezanf", "infocomplementarnf"}); }
    // Each row comes back as its columns joined by a space, such as "00001 007". This member hides
    // the testkit function of the same name, so the call inside must stay qualified.
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
};

// Numbers are padded to three digits and an empty text becomes "001". Text that is not a number
// comes back unchanged, so it is the inclusion that has to refuse it.
TEST_F(RegistrosTest, SerieDigitadaFicaComTresAlgarismos)
{
    struct Caso {
        const char* digitado;
        const char* esperado;
    };
    const Caso casos[] = {{"7", "007"}, {"", "001"}, {"12", "012"}, {"999", "999"}, {"a1", "a1"}};
    for (const auto& k : casos)
        EXPECT_EQ(normalizarSerie(QString::fromUtf8(k.digitado)), QString::fromUtf8(k.esperado)) << k.digitado;
}

TEST_F(RegistrosTest, InclusaoRecusaNaOrdemDasVerificacoes)
{
    // Stored as "001" and "LOJA"; this is the row that the duplicate cases below run into.
    ASSERT_EQ(incluirSerie(c, "00001", {"1", "Loja", 10}), ResultadoSerie::Gravada);
    struct Caso {
        Serie serie;
        ResultadoSerie esperado;
        const char* mensagem;
    };
    // "001" and "1" are both duplicates because the number is normalised before it is compared.
    // The non-numeric result has an empty message.
    const Caso casos[] = {
        {{"0", "X", 0}, ResultadoSerie::ForaDaFaixa, "A série deve ser de 1 a  999!"},
        {{"1000", "X", 0}, ResultadoSerie::ForaDaFaixa, "A série deve ser de 1 a  999!"},
        {{"2", " ", 0}, ResultadoSerie::SemDescricao, "Digite a descrição da série !"},
        {{"001", "OUTRA", 0}, ResultadoSerie::JaCadastrada, "Série já cadastrada!"},
        {{"1", "OUTRA", 0}, ResultadoSerie::JaCadastrada, "Série já cadastrada!"},
        {{"x", "OUTRA", 0}, ResultadoSerie::NaoNumerica, ""},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(incluirSerie(c, "00001", k.serie), k.esperado) << k.serie.serie.toStdString();
        EXPECT_EQ(mensagem(k.esperado), QString::fromUtf8(k.mensagem));
    }
    // Only the first row is left, so none of the refusals wrote anything.
    EXPECT_EQ(linhas("select serie, descricao, sequencial, codigofilial from serienf"),
              QStringList{"001 LOJA 10 00001"});
}

TEST_F(RegistrosTest, OutraFilialPodeTerAMesmaSerieEUmaCorridaDaJaCadastrada)
{
    ASSERT_EQ(incluirSerie(c, "00001", {"7", "MATRIZ", 0}), ResultadoSerie::Gravada);
    // The duplicate check looks at number and branch together, so "007" may exist once in each
    // branch.
    EXPECT_EQ(incluirSerie(c, "00002", {"7", "FILIAL", 0}), ResultadoSerie::Gravada);
    EXPECT_EQ(linhas("select codigofilial, serie from serienf order by codigofilial"),
              (QStringList{"00001 007", "00002 007"}));
    // The unique key answers a duplicate that passed the check on another workstation.
    EXPECT_THROW(c.exec("insert into serienf (serie, codigofilial) values ('007', '00001')"), DbError);
}

// The last two arguments of alterarSerie are the last number as it was read and the number wanted
// now. When they are equal the number is left out of the change; when they differ it is written
// only if the table still holds the one that was read.
TEST_F(RegistrosTest, AlteracaoSoGravaOSequencialMudadoEAindaIgualAoLido)
{
    ASSERT_EQ(incluirSerie(c, "00001", {"1", "LOJA", 10}), ResultadoSerie::Gravada);
    const qint64 inc = c.scalar("select inc from serienf").toLongLong();
    // Another workstation issues an invoice meanwhile.
    c.exec("update serienf set sequencial=sequencial+1");
    // A description change keeps the advanced number.
    EXPECT_EQ(alterarSerie(c, inc, "nova", 10, 10), ResultadoSerie::Gravada);
    // Read 10 and wanted 10, so the stored 11 survives while the description is saved in capitals.
    EXPECT_EQ(linhas("select descricao, sequencial from serienf"), QStringList{"NOVA 11"});
    // A number typed over the stale one is refused, and nothing is written.
    EXPECT_EQ(alterarSerie(c, inc, "OUTRA", 10, 50), ResultadoSerie::SequencialMudou);
    // The refusal covers the whole change: the description "OUTRA" is not saved either.
    EXPECT_EQ(linhas("select descricao, sequencial from serienf"), QStringList{"NOVA 11"});
    EXPECT_FALSE(mensagem(ResultadoSerie::SequencialMudou).isEmpty());
    // Over the current one it is written.
    EXPECT_EQ(alterarSerie(c, inc, "OUTRA", 11, 50), ResultadoSerie::Gravada);
    EXPECT_EQ(linhas("select descricao, sequencial from serienf"), QStringList{"OUTRA 50"});
    excluirSerie(c, inc);
    // With the row gone the result is a missing series, even though the two numbers are equal.
    EXPECT_EQ(alterarSerie(c, inc, "X", 50, 50), ResultadoSerie::SerieAusente);
    EXPECT_TRUE(series(c, "00001").isEmpty());
}

TEST_F(RegistrosTest, NaturezasPorFilial)
{
    incluirNatureza(c, "00001", "VENDA DE SUCATA");
    incluirNatureza(c, "00001", "AMOSTRA GRATIS");
    incluirNatureza(c, "00002", "OUTRA FILIAL");
    const DataSet d = naturezas(c, "00001");
    ASSERT_EQ(d.recordCount(), 2);
    // The list is ordered by name, so the nature included second comes first, and the one of
    // branch 00002 is absent.
    EXPECT_EQ(d.field(0, "naturezaoperacao").asString(), "AMOSTRA GRATIS");
    alterarNatureza(c, d.field(0, "inc").asInteger(), "AMOSTRA");
    excluirNatureza(c, d.field(1, "inc").asInteger());
    EXPECT_EQ(linhas("select naturezaoperacao, codigofilial from naturezanf order by inc"),
              (QStringList{"AMOSTRA 00001", "OUTRA FILIAL 00002"}));
}

TEST_F(RegistrosTest, TextosComplementaresGuardamQuebrasEApostrofos)
{
    // The line break is a carriage return plus line feed, and both characters must come back
    // exactly as given.
    const QString texto = "Linha um d'agua\r\nLinha dois";
    incluirTextoComplementar(c, texto);
    incluirTextoComplementar(c, "SEGUNDO");
    DataSet d = textosComplementares(c);
    ASSERT_EQ(d.recordCount(), 2);
    EXPECT_EQ(d.field(0, "descricao").asString(), texto);
    alterarTextoComplementar(c, d.field(1, "id").asInteger(), "O'Brien");
    excluirTextoComplementar(c, d.field(0, "id").asInteger());
    // The list is queried again because d still holds the rows read before the change and the
    // deletion.
    d = textosComplementares(c);
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(0, "descricao").asString(), "O'Brien");
    // The standard message seeds an empty list only.
    EXPECT_EQ(textosComplementaresOuMensagem(c, "PADRAO").recordCount(), 1);
    c.exec("delete from infocomplementarnf");
    EXPECT_EQ(linhas("select descricao from infocomplementarnf"), QStringList{});
    // The message is stored as a real row and not merely returned, which the query that follows
    // confirms.
    textosComplementaresOuMensagem(c, "PADRAO");
    EXPECT_EQ(linhas("select descricao from infocomplementarnf"), QStringList{"PADRAO"});
}

} // namespace registros_test
