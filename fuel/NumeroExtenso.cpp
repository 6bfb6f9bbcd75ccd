/*
 * Builds the words for a number from two groups of three digits, thousands and units. centena
 * spells one group from the word tables, and juntar joins the pieces, dropping the joiner when
 * either side is empty.
 */
#include "fuel/NumeroExtenso.h"

#include <array>

namespace postos {

namespace {

// The empty first entry lets a zero digit vanish in juntar.
const std::array<const char*, 21> unidades = {"",       "um",        "dois",      "tres",    "quatro",   "cinco",
                                              "seis",   "sete",      "oito",      "nove",    "dez",      "onze",
                                              "doze",   "treze",     "quatorze",  "quinze",  "dezesseis", "dezessete",
                                              "dezoito", "dezenove", "vinte"};
const std::array<const char*, 10> dezenas = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                             "oitenta", "noventa"};
const std::array<const char*, 10> centenas = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                              "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// Puts a word in front of a text: an empty word changes nothing, an empty text becomes the word.
QString juntar(const QString& palavra, const QString& juntor, const QString& texto)
{
    if (palavra.isEmpty())
        return texto;
    if (texto.isEmpty())
        return palavra;
    return palavra + juntor + texto;
}

// 0..999.
QString centena(int h)
{
    // Exactly 100 has its own word; 101 takes "cento" from the table and becomes "cento e um".
    if (h == 100)
        return QStringLiteral("cem");
    const int r = h % 100;
    QString s;
    if (r >= 1 && r <= 20) {
        s = QString::fromLatin1(unidades[std::size_t(r)]);
    } else {
        // A remainder of 25 gives "cinco", then "vinte e cinco". A remainder of 0 leaves s empty,
        // so 200 is just "duzentos".
        s = QString::fromLatin1(unidades[std::size_t(r % 10)]);
        s = juntar(QString::fromLatin1(dezenas[std::size_t(r / 10)]), QStringLiteral(" e "), s);
    }
    return juntar(QString::fromLatin1(centenas[std::size_t(h / 100)]), QStringLiteral(" e "), s);
}

} // namespace

QString NumeroExtenso(int n)
{
    if (n < 0 || n > 999999)
        return {};
    if (n == 0)
        return QStringLiteral("zero");
    QString s = centena(n % 1000);
    if (n / 1000 > 0) {
        const QString milhar = centena(n / 1000) + QStringLiteral(" mil");
        // 1100 gives "um mil e cem" and 1250 "um mil, duzentos e cinquenta"; 2000 has no rest and
        // stays "dois mil".
        s = juntar(milhar, n % 1000 <= 100 ? QStringLiteral(" e ") : QStringLiteral(", "), s);
    }
    return s;
}

} // namespace postos
