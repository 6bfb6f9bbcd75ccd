/*
 * Cuts text greedily into lines: the column and centimetre overloads only supply a fit test, and
 * the general one splits at line breaks, then cuts each line until its rest fits.
 */
#include "platform/report/QuebraDeLinhas.h"

#include <QRegularExpression>

namespace report {

namespace {

bool branco(const QString& s, qsizetype i)
{
    return i < s.size() && s.at(i) == u' ';
}

QString semBrancosNoFim(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// One line without breaks, cut into the parts that fit.
void quebrarLinha(const QString& linha, const CabeNaLargura& cabe, QStringList& saida)
{
    QString resto = semBrancosNoFim(linha);
    while (!cabe(resto)) {
        qsizetype inicio = 0;
        while (branco(resto, inicio))
            ++inicio;
        // The longest part that fits and ends before a blank; else the first word, whole.
        qsizetype corte = -1;
        // Stops at the first prefix refused, so `cabe` must not accept a longer one after that. At
        // 8 columns "casa azul grande" gives corte 4: "casa" fits, "casa azul" (9) does not.
        for (qsizetype i = resto.indexOf(u' ', inicio); i >= 0; i = resto.indexOf(u' ', i + 1)) {
            if (!cabe(resto.left(i)))
                break;
            corte = i;
        }
        if (corte < 0)
            corte = resto.indexOf(u' ', inicio);
        // No blank follows the first word, so the rest goes out whole though too wide; looping on
        // would never end.
        if (corte < 0)
            break;
        saida << semBrancosNoFim(resto.left(corte));
        while (branco(resto, corte))
            ++corte;
        resto = resto.mid(corte);
    }
    saida << resto;
}

} // namespace

QStringList quebrarEmLinhas(const QString& texto, const CabeNaLargura& cabe)
{
    // CR LF comes first in the alternation, so the pair counts as one break and adds no empty
    // line.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList saida;
    for (const QString& linha : texto.split(quebra))
        quebrarLinha(linha, cabe, saida);
    return saida;
}

QStringList quebrarEmLinhas(const QString& texto, int colunas)
{
    return quebrarEmLinhas(texto, [colunas](const QString& s) { return s.size() <= colunas; });
}

QStringList quebrarEmLinhas(const QString& texto, const Font& f, double larguraCm)
{
    const double largura = cm(larguraCm);
    return quebrarEmLinhas(texto, [&f, largura](const QString& s) { return textWidth(s, f) <= largura; });
}

} // namespace report
