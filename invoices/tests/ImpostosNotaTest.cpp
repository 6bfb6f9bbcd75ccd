// The invoice's tax computations over worked cases: the ICMS of an item by its situation code, with the
// item discount in the base or not and base reductions of 0 and 100 %, the ICMS-ST share of each item
// never below zero, PIS and COFINS by the CFOP lists, the Simples Nacional codes of a queued NF-e, and
// the apportionment of the invoice's amounts over its items.

#include "invoices/ImpostosNota.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace impostos_nota_test {

using namespace notas;

// Takes text so that a case writes its amount as a plain decimal and no floating-point literal
// comes into the comparison.
Currency m(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// Total and rates come as text, and what a case leaves out counts as 0. The discount share is
// last, so a case that sets it must spell out the margin and both reductions before it.
ItemImposto item(const char* cst, const char* total, const char* icms, const char* icmsst = "0", const char* mva = "0",
                 const char* redBC = "0", const char* redST = "0", const char* ratdesc = "0")
{
    ItemImposto i;
    i.tributacao = QString::fromLatin1(cst);
    i.total = m(total);
    i.icms = m(icms);
    i.icmsst = m(icmsst);
    i.mvast = m(mva);
    i.percentualRedBaseCalcICMS = m(redBC);
    i.percentualRedBaseCalcICMSST = m(redST);
    i.ratdesc = m(ratdesc);
    return i;
}

// Positions count from 1, and a value that is not in the list gives -1, not 0.
TEST(ImpostosNotaTest, StrIndexSemDistinguirMaiusculas)
{
    // The result is 2 because "B" matches first; a search that minded the case would go on to the
    // "b" in third place and give 3.
    EXPECT_EQ(StrIndex("b", {"A", "B", "b"}), 2);
    EXPECT_EQ(StrIndex("40", {"04", "06", "40", "60"}), 3);
    EXPECT_EQ(StrIndex("41", {"04", "06", "40", "60"}), -1);
}

// Each case starts from an empty state, so the running totals and the single item's bases can be
// checked against the same small numbers.
TEST(ImpostosNotaTest, IcmsDeUmItemPorSituacao)
{
    struct Caso {
        const char* nome;
        ItemImposto item;
        bool descontoNaBase;
        const char *base, *icms, *bcICMS, *baseST, *st, *bcST;
    };
    // ST is the raised base times its rate, less the item's own ICMS. Code 10 with margin 40: 100
    // becomes 140, 18 % of it is 25.2, less 18 leaves 7.2. At a rate of 10 it would be 10 - 18, so
    // the ST is 0 while its base stays 100. Code 70 with margin 50 and reduction 30: 150 falls to
    // 105, 18 % is 18.9, less 12 leaves 6.9. A discount of 10 taken into the base gives 90 and
    // ICMS 9.
    const Caso casos[] = {
        {"00", item("00", "100", "18"), false, "100", "18", "100", "0", "0", "0"},
        {"04 isento", item("04", "100", "18"), false, "0", "0", "0", "0", "0", "0"},
        {"40 isento", item("40", "100", "18"), false, "0", "0", "0", "0", "0", "0"},
        {"60 isento", item("60", "100", "18", "18"), false, "0", "0", "0", "0", "0", "0"},
        {"10 com margem", item("10", "100", "18", "18", "40"), false, "100", "18", "100", "140", "7.2", "140"},
        {"10 com ICMS próprio maior", item("10", "100", "18", "10"), false, "100", "18", "100", "100", "0", "100"},
        {"20 redução 0 %", item("20", "100", "12"), false, "100", "12", "100", "0", "0", "0"},
        {"20 redução 100 %", item("20", "100", "12", "0", "0", "100"), false, "0", "0", "0", "0", "0", "0"},
        {"70 redução ST 30 %", item("70", "100", "12", "18", "50", "0", "30"), false, "100", "12", "100", "105", "6.9",
         "105"},
        {"90", item("90", "100", "7"), false, "100", "7", "100", "0", "0", "0"},
        {"desconto na base (BCICMSProduto N)", item("00", "100", "10", "0", "0", "0", "0", "10"), true, "90", "9", "90",
         "0", "0", "0"},
        {"desconto fora da base", item("00", "100", "10", "0", "0", "0", "0", "10"), false, "100", "10", "100", "0",
         "0", "0"},
        {"ST sem código 10 ou 70", item("00", "100", "12", "18"), false, "100", "12", "100", "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        EstadoImpostos e;
        // With "3" as the last argument the flag SimplesComST stays false even for code 10; the
        // next test passes "1" and sees it set.
        CstIcmsItem(e, c.item, c.descontoNaBase, "3");
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(e.totalBCICMS, m(c.base));
        EXPECT_EQ(e.TotalICMS, m(c.icms));
        EXPECT_EQ(e.bcICMS, m(c.bcICMS));
        EXPECT_EQ(e.totalBCICMSST, m(c.baseST));
        EXPECT_EQ(e.totalICMSST, m(c.st));
        EXPECT_EQ(e.bcICMSST, m(c.bcST));
        EXPECT_FALSE(e.SimplesComST);
    }
}

TEST(ImpostosNotaTest, ParteDeSTDeCadaItemNuncaAbaixoDeZero)
{
    // The second item's own ICMS exceeds its ST: it adds nothing and takes nothing from the first.
    EstadoImpostos e;
    // Both calls share one state, since the point is how the second item adds to the totals of the
    // first.
    CstIcmsItem(e, item("10", "100", "18", "18", "40"), false, "1");
    CstIcmsItem(e, item("10", "100", "18", "10"), false, "1");
    // The first item gives 7.2 and the second 10 - 18 = -8. Limiting the sum instead of each item
    // would give 0 here.
    EXPECT_EQ(e.totalICMSST, m("7.2"));
    EXPECT_EQ(e.TotalICMS, m("36"));
    // The second item still adds its base although its ST is zero: 140 + 100 = 240.
    EXPECT_EQ(e.bcICMSST, m("240"));
    EXPECT_TRUE(e.SimplesComST);
    // Code 70 leaves the flag as it was.
    EstadoImpostos f;
    // This item does have ST, 150 x 18 % - 12 = 15, so the flag stays false because of the code
    // and not for want of an amount.
    CstIcmsItem(f, item("70", "100", "12", "18", "50"), false, "1");
    EXPECT_FALSE(f.SimplesComST);
}

TEST(ImpostosNotaTest, PisCofinsPelasListasDeCfop)
{
    struct Caso {
        const char* cfop;
        const char *cstPis, *cstCofins;
        const char *pPis, *vPis, *pCofins, *vCofins, *cstPisFinal, *cstCofinsFinal, *base;
    };
    // Three outcomes. A listed CFOP with code 01 takes the item's rates, so 100 gives 1.65 and
    // 7.6. Codes 06 and 04 zero the rates and amounts but keep code and base. A CFOP outside the
    // lists gets code 49 and loses its base too. The last row shows that the CFOP is compared as
    // it stands: a trailing blank is enough to miss the list.
    const Caso casos[] = {
        {"5.102", "01", "01", "1.65", "1.65", "7.6", "7.6", "01", "01", "100"},
        {"5.927", "01", "01", "1.65", "1.65", "7.6", "7.6", "01", "01", "100"},
        {"6.404", "01", "01", "1.65", "1.65", "7.6", "7.6", "01", "01", "100"},
        {"5.102", "06", "04", "0", "0", "0", "0", "06", "04", "100"},
        {"5.949", "01", "01", "0", "0", "0", "0", "49", "49", "0"},
        {"5.102 ", "01", "01", "0", "0", "0", "0", "49", "49", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cfop);
        EstadoImpostos e;
        ItemImposto i;
        i.pis = m("1.65");
        i.cofins = m("7.6");
        // Base and codes are input and output at once: they must be filled before the call, which
        // may replace them.
        e.vbcPIS = e.vbcCOFINS = m("100");
        e.cstPIS = c.cstPis;
        e.cstCOFINS = c.cstCofins;
        CstPisCofinsIsento(e, i, c.cfop);
        EXPECT_EQ(e.pPIS, m(c.pPis));
        EXPECT_EQ(e.vPIS, m(c.vPis));
        EXPECT_EQ(e.pCOFINS, m(c.pCofins));
        EXPECT_EQ(e.vCOFINS, m(c.vCofins));
        EXPECT_EQ(e.cstPIS, c.cstPisFinal);
        EXPECT_EQ(e.cstCOFINS, c.cstCofinsFinal);
        EXPECT_EQ(e.vbcPIS, m(c.base));
        // The state is new for each case, so the totals equal the one item's amounts.
        EXPECT_EQ(e.totalPIS, m(c.vPis));
        EXPECT_EQ(e.totalCOFINS, m(c.vCofins));
    }
}

class ImpostosNotaBancoTest : public ::testing::Test {
protected:
    void SetUp() override { testkit::clearTables({"vendas", "cbd001deticmsnormalst"}); }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
};

// The codes are rewritten in place, so the test checks both the rows that must change and the
// neighbours that must not.
TEST_F(ImpostosNotaBancoTest, CsosnSoDaNotaDaFilialSerieENumero)
{
    const char* csts[] = {"0", "10", "20", "30", "40", "41", "50", "51", "60", "70", "80", "90", "101", "500"};
    // Items are numbered in the order of the list, so reading them back by CbdnItem lines each
    // result up with its source code.
    int n = 1;
    for (const char* cst : csts)
        c.exec("insert into cbd001deticmsnormalst (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdCST, "
               "CbdCodigoFilial) values ('00001', '1', 5, :i, :c, '00001')",
               {{"i", n++}, {"c", cst}});
    // Another number, another series and another branch keep their codes.
    c.exec("insert into cbd001deticmsnormalst (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdCST, "
           "CbdCodigoFilial) values ('00001', '1', 6, 1, 0, '00001'), ('00001', '2', 5, 1, 0, '00001'), "
           "('00002', '1', 5, 1, 0, '00002')");
    // The series is given as "001" and still meets the rows stored with '1', so it is matched by
    // its number and not by its text.
    AjustaCsosnNFe(c, "001", "5", "00001");
    // Read beside the list above: 0, 20, 40 and 41 become 102; 10, 30 and 70 become 202; 50 and 51
    // become 400; 60 becomes 500; 80 and 90 become 900. The codes 101 and 500 stay as they are.
    EXPECT_EQ(linhas("select CbdCST from cbd001deticmsnormalst where CbdNtfNumero=5 and CbdNtfSerie='1' and "
                     "CbdCodigoFilial='00001' order by CbdnItem"),
              (QStringList{"102", "202", "102", "202", "102", "102", "400", "400", "500", "202", "900", "900", "101",
                           "500"}));
    // Each of the three differs from the target in just one of number, series and branch, so
    // dropping any one condition from the update would change a row here.
    EXPECT_EQ(linhas("select CbdCST from cbd001deticmsnormalst where not (CbdNtfNumero=5 and CbdNtfSerie='1' and "
                     "CbdCodigoFilial='00001')"),
              (QStringList{"0", "0", "0"}));
    // A series that is not a number ends in a database error instead of passing quietly with no
    // row changed.
    EXPECT_THROW(AjustaCsosnNFe(c, "A", "5", "00001"), DbError);
}

// Shares are rounded to cents, so they may miss the amount; the last item takes up the difference
// and the sum comes out exact.
TEST_F(ImpostosNotaBancoTest, RateioSomaOValorComOResto)
{
    struct Caso {
        const char* nome;
        std::vector<const char*> totais;
        // In order: the invoice's gross, then the discount, freight, insurance and other expenses
        // to spread.
        Rateio r;
        QStringList esperado; // ratdesc ratfrete ratseguro ratdespesas per item
    };
    // Discount 10 over three items of 10: each gets 10 x 10 / 30 = 3.33, together 9.99, and the
    // last one takes the missing 0.01. Insurance 10 over items of 10 and 20 gives 3.33 and 6.67. A
    // difference below zero is taken off in the same way, so the single item ends at exactly
    // 66666.67. With a gross of 0 there is no weight to divide by and the shares stay 0.
    const Caso casos[] = {
        {"três de 10,00 com desconto de 10,00",
         {"10", "10", "10"},
         {m("30"), m("10"), m("0"), m("0"), m("0")},
         {"3.3300 0.0000 0.0000 0.0000", "3.3300 0.0000 0.0000 0.0000", "3.3400 0.0000 0.0000 0.0000"}},
        {"resto negativo",
         {"100000"},
         {m("100000"), m("66666.67"), m("0"), m("0"), m("0")},
         {"66666.6700 0.0000 0.0000 0.0000"}},
        {"frete, seguro e despesas pelo peso",
         {"10", "20"},
         {m("30"), m("0"), m("30"), m("10"), m("1")},
         {"0.0000 10.0000 3.3300 0.3300", "0.0000 20.0000 6.6700 0.6700"}},
        {"bruto zero",
         {"0", "0"},
         {m("0"), m("5"), m("5"), m("0"), m("0")},
         {"0.0000 0.0000 0.0000 0.0000", "0.0000 0.0000 0.0000 0.0000"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Rows of the previous case would take part in the apportionment and could become the last
        // item.
        c.exec("delete from vendas");
        for (const char* t : k.totais)
            c.exec("insert into vendas (id, codigo, quantidade, preco, total) values ('EST1', '1', 1, :t, :t)",
                   {{"t", t}});
        // Inserted after the items of EST1 and with a total of its own, so it would take the
        // remainder if the last row were picked without regard to the workstation.
        c.exec("insert into vendas (id, codigo, quantidade, preco, total) values ('EST2', '1', 1, 10, 10)");
        RatearValores(c, "EST1", k.r);
        EXPECT_EQ(linhas("select ratdesc, ratfrete, ratseguro, ratdespesas from vendas where id='EST1' order by inc"),
                  k.esperado);
        EXPECT_EQ(linhas("select ratdesc, ratfrete from vendas where id='EST2'"), QStringList{"0.0000 0.0000"});
    }
}

} // namespace impostos_nota_test
