/*
 * Checks the bar code encoders as strings of modules, where "1" is a bar and "0" a space, and then
 * the drawing built on them. The expected strings are put together by hand from start, character
 * and stop patterns, so a wrong table entry or a wrong order shows up at a known offset. Input
 * that cannot be encoded gives an empty string from the encoders and false from drawBarcode. The
 * last test draws into a Page and inspects its list of operations.
 */
#include "platform/report/Barcode.h"

#include <gtest/gtest.h>

using namespace report;

TEST(Barcode, Ean13CheckDigit)
{
    // Weights 1 and 3 alternate from the left: 17 + 3 * 22 = 83, and 7 more reach the next
    // multiple of ten.
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("590123412345")), 7);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("400638133393")), 1);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("789100000000")), 7);
    // Too few digits give -1, which cannot be mistaken for a check digit of 0 to 9.
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("12345")), -1);
}

TEST(Barcode, Ean13AllZerosUsesLeftOddAndRightSets)
{
    // A first digit of 0 selects the L set for the whole left half, and the check digit of twelve
    // zeros is 0 too.
    QString expected = QStringLiteral("101") + QStringLiteral("0001101").repeated(6) + QStringLiteral("01010") +
                       QStringLiteral("1110010").repeated(6) + QStringLiteral("101");
    EXPECT_EQ(ean13Modules(QStringLiteral("000000000000")), expected);
    EXPECT_EQ(ean13Modules(QStringLiteral("0000000000000")), expected);
}

TEST(Barcode, Ean13FirstDigitChoosesParityOfTheLeftHalf)
{
    // 5901234123457: first digit 5 gives L G G L L G for the digits 9 0 1 2 3 4.
    QString m = ean13Modules(QStringLiteral("590123412345"));
    // 3 + 6 * 7 + 5 + 6 * 7 + 3 = 95. The first digit has no modules of its own, so left digits
    // start at 3, 10, 17 and so on, and right digits at 50, 57 up to 85. The assertion stops the
    // test before the slices are read from a string of another length.
    ASSERT_EQ(m.size(), 95);
    EXPECT_EQ(m.mid(0, 3), QStringLiteral("101"));
    EXPECT_EQ(m.mid(3, 7), QStringLiteral("0001011"));  // 9, L
    EXPECT_EQ(m.mid(10, 7), QStringLiteral("0100111")); // 0, G
    EXPECT_EQ(m.mid(17, 7), QStringLiteral("0110011")); // 1, G
    EXPECT_EQ(m.mid(24, 7), QStringLiteral("0010011")); // 2, L
    EXPECT_EQ(m.mid(31, 7), QStringLiteral("0111101")); // 3, L
    EXPECT_EQ(m.mid(38, 7), QStringLiteral("0011101")); // 4, G
    EXPECT_EQ(m.mid(45, 5), QStringLiteral("01010"));
    EXPECT_EQ(m.mid(50, 7), QStringLiteral("1100110")); // 1, R
    EXPECT_EQ(m.mid(85, 7), QStringLiteral("1000100")); // check digit 7, R
    EXPECT_EQ(m.right(3), QStringLiteral("101"));
    EXPECT_EQ(m, ean13Modules(QStringLiteral("5901234123457")));
}

TEST(Barcode, Ean13RefusesWrongInput)
{
    EXPECT_TRUE(ean13Modules(QStringLiteral("5901234123458")).isEmpty()); // wrong check digit
    EXPECT_TRUE(ean13Modules(QStringLiteral("59012341234A")).isEmpty());
    EXPECT_TRUE(ean13Modules(QString()).isEmpty());
}

TEST(Barcode, Interleaved2of5PairsBarsAndSpaces)
{
    // Start 1010; pair "12": 1 = WNNNW in the bars, 2 = NWNNW in the spaces; stop wide bar, narrow space, bar.
    QString expected = QStringLiteral("1010") + QStringLiteral("111") + QStringLiteral("0") + QStringLiteral("1") +
                       QStringLiteral("000") + QStringLiteral("1") + QStringLiteral("0") + QStringLiteral("1") +
                       QStringLiteral("0") + QStringLiteral("111") + QStringLiteral("000") + QStringLiteral("11101");
    // A wide element is three modules here: 4 for the start, 18 for the pair and 5 for the stop
    // make 27.
    EXPECT_EQ(interleaved2of5Modules(QStringLiteral("12")), expected);
    // An odd count gets a leading zero.
    EXPECT_EQ(interleaved2of5Modules(QStringLiteral("123")), interleaved2of5Modules(QStringLiteral("0123")));
    EXPECT_TRUE(interleaved2of5Modules(QStringLiteral("12a4")).isEmpty());
}

TEST(Barcode, Code39FramesWithStartStopAndGaps)
{
    const QString star = QStringLiteral("100010111011101");
    const QString a = QStringLiteral("111010100010111");
    // The gap of one narrow space stands between characters, with none after the last star.
    EXPECT_EQ(code39Modules(QStringLiteral("A")), star + u'0' + a + u'0' + star);
    EXPECT_EQ(code39Modules(QStringLiteral("a")), code39Modules(QStringLiteral("A")));
    EXPECT_TRUE(code39Modules(QStringLiteral("A#B")).isEmpty());
    // Every character is 9 elements with 3 wide ones: 15 modules, plus one gap.
    QString all = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    // 43 characters and two stars make 45 * 16 - 1 = 719 modules; the last star has no gap, hence
    // the -1.
    EXPECT_EQ(code39Modules(all).size(), (all.size() + 2) * 16 - 1);
}

TEST(Barcode, DrawnAsOneFilledBoxPerBar)
{
    Page page;
    ASSERT_TRUE(drawBarcode(page, BarcodeKind::Ean13, QStringLiteral("5901234123457"), 1.0, 2.0, 0.033, 1.5));
    // EAN-13 has 30 bars: 3 guard patterns of 2+2+2 and 12 digits of 2 bars each.
    EXPECT_EQ(page.ops.size(), 30u);
    auto first = std::get<BoxOp>(page.ops.front());
    EXPECT_TRUE(first.filled);
    EXPECT_NEAR(first.x, cm(1.0), 1e-6);
    // The first bar of the guard "101" is a single module, so its box is exactly as wide as the
    // module width passed in.
    EXPECT_NEAR(first.w, cm(0.033), 1e-6);
    EXPECT_NEAR(first.h, cm(1.5), 1e-6);
    EXPECT_FALSE(drawBarcode(page, BarcodeKind::Code39, QStringLiteral("á"), 0, 0, 0.03, 1));
    // A refused text must leave the page as it was, so the count is still that of the EAN-13
    // symbol.
    EXPECT_EQ(page.ops.size(), 30u);
}
