// Cost, margin and price of the product forms and the margin formation, with the worked numbers of
// the product screens as tables.

#include "products/PriceRules.h"

#include <gtest/gtest.h>

namespace price_rules_test {

// Runs the precos functions on literal amounts, without window or database. M turns each text into
// a Currency, which keeps four decimals, and dereferences the parse unchecked, so every literal
// here must be a valid number. The functions take cost, margin, price and mode by position and
// return a result whose optional fields say which edits get a new value; an absent field is
// therefore checked as carefully as a present one.
Currency M(const char* t)
{
    return *Currency::parse(QString::fromLatin1(t));
}

// porDentro selects the formula. With false the margin is added to the cost and the price rounded
// to two decimals: 10 at 25 gives 12.50. With true the margin is a share of the price, so the cost
// is divided by 1 - 0.25 and four decimals stay: 13.3333.
struct CasoMargem {
    const char* custo;
    const char* margem;
    bool porDentro;
    const char* preco; // expected price, full value held
    const char* tela;  // as the two-decimal edit shows it
};

TEST(PriceRules, LeavingTheMarginGivesThePrice)
{
    const CasoMargem casos[] = {
        {"10", "25", false, "12.50", "12.50"},
        {"10", "25", true, "13.3333", "13.33"},
        {"0", "0", false, "0", "0.00"},
        {"100", "40.0937", false, "140.09", "140.09"},
        {"3.33333", "33.33", false, "4.44", "4.44"}, // 3.3333 + 1.11098889 = 4.44428889
        {"7", "-10", false, "6.30", "6.30"},
        {"100", "35.65", true, "155.4002", "155.40"},
        {"1.005", "0", false, "1.01", "1.01"}, // halves away from zero
    };
    for (const auto& c : casos) {
        auto r = precos::saidaMargem({M(c.custo), M(c.margem), Currency(), c.porDentro});
        ASSERT_TRUE(r.preco) << c.custo << " " << c.margem;
        EXPECT_EQ(*r.preco, M(c.preco)) << c.custo << " " << c.margem;
        // The held value and the displayed one are checked apart: 155.4002 stays in the result
        // while the edit shows 155.40.
        EXPECT_EQ(r.preco->format(u"##0.00"), QString::fromLatin1(c.tela));
        EXPECT_FALSE(r.erro);
    }
}

TEST(PriceRules, MarginInsideThePriceOfHundredOrMoreIsRefused)
{
    // At 100 the divisor 1 - margin/100 is zero, and above it negative, so 250 would turn a cost
    // of 10 into a negative price.
    for (const char* m : {"100", "100.01", "250"}) {
        auto r = precos::saidaMargem({M("10"), M(m), Currency(), true});
        EXPECT_FALSE(r.preco) << m;
        EXPECT_TRUE(r.erro);
        EXPECT_EQ(r.mensagem, QStringLiteral("Margem de lucro por dentro deve ser menor que 100% !"));
    }
    // Just below the limit the divisor is 0.0001, and 10 / 0.0001 is still an exact 100000.
    EXPECT_EQ(*precos::precoPorDentro(M("10"), M("99.99")), M("100000"));
}

// The margin is the gain over the cost in percent, taken from the price as typed and not from the
// rounded one. For cost 10 and price 10.005 it is 0.05, although the price itself becomes 10.01,
// which would give 0.10.
struct CasoPreco {
    const char* custo;
    const char* preco;
    const char* margem;
    const char* precoFinal;
};

TEST(PriceRules, LeavingThePriceGivesTheMargin)
{
    const CasoPreco casos[] = {
        {"10", "12.50", "25.00", "12.50"},      {"3", "4", "33.33", "4.00"},   {"3", "5", "66.67", "5.00"},
        {"100", "140.0937", "40.09", "140.09"}, {"10", "9", "-10.00", "9.00"}, {"10", "10.005", "0.05", "10.01"},
    };
    for (const auto& c : casos) {
        auto r = precos::saidaPreco({M(c.custo), Currency(), M(c.preco), false});
        ASSERT_TRUE(r.margem) << c.preco;
        EXPECT_EQ(*r.margem, M(c.margem)) << c.custo << " " << c.preco;
        EXPECT_EQ(*r.preco, M(c.precoFinal));
    }
}

TEST(PriceRules, ZeroCostGivesNoMarginAndNoMessage)
{
    // The margin is a division by the cost, so a zero cost has no answer: erro is set, yet the
    // message stays empty and neither field is filled.
    auto r = precos::saidaPreco({Currency(), Currency(), M("5"), false});
    EXPECT_TRUE(r.erro);
    EXPECT_FALSE(r.margem);
    EXPECT_FALSE(r.preco);
    EXPECT_TRUE(r.mensagem.isEmpty());
}

TEST(PriceRules, PriceInsideThePriceIsReplacedByTheMargin)
{
    // In this mode the price follows from the margin, so the typed 99 is dropped for 10 / 0.75.
    // The margin was an input and comes back unset.
    auto r = precos::saidaPreco({M("10"), M("25"), M("99"), true});
    ASSERT_TRUE(r.preco);
    EXPECT_EQ(*r.preco, M("13.3333"));
    EXPECT_FALSE(r.margem);
}

TEST(PriceRules, GeneralItemsCarryNoCost)
{
    auto r = precos::saidaCusto(M("5"), QStringLiteral("Item Geral"));
    EXPECT_EQ(r.custo, Currency());
    EXPECT_EQ(r.mensagem, QStringLiteral("Use os custos de ítem geral na conta de despesa !"));
    auto n = precos::saidaCusto(M("5"), QStringLiteral("Normal"));
    EXPECT_EQ(n.custo, M("5"));
    EXPECT_TRUE(n.mensagem.isEmpty());
    // The message goes with a cost that was cleared; a cost already zero raises none, even for a
    // general item.
    EXPECT_TRUE(precos::saidaCusto(Currency(), QStringLiteral("Item Geral")).mensagem.isEmpty());
}

TEST(PriceRules, FinancingRateOnTheMarginWithoutFinancing)
{
    // The rate is applied on top of the price without financing: 100 + 20% = 120.00, then 120 + 3%
    // = 123.60, which is a margin of 23.60 over the cost.
    auto r = precos::saidaMargemSemFinanc({M("100"), M("20"), Currency(), M("3")});
    EXPECT_EQ(*r.precoSemFinanc, M("120.00"));
    EXPECT_EQ(*r.preco, M("123.60"));
    EXPECT_EQ(*r.margem, M("23.60"));
    EXPECT_TRUE(r.mensagem.isEmpty());

    auto n = precos::saidaMargemSemFinanc({M("100"), M("-5"), Currency(), M("3")});
    EXPECT_TRUE(n.parar);
    EXPECT_EQ(n.mensagem, QStringLiteral("Margem de lucro negativa, verifique !"));
    EXPECT_FALSE(n.margem);
}

TEST(PriceRules, FinancingRateOnThePriceWithoutFinancing)
{
    auto r = precos::saidaPrecoSemFinanc({M("100"), Currency(), M("120"), M("3")});
    EXPECT_EQ(*r.margemSemFinanc, M("20.00"));
    EXPECT_EQ(*r.preco, M("123.60"));
    EXPECT_EQ(*r.margem, M("23.60"));

    // Entered as a price, a negative margin only warns: 90 + 3% = 92.70 is still returned. Entered
    // as a margin, the same condition sets parar and gives no final margin.
    auto n = precos::saidaPrecoSemFinanc({M("100"), Currency(), M("90"), M("3")});
    EXPECT_EQ(n.mensagem, QStringLiteral("Margem de lucro negativa, verifique!"));
    EXPECT_EQ(*n.preco, M("92.70"));

    auto z = precos::saidaPrecoSemFinanc({Currency(), Currency(), M("90"), M("3")});
    EXPECT_FALSE(z.margemSemFinanc);
    EXPECT_FALSE(z.margem);
}

// bruta is the gross margin over all rates and venda the price it leads to. When valido is false
// the price is zero, but bruta may still carry a value.
struct CasoFormacao {
    const char *custo, *liquida, *icms, *cofins, *pis, *despesas;
    bool porDentro;
    bool valido;
    const char *bruta, *venda, *tela;
};

TEST(PriceRules, MarginFormation)
{
    // Outside the price the rates multiply one after another; inside it they are summed first, 10
    // + 17 + 3 + 0.65 + 5 = 35.65. The row with 60 + 17 + 20 + 3 reaches exactly 100, leaves no
    // divisor and is invalid. In the last row 0.00015 rounds to the even 0.0002, hence 1.0002 and
    // a gross margin of 0.02.
    const CasoFormacao casos[] = {
        // 110; 128.7; 132.561; 133.4226465 -> 133.4226; 140.09373 -> 140.0937
        {"100", "10", "17", "3", "0.65", "5", false, true, "40.0937", "140.0937", "140.09"},
        // gross 35.65, divisor 0.6435, 100 / 0.6435 = 155.40016
        {"100", "10", "17", "3", "0.65", "5", true, true, "35.65", "155.4002", "155.40"},
        {"100", "0", "0", "0", "0", "0", false, true, "0", "100", "100.00"},
        {"0", "10", "17", "0", "0", "0", false, false, "0", "0", "0.00"},
        {"50", "60", "17", "20", "3", "0", true, false, "100", "0", "0.00"},
        // ties to even: 0.00005 of 1 is exactly half a ten-thousandth
        {"1", "0.005", "0", "0", "0", "0", false, true, "0", "1", "1.00"},
        {"1", "0.015", "0", "0", "0", "0", false, true, "0.02", "1.0002", "1.00"},
    };
    for (const auto& c : casos) {
        auto r = precos::formarMargem(
            {M(c.custo), M(c.liquida), M(c.icms), M(c.cofins), M(c.pis), M(c.despesas), c.porDentro});
        EXPECT_EQ(r.valido, c.valido) << c.custo << " " << c.liquida;
        EXPECT_EQ(r.margemBruta, M(c.bruta)) << c.custo << " " << c.liquida;
        EXPECT_EQ(r.venda, M(c.venda)) << c.custo << " " << c.liquida;
        EXPECT_EQ(r.venda.format(u"##0.00"), QString::fromLatin1(c.tela));
    }
}

} // namespace price_rules_test
