/*
 * Runs two text cleaners on fixed strings, the null string included.
 */
#include "core/LimpezaTexto.h"

#include <gtest/gtest.h>

TEST(LimpezaTexto, RemoveAcentosKeepsEverythingElse)
{
    // The º becomes a blank, so two blanks precede the 5.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("AÇÃO São João ÑÜ ñü Rua nº 5, 1ª")),
              QStringLiteral("ACAO Sao Joao NU nu Rua n  5, 1ª"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("àáâãä èéêë ìíîï òóôõö ùúûü")),
              QStringLiteral("aaaaa eeee iiii ooooo uuuu"));
    EXPECT_EQ(RemoveAcentos(QString()), QString());
}

TEST(LimpezaTexto, LineBreaksBecomeBlanks)
{
    // CR LF becomes two blanks.
    EXPECT_EQ(RemoveQuebrasLinha(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a  b c d"));
    EXPECT_EQ(RemoveQuebrasLinha(QString()), QString());
}
