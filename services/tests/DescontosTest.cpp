// The order's discounts: percentages, limits, the cut to the limit and the lines' shares.
#include "services/tests/OficinaTestBase.h"

#include "services/Descontos.h"
#include "services/Oficina.h"

namespace oficinatest {

namespace {
// Builds an amount from decimal text, so the tables below hold exact values such as 33.3333 with
// no binary rounding on the way.
Currency v(const char* t)
{
    return Currency::fromString(QString::fromLatin1(t));
}
} // namespace

TEST(DescontosOficina, SituacaoDoDescontoContraOLimite)
{
    struct Caso {
        const char *desconto, *total, *limite;
        oficina::SituacaoDesconto esperada;
        const char* percentual;
    };
    // The first case is 30 of 200, or 15%, above a limit of 10. With a total of zero no percentage
    // exists: no discount is still within the limit, while 10.00 gives SemTotal, and both report
    // 0.0000. In the last case 1 of 3 becomes 33.3333 at four decimals, equal to its limit, so it
    // passes.
    const Caso casos[] = {
        {"30.00", "200.00", "10", oficina::SituacaoDesconto::AcimaLimite, "15.0000"},
        {"5.00", "100.00", "5", oficina::SituacaoDesconto::Dentro, "5.0000"}, // equal to the limit passes
        {"0.00", "100.00", "5", oficina::SituacaoDesconto::Dentro, "0.0000"},
        {"0.00", "0.00", "5", oficina::SituacaoDesconto::Dentro, "0.0000"},
        {"10.00", "0.00", "5", oficina::SituacaoDesconto::SemTotal, "0.0000"},
        {"1.00", "3.00", "33.3333", oficina::SituacaoDesconto::Dentro, "33.3333"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desconto) + " / " + c.total);
        EXPECT_EQ(oficina::avaliarDesconto(v(c.desconto), v(c.total), v(c.limite)), c.esperada);
        // Compared as text to fix the four decimals as well as the value.
        EXPECT_EQ(oficina::percentualDesconto(v(c.desconto), v(c.total)).format(u"##0.0000"),
                  QString::fromLatin1(c.percentual));
    }
}

// The largest discount allowed is cut to the cent and not rounded: 6.67 on 66.67 would be
// 10.0045%, over the limit of 10 that produced it.
TEST(DescontosOficina, LimiteCortadoAoCentavo)
{
    EXPECT_EQ(oficina::descontoNoLimite(v("10"), v("200.00")), v("20.00"));
    EXPECT_EQ(oficina::descontoNoLimite(v("10"), v("66.67")), v("6.66")); // 6.667 cut down, never above the limit
    EXPECT_EQ(oficina::descontoNoLimite(v("5"), v("0.00")), Currency());
}

TEST(DescontosOficina, PartesSomamODescontoComRestoNaUltimaLinha)
{
    struct Caso {
        std::vector<const char*> subtotais;
        const char* desconto;
        std::vector<const char*> partes;
    };
    // Each line but the last gets its rounded share and the last takes what is left: 10.00 over
    // three equal lines gives 3.33 and 3.33, then 10.00 - 6.66 = 3.34. In the first case rounding
    // goes up, so the last line gets less: 20.00 - 13.34 = 6.66. When all subtotals are zero there
    // is nothing to share by, and the parts stay at zero even with a discount of 5.00.
    const Caso casos[] = {
        {{"66.67", "66.67", "66.66"}, "20.00", {"6.67", "6.67", "6.66"}},
        {{"100.00", "100.00"}, "20.00", {"10.00", "10.00"}},
        {{"10.00", "10.00", "10.00"}, "10.00", {"3.33", "3.33", "3.34"}},
        {{"50.00"}, "0.00", {"0.00"}},
        {{"0.00", "0.00"}, "5.00", {"0.00", "0.00"}},
    };
    for (const Caso& c : casos) {
        std::vector<Currency> s;
        for (const char* t : c.subtotais)
            s.push_back(v(t));
        const std::vector<Currency> p = oficina::partesDoDesconto(s, v(c.desconto));
        QStringList obtidas, esperadas;
        for (Currency x : p)
            obtidas << x.format(u"##0.00");
        for (const char* t : c.partes)
            esperadas << QString::fromLatin1(t);
        EXPECT_EQ(obtidas, esperadas);
    }
}

class PartesDescontoTest : public OficinaTest {};

TEST_F(PartesDescontoTest, GravaAsPartesDeCadaGrupoERecusaOrdemEncerrada)
{
    Connection& c = testkit::db();
    const int os = oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, QDate(2026, 12, 14));
    int k = 0;
    for (const char* sub : {"66.67", "66.67", "66.66"})
        oficina::adicionarItem(c, sessao(), oficina::Tipo::Servico, os,
                               {QStringLiteral("X%1").arg(++k), QStringLiteral("PECA"), QStringLiteral("P"), QString(),
                                Currency::fromUnits(1), v(sub), Currency()},
                               false, false);
    oficina::adicionarItem(c, sessao(), oficina::Tipo::Servico, os,
                           {QStringLiteral("S1"), QStringLiteral("SERVICO"), QStringLiteral("S"), QString(),
                            Currency::fromUnits(1), v("40.00"), Currency()},
                           false, false);
    // The P discount is shared over the P lines alone, 200.00 in all. Were the service's 40.00
    // counted too, the first part would be 5.56 and not 6.67.
    EXPECT_TRUE(oficina::gravarPartesDesconto(c, os, QStringLiteral("P"), v("20.00")));
    EXPECT_TRUE(oficina::gravarPartesDesconto(c, os, QStringLiteral("S"), v("0.00")));
    EXPECT_EQ(valor(QStringLiteral("select group_concat(valordesconto order by inc) from servicodetail")),
              QStringLiteral("6.67,6.67,6.66,0.00"));
    c.exec(QStringLiteral("update servicomaster set situacao=1"));
    // The refusal must also leave the lines alone: the sum below is still 20.00, not 10.00.
    EXPECT_FALSE(oficina::gravarPartesDesconto(c, os, QStringLiteral("P"), v("10.00")));
    EXPECT_EQ(valor(QStringLiteral("select sum(valordesconto) from servicodetail")), QStringLiteral("20.00"));
}

} // namespace oficinatest
