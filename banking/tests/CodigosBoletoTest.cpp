// The boleto codes against hand-computed values and the published FEBRABAN example.
#include "banking/CodigosBoleto.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace banking;

namespace {

// Amounts enter as text because a literal such as 10.29 has no exact binary floating-point value,
// and a test about rounding must not start from an already rounded number.
Currency reais(const char* v)
{
    return Currency::fromString(QString::fromLatin1(v));
}

} // namespace

TEST(CodigosBoleto, CentavosDoValorRoundsHalfAwayFromZero)
{
    struct Caso {
        const char* valor;
        qint32 centavos;
    } casos[] = {{"10.29", 1029},
                 {"0.5", 50},
                 {"-1.5", -150},
                 {"0.005", 1},
                 {"-0.005", -1},
                 {"0.0049", 0},
                 {"21474836.47", 2147483647}};
    for (const auto& c : casos)
        EXPECT_EQ(CentavosDoValor(reais(c.valor)), c.centavos) << c.valor;
    // One centavo above the qint32 maximum has to throw. A silent wrap would turn a large charge
    // into a negative one.
    EXPECT_THROW(CentavosDoValor(reais("21474836.48")), std::invalid_argument);
}

// The expected factors follow 1000 + (days since 2000-07-03) mod 9000. 2014-03-10 is 4998 days on,
// giving 5998; 2025-02-21 is 8999 days on, giving 9999; the next day completes 9000 and starts
// again at 1000. A factor alone therefore does not identify a date. Dates before 2000-07-03 and
// the null date give an empty string.
TEST(CodigosBoleto, FatorVencimentoWrapsEvery9000Days)
{
    struct Caso {
        QDate data;
        const char* fator;
    } casos[] = {{QDate(2000, 7, 3), "1000"},
                 {QDate(2000, 7, 4), "1001"},
                 {QDate(2025, 2, 21), "9999"},
                 {QDate(2025, 2, 22), "1000"},
                 {QDate(2025, 2, 23), "1001"},
                 {QDate(2049, 10, 13), "9999"},
                 {QDate(2049, 10, 14), "1000"},
                 {QDate(2014, 3, 10), "5998"},
                 {QDate(2000, 7, 2), ""},
                 {QDate(1997, 10, 6), ""},
                 {QDate(), ""}};
    for (const auto& c : casos)
        EXPECT_EQ(FatorVencimento(c.data), QString::fromLatin1(c.fator)) << c.data.toString().toStdString();
}

TEST(CodigosBoleto, CheckDigits)
{
    // Each row carries the function it exercises, so rules with different weights share one loop;
    // nome serves only to identify a failing row. Modulo 10 weighs 2, 1, 2... from the right and
    // adds the digits of each product: 001905009 sums to 25, and 5 more reach the next ten. Modulo
    // 11 weighs from 2 upwards and subtracts the remainder from 11: 0000012 gives 2 x 2 + 1 x 3 =
    // 7, hence 4.
    struct Caso {
        QString (*regra)(const QString&);
        const char* nome;
        const char* digitos;
        const char* esperado;
    } casos[] = {
        {DigitoModulo10, "mod10", "001905009", "5"},
        {DigitoModulo10, "mod10", "4014481606", "9"},
        {DigitoModulo10, "mod10", "0680935031", "4"},
        {DigitoModulo10, "mod10", "", "0"},
        {DigitoModulo10, "mod10", "0", "0"},
        {DigitoModulo11, "mod11", "0019373700000001000500940144816060680935031", "3"},
        {DigitoModulo11, "mod11", "0000012", "4"},
        // 2 x 2 + 6 x 3 = 22, a multiple of 11, and 4 x 2 + 2 x 3 + 5 x 4 = 34, remainder 1: never 0, always 1.
        {DigitoModulo11, "mod11", "62", "1"},
        {DigitoModulo11, "mod11", "524", "1"},
        {DigitoModulo11, "mod11", "29", "9"}, // 9 x 2 + 2 x 3 = 24, remainder 2
        {DigitoModulo11, "mod11", "", "1"},
        {DigitoNossoNumero, "nosso", "00012", "4"}, // 2 x 9 + 1 x 8 = 26, remainder 4
        {DigitoNossoNumero, "nosso", "55", "8"},    // 5 x 9 + 5 x 8 = 85, remainder 8
        {DigitoNossoNumero, "nosso", "31", "0"},    // 1 x 9 + 3 x 8 = 33, remainder 0
        // 4 x 9 + 0 x 8 + 1 x 7 = 43, remainder 10: "X" for a nosso número, "0" for a bank code.
        {DigitoNossoNumero, "nosso", "104", "X"},
        {DigitoNossoNumero, "nosso", "", "0"},
        {DigitoBanco, "banco", "104", "0"},
        {DigitoBanco, "banco", "001", "9"},
        {DigitoBanco, "banco", "004", "3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.regra(QString::fromLatin1(c.digitos)), QString::fromLatin1(c.esperado))
            << c.nome << " " << c.digitos;
    // A letter or an inner space must raise an exception, since a digit computed over it would
    // look as valid as a real one. Empty input is different: the table above expects a defined
    // digit for it.
    EXPECT_THROW(DigitoModulo10(QStringLiteral("12a4")), std::invalid_argument);
    EXPECT_THROW(DigitoModulo11(QStringLiteral("12 4")), std::invalid_argument);
}

TEST(CodigosBoleto, NossoNumeroForms)
{
    // Both forms are ten digits long: SR is 82 plus the number padded to eight, CR is 9 plus the
    // number padded to nine.
    EXPECT_EQ(NossoNumeroCarteira(12, QStringLiteral("SR")), QStringLiteral("8200000012"));
    EXPECT_EQ(NossoNumeroCarteira(12, QStringLiteral("CR")), QStringLiteral("9000000012"));
    // The wallet is matched exactly, so lower case is as unknown as RG, and an unknown wallet
    // gives an empty string.
    EXPECT_EQ(NossoNumeroCarteira(12, QStringLiteral("sr")), QString());
    EXPECT_EQ(NossoNumeroCarteira(12, QStringLiteral("RG")), QString());
    EXPECT_EQ(NossoNumeroSequencial(12), QStringLiteral("0000012"));
}

// One boleto per bank and free-field form, each computed by hand: the 44-digit barcode and its
// 58-character typeable line. The first is the example the standard's manuals publish.
TEST(CodigosBoleto, BarcodeAndTypeableLinePerBank)
{
    // The 25-digit free field differs by row. Bank 001 with an 11-digit number takes number,
    // agency, account and wallet (11 + 4 + 8 + 2); with a 17-digit number it takes six zeros,
    // number and wallet, which is why agency and account may be empty. Bank 104 takes number,
    // agency, operation and account (10 + 4 + 3 + 8). Bank 004 takes agency, account, the number
    // padded to seven, its check digit, wallet and three zeros.
    struct Caso {
        const char* nosso;
        const char* banco;
        const char* agencia;
        const char* conta;
        const char* operacao;
        const char* carteira;
        QDate vencimento;
        const char* valor;
        // Bank and currency digit (4), general digit (1), factor (4), amount in centavos (10),
        // free field (25). The general digit is modulo 11 over the other 43, as the long mod11 row
        // in CheckDigits shows for the first boleto.
        const char* barras;
        // Fields 1 to 3 each end in their own modulo 10 digit: 001905009 gives 5, hence
        // 00190.50095.
        const char* linha;
    } casos[] = {
        {"05009401448", "001", "1606", "06809350", "", "31", QDate(2007, 12, 31), "1.00",
         "00193373700000001000500940144816060680935031", "00190.50095  40144.816069  06809.350314  3  37370000000100"},
        {"12345600012", "001", "1606", "06809350", "", "17", QDate(2025, 2, 22), "10.29",
         "00199100000000010291234560001216060680935017", "00191.23454  60001.216062  06809.350173  9  10000000001029"},
        {"12345670000000012", "001", "", "", "", "18", QDate(2025, 2, 21), "150.00",
         "00191999900000150000000001234567000000001218", "00190.00009  01234.567004  00000.012187  1  99990000015000"},
        {"8200000012", "104", "1234", "00001234", "870", "SR", QDate(2014, 3, 10), "150.00",
         "10494599800000150008200000012123487000001234", "10498.20002  00012.123485  70000.012347  4  59980000015000"},
        {"12", "004", "0123", "12345678", "", "21", QDate(2049, 10, 14), "0.99",
         "00493100000000000990123123456780000012421000", "00490.12313  23456.780008  00124.210006  3  10000000000099"},
    };
    for (const auto& c : casos) {
        const QString b =
            CodigoBarras(QString::fromLatin1(c.nosso), QString::fromLatin1(c.banco), QString::fromLatin1(c.agencia),
                         QString::fromLatin1(c.conta), QString::fromLatin1(c.operacao), QString::fromLatin1(c.carteira),
                         c.vencimento, reais(c.valor));
        EXPECT_EQ(b, QString::fromLatin1(c.barras)) << c.banco << " " << c.nosso;
        const QString l = LinhaDigitavel(b);
        EXPECT_EQ(l, QString::fromLatin1(c.linha)) << c.banco << " " << c.nosso;
        // The widths are 11, 12, 12, 1 and 14 with two spaces between fields, which makes 58 and
        // puts field 4 at index 41.
        EXPECT_EQ(l.size(), 58);
        EXPECT_EQ(l.right(14), b.mid(5, 14)); // field 5: factor and amount
        EXPECT_EQ(l.mid(41, 1), b.mid(4, 1)); // field 4: the general digit
    }
}

TEST(CodigosBoleto, ABarcodeIs44DigitsOrNothing)
{
    const QDate venc(2026, 12, 20);
    const Currency v = reais("10.29");
    // The defaults repeat the values of venc and v because a default argument cannot use a local
    // variable; change them together.
    auto barras = [&](const char* nosso, const char* banco, const char* agencia, const char* conta,
                      const char* carteira, QDate d = QDate(2026, 12, 20), Currency valor = reais("10.29")) {
        return CodigoBarras(QString::fromLatin1(nosso), QString::fromLatin1(banco), QString::fromLatin1(agencia),
                            QString::fromLatin1(conta), QString(), QString::fromLatin1(carteira), d, valor);
    };
    EXPECT_EQ(barras("12345670000000012", "001", "", "", "18").size(), 44);
    EXPECT_TRUE(barras("123456780000000012", "001", "", "", "18").isEmpty()); // 8-digit agreement: 18 digits
    // The parts add up to 7 + 4 + 8 + 2 = 21 digits, not 25, and nothing is padded to hide the
    // gap. The three-digit agency below fails likewise, with 24.
    EXPECT_TRUE(barras("1234567", "001", "1606", "06809350", "17").isEmpty());
    EXPECT_TRUE(barras("12345600012", "001", "160", "06809350", "17").isEmpty());
    // Bank 237 has no free-field form here, so there is no barcode.
    EXPECT_TRUE(barras("12345600012", "237", "1606", "06809350", "17").isEmpty());
    EXPECT_TRUE(barras("12345670000000012", "001", "", "", "18", QDate(2000, 7, 2)).isEmpty());
    // This is 10,000,000,000 centavos, eleven digits for a ten-digit field. The result is empty,
    // not the exception CentavosDoValor raises beyond its range.
    EXPECT_TRUE(barras("12345670000000012", "001", "", "", "18", venc, reais("100000000.00")).isEmpty());
    EXPECT_TRUE(barras("12345670000000012", "001", "", "", "18", venc, reais("-1.00")).isEmpty());
    EXPECT_EQ(barras("12345670000000012", "001", "", "", "18", venc, v).mid(9, 10), QStringLiteral("0000001029"));
    // Wrong lengths, dates and amounts give an empty string, but a non-digit in the number throws,
    // so callers must handle both outcomes.
    EXPECT_THROW(barras("12a", "004", "0123", "12345678", "21"), std::invalid_argument);
    EXPECT_TRUE(LinhaDigitavel(QStringLiteral("123")).isEmpty());
}
