// A return used as payment: read by number only while closed and unused, valued by its items; the
// message when the typed amount differs; the workstation's "DV" line.

#include "pos/CreditoDevolucao.h"

#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Checks reading a return's value, wording a mismatch and writing the payment line, using the test
// database. Before each test the fixture empties both tables and inserts returns 5, 6 and 7, so no
// test depends on rows another one left. The reading test works on those returns, while the
// writing test uses only the session and the emptied caixas.
class CreditoDevolucaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::clearTables({"devolucao", "caixas"});
        // Return 5 has two items that repeat the same 18.5; 6 is already finalizada and 7 is not
        // encerrado, though both have an item priced at 30.
        testkit::db().exec(QStringLiteral(
            "insert into devolucao (numero, codigofilial, codigo, quantidade, preco, custo, encerrado, finalizada,"
            " classe, documento, abatimentofechamento) values"
            " (5, '00001', 'A1', 2, 10.005, 4, 'S', 'N', 'C1', 31, 18.5), (5, '00001', 'B2', 1, 10, 3, 'S', 'N',"
            " 'C1', 31, 18.5), (6, '00001', 'A1', 1, 30, 4, 'S', 'S', '', 0, 0),"
            " (7, '00001', 'A1', 1, 30, 4, 'N', 'N', '', 0, 0)"));
    }
    Sessao sessao{QStringLiteral("00001"), QStringLiteral("ANA"), QStringLiteral("10.0.0.5")};
};

TEST_F(CreditoDevolucaoTest, OnlyAClosedUnusedReturnHasAValue)
{
    const pos::CreditoDevolucao d = pos::lerCreditoDevolucao(testkit::db(), QStringLiteral("5"));
    // 2 x 10.005 + 1 x 10 = 30.01, so the half cent must survive until the quantity is multiplied.
    EXPECT_EQ(d.valor.format(u"##0.00"), QStringLiteral("30.01"));
    // 2 x 4 + 1 x 3 = 11.00.
    EXPECT_EQ(d.custo.format(u"##0.00"), QStringLiteral("11.00"));
    // Taken once although both rows carry it; summing them would give 37.00.
    EXPECT_EQ(d.liquido.format(u"##0.00"), QStringLiteral("18.50"));
    EXPECT_EQ(d.classe, QStringLiteral("C1"));
    EXPECT_TRUE(d.doDocumento);
    // Used, never closed, unknown, or a typed text that is no number: nothing to pay with.
    for (const char* n : {"6", "7", "99", "5' or '1'='1"})
        EXPECT_EQ(pos::lerCreditoDevolucao(testkit::db(), QString::fromLatin1(n)).valor, Currency()) << n;
}

TEST_F(CreditoDevolucaoTest, DifferenceMessageShowsBothValues)
{
    // The return's own value goes first, the typed amount second.
    EXPECT_EQ(pos::mensagemValorDevolucao(Currency::fromString(QStringLiteral("30")),
                                          Currency::fromString(QStringLiteral("25"))),
              QStringLiteral("Valor diferente dos produtos da devolução, por favor verifique !\r\n\r\n"
                             "Valor correto para Devolução : R$30.00\r\nValor informado: R$25.00"));
}

TEST_F(CreditoDevolucaoTest, TheReturnLineReplacesTheEarlierOne)
{
    Connection& c = testkit::db();
    pos::gravarCreditoDevolucao(c, sessao, Currency::fromString(QStringLiteral("10")));
    pos::gravarCreditoDevolucao(c, sessao, Currency::fromString(QStringLiteral("30")));
    // The select has no filter, so a surviving 10.00 line would show up as a second row.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select enderecoIP, tipopagamento, valor, encargos, vrdesconto,"
                                                " operador, data=current_date() from caixas")),
              QStringList{QStringLiteral("10.0.0.5 DV 30.00 0.00 0.00 ANA 1")});
}

} // namespace
