// The calculated tax fields of an item row over worked cases (rounding to four decimals halves to even,
// empty where the rules leave a value out), and the invoice's tax summary under the regimes.

#include "invoices/TributosItem.h"
#include "invoices/TributosNota.h"

#include <gtest/gtest.h>

namespace tributos_item_test {

using namespace notas;

// Checks the tax arithmetic at two levels: single item rows, then whole invoices. The row cases
// fill a LinhaTributavel, pass it to calcularTributosItem and compare the results as text, which
// keeps an empty value apart from a zero. The invoice cases build a DataSet, let
// comTributosCalculados add the calculated columns, and hand it to calcularResumoTributos with the
// invoice's charges. Amounts are written as text and converted to Currency, so no binary floating
// point enters the expected values.
Currency m(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

// Four decimals are printed so that a calculated zero reads "0.0000" and cannot be mistaken for a
// missing value, which reads "vazio".
QString txt(const std::optional<Currency>& v)
{
    return v ? v->toString(4) : QStringLiteral("vazio");
}

// The expected texts follow the order in which the test compares them. They are plain pointers, so
// they must point to literals or other text that outlives the case list.
struct Caso {
    const char* nome;
    LinhaTributavel l;
    const char *vBCICMS, *vICMS, *vIPI, *vPIS, *vCOFINS, *vBCICMSST, *vICMSST;
};

// Sets only what every case needs; the other fields keep their defaults until a case fills them
// in.
LinhaTributavel linha(const char* cst, const char* total, const char* icms)
{
    LinhaTributavel l;
    l.tributacao = QString::fromLatin1(cst);
    l.total = m(total);
    l.icms = m(icms);
    return l;
}

TEST(TributosItemTest, CamposCalculadosDeUmaLinha)
{
    std::vector<Caso> casos;
    casos.push_back({"00 simples", linha("00", "100", "18"), "100.0000", "18.0000", "vazio", "vazio", "vazio", "vazio",
                     "vazio"});
    {
        LinhaTributavel l = linha("00", "100", "18");
        l.ratfrete = m("10");
        l.ratdesc = m("5");
        // Freight and discount change the tax but not the base column: (100 + 10 - 5) × 18 % =
        // 18.9, while vBCICMS stays at 100.
        casos.push_back({"frete e desconto na base", l, "100.0000", "18.9000", "vazio", "vazio", "vazio", "vazio",
                         "vazio"});
    }
    {
        LinhaTributavel l = linha("20", "100", "18");
        l.percentualRedBaseCalcICMS = m("33.33");
        // 100 less 33.33 % is 66.67, and 18 % of that is 12.0006, which needs all four decimals.
        casos.push_back({"20 base reduzida", l, "66.6700", "12.0006", "vazio", "vazio", "vazio", "vazio", "vazio"});
    }
    for (const char* cst : {"10", "110", "210"}) {
        LinhaTributavel l = linha(cst, "100", "18");
        l.aliquotaIPI = m("10");
        l.mvast = m("40");
        l.icmsst = m("18");
        // IPI enters the ST base: (100 + 10) × 1.4 = 154. The ST tax is 154 × 18 % = 27.72 less
        // the own ICMS of 18, giving 9.72.
        casos.push_back({cst, l, "100.0000", "18.0000", "10.0000", "vazio", "vazio", "154.0000", "9.7200"});
    }
    {
        LinhaTributavel l = linha("10", "100", "18");
        l.icmsst = m("10");
        // 100 × 10 % = 10 is less than the own ICMS of 18; the difference stops at zero instead of
        // going negative.
        casos.push_back({"ST abaixo do ICMS próprio", l, "100.0000", "18.0000", "vazio", "vazio", "vazio", "100.0000",
                         "0.0000"});
    }
    {
        LinhaTributavel l = linha("00", "100", "18");
        l.qUnidIPI = m("2");
        // A unit value of zero still counts as given: 2 × 0 = 0 is the result, not the 10 that the
        // rate would produce.
        l.vUnidIPI = m("0");
        l.aliquotaIPI = m("10");
        casos.push_back({"IPI por unidade vence a alíquota", l, "100.0000", "18.0000", "0.0000", "vazio", "vazio",
                         "vazio", "vazio"});
    }
    {
        LinhaTributavel l = linha("00", "100", "18");
        l.qUnidIPI = m("3");
        l.vUnidIPI = m("1.25");
        l.pis = m("1.65");
        l.cofins = m("7.6");
        l.ratdesc = m("10");
        // The discount lowers the ICMS to 90 × 18 % = 16.2, but PIS and COFINS of the row are
        // taken on the full 100. IPI is 3 × 1.25 = 3.75.
        casos.push_back({"PIS e COFINS sobre o total", l, "100.0000", "16.2000", "3.7500", "1.6500", "7.6000", "vazio",
                         "vazio"});
    }
    {
        LinhaTributavel l = linha("70", "100", "18");
        l.ratdesc = m("10");
        l.aliquotaIPI = m("10");
        l.mvast = m("40");
        l.icmsst = m("18");
        l.percentualRedBaseCalcICMS = m("50");
        l.percentualRedBaseCalcICMSST = m("30");
        // ST base 110 × 1.4 = 154, × 0.7 = 107.8; own ICMS on the unreduced base 90 × 18 % = 16.2.
        casos.push_back({"70 com as duas reduções", l, "100.0000", "16.2000", "10.0000", "vazio", "vazio", "107.8000",
                         "3.2040"});
    }
    for (const char* cst : {"110", "220", "310"}) {
        // "110" and "220" follow their situations; "310" (another origin) takes the general steps only.
        LinhaTributavel l = linha(cst, "100", "18");
        // All three rows carry the same reduction and ST values, so the differences come from the
        // code alone. "110" ignores the reduction and gets ST of 140 × 18 % - 18 = 7.2; "220"
        // halves the base and gets no ST.
        l.percentualRedBaseCalcICMS = m("50");
        l.mvast = m("40");
        l.icmsst = m("18");
        const bool st = QString::fromLatin1(cst) == "110";
        const bool red = QString::fromLatin1(cst) == "220";
        casos.push_back({cst, l, red ? "50.0000" : "100.0000", red ? "9.0000" : "18.0000", "vazio", "vazio", "vazio",
                         st ? "140.0000" : "vazio", st ? "7.2000" : "vazio"});
    }
    {
        // Halves go to even: 0.00625 gives 0.0062, 0.01875 gives 0.0188.
        LinhaTributavel p = linha("00", "0.0125", "0");
        p.pis = m("50");
        casos.push_back({"metade para o par abaixo", p, "0.0125", "0.0000", "vazio", "0.0062", "vazio", "vazio",
                         "vazio"});
        LinhaTributavel q = linha("00", "0.0375", "0");
        q.pis = m("50");
        casos.push_back({"metade para o par acima", q, "0.0375", "0.0000", "vazio", "0.0188", "vazio", "vazio",
                         "vazio"});
    }
    for (const Caso& k : casos) {
        // Puts the case name in the failure output, since the comparisons share the same lines for
        // every case.
        SCOPED_TRACE(k.nome);
        const TributosCalculados t = calcularTributosItem(k.l);
        EXPECT_EQ(txt(t.vBCICMS), k.vBCICMS);
        EXPECT_EQ(txt(t.vICMS), k.vICMS);
        EXPECT_EQ(txt(t.vIPI), k.vIPI);
        EXPECT_EQ(txt(t.vPIS), k.vPIS);
        EXPECT_EQ(txt(t.vCOFINS), k.vCOFINS);
        EXPECT_EQ(txt(t.vBCICMSST), k.vBCICMSST);
        EXPECT_EQ(txt(t.vICMSST), k.vICMSST);
    }
}

// Builds the item table from rows of text whose values must follow the order of nomes, as they are
// matched by position. An empty list gives a table with columns and no rows.
DataSet itens(const std::vector<std::vector<const char*>>& linhas)
{
    const QStringList nomes = {"total", "ratdesc", "icms", "tributacao", "aliquotaIPI", "pis", "cofins", "mvast",
                               "icmsst"};
    std::vector<FieldInfo> campos;
    // The tax situation is kept as text so that the leading zero of "00" survives.
    for (const QString& n : nomes)
        campos.push_back({n, n == "tributacao" ? FieldType::String : FieldType::Decimal, 4});
    DataSet d(campos);
    for (const auto& l : linhas) {
        std::vector<QVariant> r;
        for (const char* v : l)
            r.push_back(QString::fromLatin1(v));
        d.appendRow(std::move(r));
    }
    return comTributosCalculados(d);
}

TEST(TributosItemTest, ColunasCalculadasVaziasOndeAsRegrasNaoDaoValor)
{
    const DataSet d = itens({{"100", "0", "18", "00", "0", "0", "0", "0", "0"}});
    EXPECT_EQ(d.field(0, "vICMS").asCurrency(), m("18"));
    // A PIS rate of 0 leaves the column empty, unlike an ICMS rate of 0, which gives 0.0000 in the
    // cases above.
    EXPECT_TRUE(d.field(0, "vPIS").isNull());
    EXPECT_TRUE(d.field(0, "vICMSST").isNull());
    EXPECT_EQ(d.field(0, "total").asCurrency(), m("100"));
}

TEST(TributosItemTest, ResumoPorRegime)
{
    // Two items: one with ST and IPI, one with PIS and COFINS and a discount share.
    const DataSet d = itens({{"100", "0", "18", "10", "10", "0", "0", "40", "18"},
                             {"50", "5", "12", "00", "0", "1.65", "7.6", "0", "0"}});
    struct Caso {
        const char* crt;
        const char *prod, *ipi, *icms, *st, *pis, *cofins, *bcst, *bc, *desp, *desc, *total;
    };
    // ICMS is 18 + 45 × 12 % = 23.4. Here PIS and COFINS use the total less the discount share, so
    // PIS is 45 × 1.65 % = 0.7425. The invoice total is 150 + 10 + 9.72 + 17 - 4 = 182.72, with
    // ICMS, PIS and COFINS not added. Under Simples Nacional the taxes and their bases are 0,
    // leaving 150 + 17 - 4 = 163.
    const Caso casos[] = {
        {"3 - Regime Normal", "150", "10", "23.4", "9.72", "0.7425", "3.42", "154", "150", "17", "4", "182.72"},
        {"1 - Simples Nacional", "150", "0", "0", "0", "0", "0", "0", "0", "17", "4", "163"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.crt);
        // Freight 10, insurance 5 and expenses 2 count once whatever the number of items.
        const ResumoTributos r = calcularResumoTributos(d, k.crt, m("10"), m("5"), m("2"), m("4"));
        EXPECT_EQ(r.ttlNFEProd, m(k.prod));
        EXPECT_EQ(r.ttlNFEIPI, m(k.ipi));
        EXPECT_EQ(r.ttlNFEICMS, m(k.icms));
        EXPECT_EQ(r.ttlNFEICMSST, m(k.st));
        EXPECT_EQ(r.ttlNFEPIS, m(k.pis));
        EXPECT_EQ(r.ttlNFECOFINS, m(k.cofins));
        EXPECT_EQ(r.ttlBCICMSST, m(k.bcst));
        EXPECT_EQ(r.ttlBCICMS, m(k.bc));
        EXPECT_EQ(r.ttlNFEDespesas, m(k.desp));
        // The discount is the 4 passed in for the invoice, not the 5 shared out to the second
        // item.
        EXPECT_EQ(r.ttlNFEDesconto, m(k.desc));
        EXPECT_EQ(r.ttlNFE, m(k.total));
    }
    // Without items the charges and the discount stay 0.
    const ResumoTributos vazio = calcularResumoTributos(itens({}), "3", m("10"), m("5"), m("2"), m("4"));
    EXPECT_EQ(vazio.ttlNFEDespesas, Currency{});
    EXPECT_EQ(vazio.ttlNFE, Currency{});
}

} // namespace tributos_item_test
