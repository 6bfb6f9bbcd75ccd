/*
 * Checks that Currency, a fixed-point value whose raw integer counts ten-thousandths, parses,
 * formats and calculates to exact digits, with halves rounded away from zero.
 */
#include "platform/db/Currency.h"

#include <gtest/gtest.h>

TEST(Currency, ParsesBothSeparatorsAndRoundsFifthDecimal)
{
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    // The fifth decimal of 1234.56789 lifts raw 12345678 to 12345679; -0.00005 is exactly half a
    // unit and becomes -1, not 0.
    const Case cases[] = {
        {"12", 120000},   {"-12,5", -125000}, {"0.0001", 1},    {"1234.56789", 12345679},
        {"+3.14", 31400}, {" 7 ", 70000},     {"-0.00005", -1}, {"9,99", 99900},
    };
    for (const auto& c : cases) {
        auto v = Currency::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    // A repeated separator makes the parse fail; it is not taken as digit grouping.
    for (const char* bad : {"", "abc", "1.2.3", "1,2,3", "-", "12a", "R$ 1"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Currency, FormatsTheScreenMasks)
{
    Currency v = Currency::fromRaw(12345678905); // 1234567.8905
    EXPECT_EQ(v.format(u"##0.00"), "1234567.89");
    EXPECT_EQ(v.format(u"#,##0.00"), "1,234,567.89");
    // The mask itself keeps comma for grouping and point for decimals; the two arguments, decimal
    // first, choose the characters printed.
    EXPECT_EQ(v.format(u"###,###,##0.00", QLatin1Char(','), QLatin1Char('.')), "1.234.567,89");
    EXPECT_EQ(v.format(u"##0.000"), "1234567.891");
    EXPECT_EQ(Currency::fromRaw(-50).format(u"##0.00"), "-0.01"); // -0.005 rounds away from zero
    EXPECT_EQ(Currency::fromRaw(-49).format(u"##0.00"), "0.00");  // no "-0.00"
    EXPECT_EQ(Currency().format(u"##0.00"), "0.00");
    EXPECT_EQ(Currency::fromRaw(-123400).toSql(), "-12.3400");
}

TEST(Currency, ArithmeticRoundsHalfAwayFromZero)
{
    Currency price = *Currency::parse(u"3.3333");
    Currency qty = *Currency::parse(u"3");
    EXPECT_EQ((price * qty).raw(), 99999);
    EXPECT_EQ((price * qty).rounded(2).toString(2), "10.00");
    EXPECT_EQ(Currency::fromRaw(25).rounded(3).raw(), 30);
    EXPECT_EQ(Currency::fromRaw(-25).rounded(3).raw(), -30);
    EXPECT_EQ(Currency::fromRaw(12399).truncated(2).raw(), 12300);
    EXPECT_EQ((Currency::fromUnits(10) / Currency::fromUnits(3)).raw(), 33333);
    // Dividing by zero yields zero, so the caller gets no error.
    EXPECT_EQ((Currency::fromUnits(1) / Currency()).raw(), 0);
    EXPECT_EQ(Currency::fromUnits(50).percent(Currency::fromUnits(10)).toString(2), "5.00");
    // The double sum lies slightly above 0.3, and rounding to four decimals removes the excess.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
}
