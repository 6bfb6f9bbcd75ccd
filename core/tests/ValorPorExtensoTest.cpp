/*
 * Checks the Portuguese wording of amounts, the three-digit groups it is built on and the handling
 * of amounts out of range. ValorPorExtenso must stay silent and return an empty text for those,
 * while ValorPorExtensoAvisando also shows one message. A testkit::Responder records the messages,
 * so it has to exist before the calls whose messages are counted.
 */
#include "core/ValorPorExtenso.h"
#include "core/screens/ValorPorExtensoAviso.h"
#include "platform/testkit/Messages.h"

#include <gtest/gtest.h>

TEST(ValorPorExtenso, ExamplesOfTheAmountsInWords)
{
    struct Caso {
        const char* valor;
        const char* texto;
    };
    // The texts are compared character by character, so the leading blank of " Um Real.", the two
    // blanks in "Um Mil,  Um Reais." and the lower-case "cem" are part of the expected result.
    // Half a cent rounds up: 0.005 gives one cent and 12.345 gives 35 cents. An exact 0 gives an
    // empty text, but 0.004 gives "zero".
    const Caso casos[] = {
        {"0", ""},
        {"0.01", "Um Centavo."},
        {"0.15", "Quinze Centavos."},
        {"1.00", " Um Real."},
        {"1.01", "Um Real, e Um Centavo."},
        {"2.50", "Dois Reais, e Cinquenta Centavos."},
        {"21.00", " Vinte e Um Reais."},
        {"100.00", " cem Reais."},
        {"115.00", " Cento e Quinze Reais."},
        {"1000.00", "Um Mil Reais."},
        {"1001.00", "Um Mil,  Um Reais."},
        {"1500.50", "Um Mil, Quinhentos Reais, e Cinquenta Centavos."},
        {"100000.00", "cem Mil Reais."},
        {"123456.78", "Cento e Vinte e Tres Mil, Quatrocentos e Cinquenta e Seis Reais, e Setenta e Oito Centavos."},
        {"999999.99", "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos."},
        {"0.004", "zero"},
        {"0.005", "Um Centavo."},
        {"12.345", "Doze Reais, e Trinta e Cinco Centavos."},
    };
    // One responder spans the whole loop, so a message from any row fails the check at the end.
    testkit::Responder responder;
    for (const Caso& c : casos)
        EXPECT_EQ(ValorPorExtenso(Currency::fromString(QString::fromLatin1(c.valor))).toStdString(),
                  std::string(c.texto))
            << c.valor;
    EXPECT_EQ(ValorPorExtenso(2.5).toStdString(), "Dois Reais, e Cinquenta Centavos.");
    EXPECT_TRUE(responder.messages().empty());
}

TEST(ValorPorExtenso, OutOfRangeShowsTheMessageAndGivesNothing)
{
    const QString mensagem =
        QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou igual a "
                       "zero e menor que 999.999,99. Se não for corrigido o número não será "
                       "escrito por extenso.");
    // The limit applies before rounding: 999999.991 would round to the accepted 999999.99, yet it
    // is refused.
    for (const char* valor : {"1000000.00", "-1", "999999.991"}) {
        // A new responder for each value starts the message count at zero again.
        testkit::Responder responder;
        EXPECT_TRUE(ValorPorExtenso(Currency::fromString(QString::fromLatin1(valor))).isEmpty()) << valor;
        EXPECT_TRUE(responder.messages().empty()) << valor;
        EXPECT_TRUE(ValorPorExtensoAvisando(Currency::fromString(QString::fromLatin1(valor))).isEmpty()) << valor;
        // ASSERT stops here if no message came, because the next lines index the first one.
        ASSERT_EQ(responder.messages().size(), 1u) << valor;
        EXPECT_EQ(responder.messages()[0].texto, mensagem);
        EXPECT_EQ(responder.messages()[0].tipo, u'E');
    }
    // 1e300 is beyond any 64-bit integer. The single message must come from the second call, as
    // the first one is silent.
    testkit::Responder responder;
    EXPECT_TRUE(ValorPorExtenso(1e300).isEmpty());
    EXPECT_TRUE(ValorPorExtensoAvisando(1e300).isEmpty());
    EXPECT_EQ(responder.messages().size(), 1u);
}

// "100" alone is "cem", but with anything after it the hundred becomes "Cento". A zero group and
// an empty text both give an empty text, and leading zeros add no words.
TEST(ValorPorExtenso, GroupsOfThreeDigits)
{
    EXPECT_EQ(ExtensoGrupo(QStringLiteral("000")), QString());
    EXPECT_EQ(ExtensoGrupo(QStringLiteral("100")), QStringLiteral("cem"));
    EXPECT_EQ(ExtensoGrupo(QStringLiteral("110")), QStringLiteral("Cento e Dez"));
    EXPECT_EQ(ExtensoGrupo(QStringLiteral("013")), QStringLiteral("Treze"));
    EXPECT_EQ(ExtensoGrupo(QStringLiteral("203")), QStringLiteral("Duzentos e Tres"));
    EXPECT_EQ(ExtensoGrupo(QString()), QString());
}
