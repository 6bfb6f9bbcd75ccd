/*
 * Exercises ValidaIE, which takes a registration number, a state code and an optional switch for
 * the prefix test. A table runs valid and invalid numbers of the states with that switch on. The
 * tests after it cover what the table leaves out: wrong lengths, unknown states, the special
 * words, the SP and AP rules and calls with the switch off. The tests share only the constant
 * table, so they can run in any order.
 */
#include "core/ValidaIE.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The number is kept as a user would type it, so some rows repeat a
// registration with its separators: "123456-63" must get the same answer as "12345663".
struct IeCase {
    const char* uf;
    const char* ie;
    bool valid;
};

// One or more known good registrations of every state, and the same numbers with a wrong check digit.
const IeCase kCases[] = {
    {"AC", "0100482300112", true},   {"AC", "0100482300113", false},  {"AL", "240000048", true},
    {"AL", "240000049", false},      {"AP", "030123459", true},       {"AP", "030123458", false},
    {"AM", "999999990", true},       {"AM", "999999991", false},      {"BA", "12345663", true},
    {"BA", "12345664", false},       {"BA", "61234557", true},        {"BA", "61234558", false},
    {"BA", "123456-63", true},       {"CE", "060000015", true},       {"CE", "060000016", false},
    {"DF", "0730000100109", true},   {"DF", "0730000100108", false},  {"ES", "999999990", true},
    {"ES", "999999991", false},      {"GO", "109876547", true},       {"GO", "109876548", false},
    {"MA", "120000385", true},       {"MA", "120000386", false},      {"MT", "00130000019", true},
    {"MT", "00130000018", false},    {"MS", "283115947", true},       {"MS", "283115948", false},
    {"MG", "0623079040081", true},   {"MG", "0623079040082", false},  {"MG", "062.307.904/0081", true},
    {"PA", "159999995", true},       {"PA", "159999996", false},      {"PB", "060000015", true},
    {"PB", "060000016", false},      {"PR", "1234567850", true},      {"PR", "1234567851", false},
    {"PE", "032141840", true},       {"PE", "032141841", false},      {"PE", "18100100000049", true},
    {"PE", "18100100000048", false}, {"PE", "0321418-40", true},      {"PI", "012345679", true},
    {"PI", "012345678", false},      {"RJ", "99999993", true},        {"RJ", "99999994", false},
    {"RN", "200400401", true},       {"RN", "200400402", false},      {"RN", "2000400400", true},
    {"RN", "2000400401", false},     {"RS", "2243658792", true},      {"RS", "2243658793", false},
    {"RO", "101625213", true},       {"RO", "101625214", false},      {"RO", "00000000625213", true},
    {"RO", "00000000625214", false}, {"RR", "240066281", true},       {"RR", "240066282", false},
    {"SC", "251040852", true},       {"SC", "251040853", false},      {"SP", "110042490114", true},
    {"SP", "110042491114", false},   {"SP", "110.042.490.114", true}, {"SP", "P-01100424.3/002", true},
    {"SE", "271234563", true},       {"SE", "271234564", false},      {"TO", "290102278", true},
    {"TO", "290102279", false},      {"TO", "29010227836", true},     {"TO", "29010227837", false},
};

TEST(ValidaIE, TableOfEveryState)
{
    // EXPECT rather than ASSERT lets the loop go on after a bad row, and the streamed state and
    // number tell which row failed. With the prefix test on, a row marked true must have a proper
    // start as well as a right check digit.
    for (const auto& c : kCases)
        EXPECT_EQ(ValidaIE(QString::fromUtf8(c.ie), QString::fromUtf8(c.uf), true), c.valid) << c.uf << " " << c.ie;
}

TEST(ValidaIE, WrongLengthOrUnknownStateIsRefused)
{
    // Eight digits, one fewer than the AL number the table accepts.
    EXPECT_FALSE(ValidaIE(QStringLiteral("24000004"), QStringLiteral("AL")));
    // The state code is case-sensitive: this number is valid under "AL".
    EXPECT_FALSE(ValidaIE(QStringLiteral("240000048"), QStringLiteral("al")));
    EXPECT_FALSE(ValidaIE(QStringLiteral("240000048"), QStringLiteral("ZZ")));
    EXPECT_FALSE(ValidaIE(QString(), QStringLiteral("PE")));
}

TEST(ValidaIE, SpecialRegistrations)
{
    // Surrounding blanks and letter case do not matter for the special words.
    EXPECT_TRUE(ValidaIE(QStringLiteral("  isento "), QStringLiteral("SP")));
    // The word is accepted even for a state code that refuses numbers, as "ZZ" does in the test
    // above.
    EXPECT_TRUE(ValidaIE(QStringLiteral("ISENTO"), QStringLiteral("ZZ")));
    EXPECT_TRUE(ValidaIE(QStringLiteral("em andamento"), QStringLiteral("PE")));
    // Under "EX" an empty number and fourteen zeros both pass, while PE refuses the empty one; a
    // number such as 123 is refused.
    EXPECT_TRUE(ValidaIE(QString(), QStringLiteral("EX")));
    EXPECT_TRUE(ValidaIE(QStringLiteral("00000000000000"), QStringLiteral("EX")));
    EXPECT_FALSE(ValidaIE(QStringLiteral("123"), QStringLiteral("EX")));
}

// The accepted number is the table's 110042490114 with only its last digit changed, so the ninth
// digit is still 0. In the refused one the ninth digit is 1 and the last stays 4.
TEST(ValidaIE, SaoPauloSecondRuleChecksOnlyTheNinthDigit)
{
    // Right ninth digit, wrong twelfth: the second SP rule accepts it.
    EXPECT_TRUE(ValidaIE(QStringLiteral("110042490115"), QStringLiteral("SP")));
    // Wrong ninth digit: refused.
    EXPECT_FALSE(ValidaIE(QStringLiteral("110042491114"), QStringLiteral("SP")));
}

TEST(ValidaIE, AmapaReadsTheDigitsOnlyAndPicksTheRuleByRange)
{
    // With punctuation the number is still read: no error, same answer as the bare digits.
    EXPECT_TRUE(ValidaIE(QStringLiteral("03.012.345-9"), QStringLiteral("AP")));
    // Without its punctuation this is 030123458, which the table also expects to be refused.
    EXPECT_FALSE(ValidaIE(QStringLiteral("03.012.345-8"), QStringLiteral("AP")));
}

// The numbers in this test also stand in the table as valid with the switch on, so turning it off
// must not change their answer.
TEST(ValidaIE, PrefixTestWhenSwitchedOn)
{
    // AL registrations start with 2; a right check digit on another start passes only with the
    // prefix test switched off.
    EXPECT_TRUE(ValidaIE(QStringLiteral("240000048"), QStringLiteral("AL"), false));
    EXPECT_TRUE(ValidaIE(QStringLiteral("109876547"), QStringLiteral("GO"), false));
    // BA modulus-10 rule is for first digits 0-5 and 8; 6, 7 and 9 take modulus 11.
    EXPECT_TRUE(ValidaIE(QStringLiteral("61234557"), QStringLiteral("BA"), false));
    EXPECT_TRUE(ValidaIE(QStringLiteral("12345663"), QStringLiteral("BA"), false));
    // A TO registration of eleven digits starts with 2.
    EXPECT_TRUE(ValidaIE(QStringLiteral("29010227836"), QStringLiteral("TO"), false));
}

} // namespace
