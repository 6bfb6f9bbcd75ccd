// A text cut into the lines that fit: by columns, a table of cases (exact fit, long words, accents,
// the text's own line breaks, indentation, blanks at the cuts), and by a font's width in centimetres.
#include "platform/report/QuebraDeLinhas.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nome;
    const char* texto;
    int colunas;
    QStringList linhas;
};

} // namespace

TEST(QuebraDeLinhas, PorColunas)
{
    const auto L = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* s : l)
            r << QString::fromUtf8(s);
        return r;
    };
    const Caso casos[] = {
        {"cabe exato", "abcde fghij", 11, L({"abcde fghij"})},
        {"um a menos", "abcde fghij", 10, L({"abcde", "fghij"})},
        {"palavra maior que a largura fica inteira", "a palavramuitolonga b", 5, L({"a", "palavramuitolonga", "b"})},
        {"palavra maior no começo", "palavramuitolonga de novo", 8, L({"palavramuitolonga", "de novo"})},
        {"acentos contam uma coluna", "ação é já", 6, L({"ação é", "já"})},
        {"acentos no corte", "órgão público técnico", 13, L({"órgão público", "técnico"})},
        {"quebras do texto", "um\r\ndois\rtrês\nquatro", 80, L({"um", "dois", "três", "quatro"})},
        {"linha vazia fica", "primeira\n\nterceira", 80, L({"primeira", "", "terceira"})},
        {"quebra e largura juntas", "um dois três\nquatro", 7, L({"um dois", "três", "quatro"})},
        {"recuo fica na primeira parte", "   recuo de parágrafo", 10, L({"   recuo", "de", "parágrafo"})},
        {"brancos do corte e do fim somem", "a    b   ", 2, L({"a", "b"})},
        {"brancos entre palavras que cabem ficam", "a  b", 4, L({"a  b"})},
        {"texto vazio", "", 10, L({""})},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(report::quebrarEmLinhas(QString::fromUtf8(c.texto), c.colunas), c.linhas) << c.nome;
}

TEST(QuebraDeLinhas, PelaLarguraNaFonte)
{
    report::Font f;
    f.family = report::FontFamily::Helvetica;
    f.size = 10;
    const QString frase = QStringLiteral("Contém este livro três folhas numeradas eletronicamente");
    // The width of the first three words (and a hair for the conversion to centimetres and back): they
    // make the first line.
    const double tresPalavras = report::textWidth(QStringLiteral("Contém este livro"), f) / report::PointsPerCm + 1e-9;
    const QStringList linhas = report::quebrarEmLinhas(frase, f, tresPalavras);
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas.first(), QStringLiteral("Contém este livro"));
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), frase);
    // Every line of more than one word fits.
    for (const QString& l : linhas)
        if (l.contains(QLatin1Char(' ')))
            EXPECT_LE(report::textWidth(l, f) / report::PointsPerCm, tresPalavras) << l.toStdString();
    // Wide enough for the whole sentence: one line.
    EXPECT_EQ(report::quebrarEmLinhas(frase, f, 30), QStringList{frase});
}
