// The item arithmetic on its worked numbers: calculated cost in both regimes, price and margin both ways,
// ICMS-ST, the truncated ICMS value, the average cost of a new item.
#include "purchasing/CustoItem.h"

#include <gtest/gtest.h>

namespace {

using namespace custo_item;

Currency m(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}

QString mostrado(Currency v)
{
    return v.format(u"##0.00");
}

// Cost 10.00 on one unit, IPI 10 %, freight 7 %, product ICMS 17 % against 12 % on the invoice.
Item itemComum()
{
    Item it;
    it.q = m("1");
    it.c = m("10");
    it.i = m("10");
    it.f = m("7");
    it.r = m("12");
    it.cst = QStringLiteral("000");
    return it;
}

TEST(CustoItemTest, NumerosTrabalhados)
{
    Produto p;
    p.icms = m("17");
    const Exato cc = calcularCusto(itemComum(), p, {}, {}).cc;
    EXPECT_EQ(cc.moeda(), m("12.285"));

    struct Caso {
        const char* nome;
        std::optional<Currency> obtido;
        const char* esperado;
    };
    Produto real;
    real.pis = m("1.65");
    real.cofins = m("7.6");
    real.icms = m("17");
    Item lr;
    lr.q = m("1");
    lr.c = m("10");
    lr.r = m("12");
    lr.cst = QStringLiteral("000");
    const auto custoReal = calcularCusto(lr, real, {}, {.empresaLucroReal = true, .calculoLucroReal = true});
    Item st;
    st.T = m("100");
    st.i = m("10");
    st.mva = m("40");
    st.s = m("17");
    st.V = m("12");
    CalculaIcmsST(st);
    Produto medio;
    medio.custo = m("8");
    medio.quantidade = m("10");

    const Caso casos[] = {
        {"margem 25", precoDaMargem(cc, m("25"), false, {}), "15.3562"},
        {"margem por dentro", precoDaMargem(cc, m("25"), true, {}), "16.38"},
        {"financiamento 2%", precoDaMargem(cc, m("25"), false, m("2")), "15.6633"},
        {"lucro real", custoReal.cc.moeda(), "7.875"},
        {"base ST", st.BS, "154"},
        {"valor ST", st.VS, "14.18"},
        {"ICMS truncado", valorIcms(m("123.45"), m("17")), "20.98"},
        {"margem de 15.36", margemDoPreco(cc, m("15.36")), "25.0305"},
        {"margem de 12.00", margemDoPreco(cc, m("12")), "0"},
        {"custo médio", customedioNovo(medio, m("5"), m("10")), "8.6667"},
    };
    for (const Caso& k : casos) {
        ASSERT_TRUE(k.obtido.has_value()) << k.nome;
        EXPECT_EQ(k.obtido->toString(4), m(k.esperado).toString(4)) << k.nome;
    }
    EXPECT_EQ(mostrado(*precoDaMargem(cc, m("25"), false, {})), QStringLiteral("15.36"));
    EXPECT_EQ(mostrado(*precoDaMargem(cc, m("25"), true, {})), QStringLiteral("16.38"));
    EXPECT_EQ(mostrado(*precoDaMargem(cc, m("25"), false, m("2"))), QStringLiteral("15.66"));
    EXPECT_EQ(mostrado(*margemDoPreco(cc, m("15.36"))), QStringLiteral("25.03"));
    EXPECT_TRUE(custoReal.avisoDiferencaIcms) << "produto 17% sobre 12% da nota avisa no Lucro Real";
}

TEST(CustoItemTest, RegimesDescontoESubstituicao)
{
    // The same item of an ordinary company run as Lucro Real: no ICMS difference, and the warning.
    Produto p;
    p.icms = m("17");
    const auto lr = calcularCusto(itemComum(), p, {}, {.empresaLucroReal = true});
    EXPECT_TRUE(lr.avisoDiferencaIcms);
    EXPECT_EQ(lr.cc.moeda(), m("11.70"));

    // Lucro Real under CST 010: only the entry PIS/COFINS are credited, the ST per unit is added.
    Produto real;
    real.pisentrada = m("1.65");
    real.cofinsentrada = m("7.6");
    Item it;
    it.q = m("10");
    it.c = m("10");
    it.VS = m("14.18");
    it.cst = QStringLiteral("010");
    EXPECT_EQ(calcularCusto(it, real, {}, {.calculoLucroReal = true}).cc.moeda(), m("10.493"));

    // A product rate below the invoice's: the difference keeps its sign and lowers the cost.
    Produto baixo;
    baixo.icms = m("7");
    Item caro;
    caro.q = m("10");
    caro.c = m("6.50");
    caro.r = m("17");
    caro.cst = QStringLiteral("000");
    EXPECT_EQ(calcularCusto(caro, baixo, {}, {}).cc.moeda(), m("5.85"));

    // Without the header discount share, the item's own discount per unit comes off the cost.
    Item d;
    d.q = m("10");
    d.c = m("10");
    d.D = m("3");
    EXPECT_EQ(calcularCusto(d, {}, {}, {.rateioDesconto = false}).cc.moeda(), m("9.70"));
    Rateios r;
    r.PercDesconto = m("5");
    EXPECT_EQ(calcularCusto(d, {}, r, {}).cc.moeda(), m("9.50"));

    // A margin of 100 % or more has no price inside the price; a zero cost has no margin.
    EXPECT_FALSE(precoDaMargem(Exato(m("10")), m("100"), true, {}).has_value());
    EXPECT_FALSE(margemDoPreco(Exato(), m("10")).has_value());
}

TEST(CustoItemTest, CamposDerivados)
{
    Item it;
    it.q = m("3");
    it.T = m("10");
    EXPECT_TRUE(sairTotal(it));
    EXPECT_EQ(it.c, m("3.3333"));
    EXPECT_EQ(it.u, m("3.3333"));
    it.u = m("3.5");
    sairValorUnitario(it);
    EXPECT_EQ(it.D, m("0.5001"));

    Item zero;
    zero.T = m("10");
    EXPECT_FALSE(sairTotal(zero)) << "total com quantidade 0";
    EXPECT_TRUE(zero.c.isZero());

    Item c;
    c.q = m("4");
    c.c = m("2.5");
    sairCusto(c);
    EXPECT_EQ(c.T, m("10"));
    c.cst = QStringLiteral("000");
    sairAliquotaIcms(c);
    EXPECT_EQ(c.B, m("10"));
    c.D = m("1");
    entrarBaseIcms(c);
    EXPECT_EQ(c.B, m("0")) << "sem alíquota, sem base";
    c.r = m("17");
    entrarBaseIcms(c);
    EXPECT_EQ(c.B, m("9"));
    c.cst = QStringLiteral("060");
    c.r = {};
    entrarBaseIcms(c);
    EXPECT_EQ(c.B, m("9"));

    EXPECT_EQ(colunaMva(m("12")), QStringLiteral("aliquota12"));
    EXPECT_EQ(colunaMva(m("17")), QStringLiteral("aliquotaimportacao"));
    EXPECT_EQ(colunaMva(m("18")), QString());

    Rateios r;
    recalcularRateios(r, m("50"), m("30"), m("1000"));
    EXPECT_EQ(r.PercDespesas, m("5"));
    EXPECT_EQ(r.PercSubst, m("3"));
    recalcularRateios(r, m("50"), m("30"), {});
    EXPECT_TRUE(r.PercDespesas.isZero());
}

} // namespace
