/*
 * Computes the tax values of item rows on integers: amounts are raw counts of 1/Scale, products
 * are formed in 128 bits, and arredondarPar divides them back with one rounding. daLinha gathers a
 * row's columns, calcularTributosItem applies the rules, and comTributosCalculados repeats this
 * for each row and appends the results as columns. The order of the rules matters, because the IPI
 * enters the ICMS-ST base and the own ICMS is subtracted from the ICMS-ST.
 */
#include "invoices/TributosItem.h"

#include <QStringList>

namespace notas {

namespace calc_item {

constexpr std::int64_t escala = Currency::Scale;

// num / den rounded to the nearest integer, halves to even.
std::int64_t arredondarPar(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // The sign is set aside so that the remainder is never negative and both signs round alike.
    const bool negativo = num < 0;
    if (negativo)
        num = -num;
    __int128 q = num / den;
    const __int128 r = num % den;
    // Halves go to the even neighbour: 25/10 has q = 2 and stays 2, 35/10 has q = 3 and becomes 4,
    // and -25/10 gives -2.
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return static_cast<std::int64_t>(negativo ? -q : q);
}

// a × pct / 100 (pct a percentage), in four decimals, halves to even.
Currency percentualPar(Currency a, Currency pct)
{
    // Both raws carry the scale, so dividing by 100 × escala leaves one scale in the result: 18%
    // of 100.00 is 1000000 × 180000 / 1000000 = 180000, or 18.00.
    return Currency::fromRaw(arredondarPar(static_cast<__int128>(a.raw()) * pct.raw(), __int128(100) * escala));
}

// a × (1 + pct / 100).
Currency acrescidoPct(Currency a, Currency pct)
{
    // The factor is built before the division, so there is a single rounding: 40% gives (1000000 +
    // 400000) / 1000000 = 1.4.
    return Currency::fromRaw(
        arredondarPar(static_cast<__int128>(a.raw()) * (100 * escala + pct.raw()), __int128(100) * escala));
}

// a × (1 − pct / 100).
Currency reduzidoPct(Currency a, Currency pct)
{
    return Currency::fromRaw(
        arredondarPar(static_cast<__int128>(a.raw()) * (100 * escala - pct.raw()), __int128(100) * escala));
}

// a × b of two amounts.
Currency produtoPar(Currency a, Currency b)
{
    return Currency::fromRaw(arredondarPar(static_cast<__int128>(a.raw()) * b.raw(), escala));
}

// A column absent from the data set counts as 0, so a query that selects fewer columns still
// works.
Currency valor(const DataSet& d, int linha, const char* coluna)
{
    const QString nome = QLatin1String(coluna);
    return d.hasField(nome) ? d.field(linha, nome).asCurrency() : Currency{};
}

} // namespace calc_item

using namespace calc_item;

LinhaTributavel LinhaTributavel::daLinha(const DataSet& d, int linha)
{
    LinhaTributavel l;
    l.total = valor(d, linha, "total");
    l.ratdesc = valor(d, linha, "ratdesc");
    l.ratfrete = valor(d, linha, "ratfrete");
    l.ratseguro = valor(d, linha, "ratseguro");
    l.ratdespesas = valor(d, linha, "ratdespesas");
    l.icms = valor(d, linha, "icms");
    if (d.hasField(QStringLiteral("tributacao")))
        l.tributacao = d.field(linha, QStringLiteral("tributacao")).asString().trimmed();
    l.percentualRedBaseCalcICMS = valor(d, linha, "percentualRedBaseCalcICMS");
    l.aliquotaIPI = valor(d, linha, "aliquotaIPI");
    l.qUnidIPI = valor(d, linha, "qUnidIPI");
    l.vUnidIPI = valor(d, linha, "vUnidIPI");
    l.pis = valor(d, linha, "pis");
    l.cofins = valor(d, linha, "cofins");
    l.mvast = valor(d, linha, "mvast");
    l.percentualRedBaseCalcICMSST = valor(d, linha, "percentualRedBaseCalcICMSST");
    l.icmsst = valor(d, linha, "icmsst");
    return l;
}

TributosCalculados calcularTributosItem(const LinhaTributavel& l)
{
    TributosCalculados t;
    const Currency encargos = l.total + l.ratfrete + l.ratseguro + l.ratdespesas;
    // With total 100, freight 10, discount 5 and a rate of 18%, base is 105 and vICMS is 18.90,
    // while vBCICMS shows the plain total of 100.
    const Currency base = encargos - l.ratdesc;
    // 1. and 2.
    t.vBCICMS = l.total;
    t.vICMS = percentualPar(base, l.icms);
    // 3. The IPI by unit wins over the rate, even at a unit value of 0.
    if (l.qUnidIPI > Currency{})
        t.vIPI = produtoPar(l.qUnidIPI, l.vUnidIPI);
    else if (l.aliquotaIPI > Currency{})
        t.vIPI = percentualPar(l.total, l.aliquotaIPI);
    // 4. and 5. On the item total.
    if (l.pis > Currency{})
        t.vPIS = percentualPar(l.total, l.pis);
    if (l.cofins > Currency{})
        t.vCOFINS = percentualPar(l.total, l.cofins);
    // The ICMS-ST base starts from the charges and the IPI, without the discount share.
    const Currency baseST = encargos + t.vIPI.value_or(Currency{});
    const QString& cst = l.tributacao;
    auto icmsST = [&](Currency bcST) {
        // Reads vICMS when called, and it is set by then. A negative difference becomes 0.
        const Currency v = percentualPar(bcST, l.icmsst) - *t.vICMS;
        return v < Currency{} ? Currency{} : v;
    };
    // 6. Tax substitution.
    if (cst == QLatin1String("10") || cst == QLatin1String("110") || cst == QLatin1String("210")) {
        // Continuing the example without IPI: baseST is 110, an mvast of 40 makes it 154, 18% of
        // that is 27.72, and less 18.90 the ICMS-ST is 8.82.
        t.vBCICMSST = acrescidoPct(baseST, l.mvast);
        t.vICMSST = icmsST(*t.vBCICMSST);
    }
    // 7. Reduced base.
    if (cst == QLatin1String("20") || cst == QLatin1String("120") || cst == QLatin1String("220")) {
        t.vBCICMS = reduzidoPct(base, l.percentualRedBaseCalcICMS);
        t.vICMS = percentualPar(*t.vBCICMS, l.icms);
    }
    // 8. Reduced base with tax substitution: only the ST base is reduced; the own ICMS stays on the
    // unreduced base.
    if (cst == QLatin1String("70")) {
        t.vBCICMSST = reduzidoPct(acrescidoPct(baseST, l.mvast), l.percentualRedBaseCalcICMSST);
        t.vICMSST = icmsST(*t.vBCICMSST);
    }
    return t;
}

const QStringList& camposTributosCalculados()
{
    static const QStringList c = {QStringLiteral("vBCICMS"), QStringLiteral("vICMS"),     QStringLiteral("vIPI"),
                                  QStringLiteral("vPIS"),    QStringLiteral("vCOFINS"),   QStringLiteral("vBCICMSST"),
                                  QStringLiteral("vICMSST")};
    return c;
}

DataSet comTributosCalculados(const DataSet& itens)
{
    // The columns are added without a test, so rows that already have them would get them twice;
    // calcularResumoTributos checks before calling.
    std::vector<FieldInfo> campos = itens.fields();
    for (const QString& n : camposTributosCalculados())
        campos.push_back({n, FieldType::Decimal, 4});
    DataSet r(campos);
    for (int i = 0; i < itens.recordCount(); ++i) {
        std::vector<QVariant> linha;
        linha.reserve(campos.size());
        for (int k = 0; k < itens.fieldCount(); ++k)
            linha.push_back(itens.value(i, k));
        const TributosCalculados t = calcularTributosItem(LinhaTributavel::daLinha(itens, i));
        // This order must match camposTributosCalculados, since values and columns are paired by
        // position. An absent value becomes a null QVariant, not 0.
        for (const std::optional<Currency>* v :
             {&t.vBCICMS, &t.vICMS, &t.vIPI, &t.vPIS, &t.vCOFINS, &t.vBCICMSST, &t.vICMSST})
            linha.push_back(*v ? QVariant::fromValue(**v) : QVariant());
        r.appendRow(std::move(linha));
    }
    r.setCurrentRow(itens.currentRow());
    return r;
}

} // namespace notas
