/*
 * Runs the CPF and CNPJ validators, their check-digit functions, the mask and the digit filter
 * over literal tables. The validators want bare digits, whereas FormataCPFCNPJ also takes text
 * that is already masked and returns it unchanged.
 */
#include "core/ValidaCPFCNPJ.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* text;
    bool valid;
};

TEST(ValidaCPF, TableOfNumbers)
{
    const NumberCase cases[] = {
        {"12345678909", true},
        {"12345678900", false},
        {"11144477735", true},
        {"11144477736", false},
        {"52998224725", true},
        {"11111111111", true}, // repeated digits that fit the rule are accepted
        {"00000000000", true},
        {"1234567890", false}, // too short
        {"", false},
        {"123.456.789-09", false}, // punctuation must be removed by the caller
        {"1234567890A", false},
        {"12345678909999", true}, // characters after the eleventh are not looked at
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaCPF(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(ValidaCNPJ, TableOfNumbers)
{
    // Both check digits take part: 11222333000181 ends in the 8 and 1 worked out in the test of
    // DigitoCNPJ.
    const NumberCase cases[] = {
        {"11222333000181", true},
        {"11222333000180", false},
        {"11444777000161", true},
        {"11444777000162", false},
        {"00000000000000", true},
        {"1122233300018", false},
        {"", false},
        {"11.222.333/0001-81", false},
        {"1122233300018X", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaCNPJ(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(DigitosVerificadores, WeightsOfEachRule)
{
    // CNPJ weights wrap after 9: the base 112223330001 gives 8 then 1.
    EXPECT_EQ(DigitoCNPJ(QStringLiteral("112223330001")), 8);
    // The first digit joins the base for the second: the weighted sum is 120, 120 mod 11 is 10,
    // and 11 - 10 gives 1.
    EXPECT_EQ(DigitoCNPJ(QStringLiteral("1122233300018")), 1);
    // The weights 10 down to 2 give 210, which leaves 1; 11 - 1 is 10, written as 0.
    EXPECT_EQ(DigitoCPF(QStringLiteral("123456789")), 0);
    EXPECT_EQ(DigitoCPF(QStringLiteral("1234567890")), 9);
}

TEST(FormataCPFCNPJ, MasksByLength)
{
    // A masked CPF has 14 characters, as many as a bare CNPJ, so length alone cannot choose the
    // mask. Twelve digits, or eleven with a blank among them, come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"12345678909", "123.456.789-09"},
        {"123.456.789-09", "123.456.789-09"},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"112223330001", "112223330001"},
        {"123 45678909", "123 45678909"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FormataCPFCNPJ(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(SomenteDigitos, KeepsDigitsOnly)
{
    EXPECT_EQ(SomenteDigitos(QStringLiteral("(81)3333-4444")), QStringLiteral("8133334444"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral("50.000-000")), QStringLiteral("50000000"));
}

} // namespace
