/*
 * Spells a money amount in Portuguese words by turning it into a fixed nine-character text and
 * wording that text in groups of three digits. The range is tested first, then the amount is
 * rounded, and ExtensoGrupo words the thousands, the units and the centavos. ValorPorExtenso joins
 * the three results, choosing separators and singular or plural from the digits.
 */
#include "core/ValorPorExtenso.h"

namespace extenso {

// Index 0 is empty in all four tables, so a zero digit adds no word and the joining code can test
// for an empty text.
const char* const Unidades[10] = {"", "Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
const char* const OnzeADezenove[10] = {"",       "Onze",      "Doze",      "Treze",   "Quatorze",
                                       "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char* const Dezenas[10] = {"",          "Dez",      "Vinte",   "Trinta",  "Quarenta",
                                 "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char* const Centenas[10] = {"",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
                                  "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

// A position past the end, or a character that is no digit, counts as 0, so a short text is never
// read out of bounds.
int digito(const QString& s, int i)
{
    if (i >= s.size())
        return 0;
    int d = s.at(i).unicode() - u'0';
    return d >= 0 && d <= 9 ? d : 0;
}

} // namespace extenso

QString ExtensoGrupo(const QString& tresDigitos)
{
    const int h = extenso::digito(tresDigitos, 0);
    const int d = extenso::digito(tresDigitos, 1);
    const int u = extenso::digito(tresDigitos, 2);
    QString dezena, unidade;
    // Ten itself stays in Dezenas: "015" gives "Quinze", "010" gives "Dez".
    if (d == 1 && u != 0) {
        unidade = QLatin1String(extenso::OnzeADezenove[u]);
    } else {
        dezena = QLatin1String(extenso::Dezenas[d]);
        unidade = QLatin1String(extenso::Unidades[u]);
    }
    QString centena;
    // 100 alone is "cem", while 115 takes "Cento" and becomes "Cento e Quinze".
    if (h == 1 && dezena.isEmpty() && unidade.isEmpty())
        centena = QStringLiteral("cem");
    else
        centena = QLatin1String(extenso::Centenas[h]);

    QString out = centena;
    if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()))
        out += QStringLiteral(" e ");
    out += dezena;
    if (!dezena.isEmpty() && !unidade.isEmpty())
        out += QStringLiteral(" e ");
    out += unidade;
    return out;
}

bool ValorPorExtensoNoIntervalo(Currency Valor)
{
    return !(Valor > Currency::fromString(u"999999.99") || Valor < Currency());
}

QString MensagemValorForaDoIntervalo()
{
    return QStringLiteral("O valor está fora do intervalo permitido.") +
           QStringLiteral("O número deve ser maior ou igual a zero e menor que 999.999,99.") +
           QStringLiteral(" Se não for corrigido o número não será escrito por extenso.");
}

QString ValorPorExtenso(Currency Valor)
{
    if (!ValorPorExtensoNoIntervalo(Valor))
        return {};
    if (Valor.isZero())
        return {};

    // "000000.00": six integer digits and two decimals, rounded to centavos.
    const Currency arredondado = Valor.rounded(2);
    if (arredondado.isZero())
        return QStringLiteral("zero");
    // raw() counts ten-thousandths, so dividing by 100 leaves centavos: 1500.50 is 15005000 raw,
    // 150050 centavos, then "001500.50".
    const std::int64_t centavosTotal = arredondado.raw() / 100;
    const QString s = QString::number(centavosTotal / 100).rightJustified(6, u'0') + u'.' +
                      QString::number(centavosTotal % 100).rightJustified(2, u'0');
    const QString milhares = s.mid(0, 3);
    const QString unidades = s.mid(3, 3);
    const QString M = ExtensoGrupo(milhares);
    const QString U = ExtensoGrupo(unidades);
    // The leading zero makes a three-digit group: "50" is worded as "050".
    const QString C = ExtensoGrupo(u'0' + s.mid(7, 2));

    QString out = M;
    // 2000.00 gets its currency name here, "Dois Mil Reais"; the test for "000" further down keeps
    // Reais from being added twice.
    if (!M.isEmpty())
        out += unidades == QLatin1String("000") ? QStringLiteral(" Mil Reais") : QStringLiteral(" Mil, ");
    if (!U.isEmpty() && ((s.mid(3, 2) == QLatin1String("00") && !M.isEmpty() && s.at(5) != u'0') || C.isEmpty()))
        out += u' ';
    if (!M.isEmpty() || !U.isEmpty())
        out += U;
    // The singular needs the whole integer part to be 1; 1001 has thousands and takes Reais.
    if (M.isEmpty() && unidades == QLatin1String("001"))
        out += QStringLiteral(" Real");
    else if (unidades != QLatin1String("000"))
        out += QStringLiteral(" Reais");
    if (C.isEmpty())
        return out + u'.';
    if (M.isEmpty() && U.isEmpty())
        out = C;
    else
        out += QStringLiteral(", e ") + C;
    out += s.mid(7, 2) == QLatin1String("01") ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos.");
    return out;
}

QString ValorPorExtenso(double Valor)
{
    // Amounts far outside the range are refused before they reach the fixed-point type.
    if (Valor > 1e12 || Valor < -1e12)
        return ValorPorExtenso(Valor < 0 ? Currency::fromUnits(-1) : Currency::fromUnits(1000000));
    return ValorPorExtenso(Currency::fromDouble(Valor));
}
