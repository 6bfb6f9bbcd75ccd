/*
 * Measures a discount against a percentage limit and splits it over the lines of a service order.
 * avaliarDesconto judges through percentualDesconto, and gravarPartesDesconto stores what
 * partesDoDesconto works out. Only that last step touches the database; the rest is plain
 * arithmetic on the values passed in.
 */
#include "services/Descontos.h"

#include "platform/db/Transaction.h"

#include <QVariant>

namespace oficina {

Currency percentualDesconto(Currency desconto, Currency total)
{
    if (desconto <= Currency() || total == Currency())
        return {};
    return (desconto * Currency::fromUnits(100)) / total;
}

// Each raw value carries the scale once, so their product carries it twice; dividing by 100 and
// one scale leaves a raw amount. The 128-bit product cannot overflow. 10% of 99.99 is 9.999 and is
// cut to 9.99, where rounding would exceed the limit.
Currency descontoNoLimite(Currency limitePercentual, Currency total)
{
    // limite × total / 100 exactly in ten-thousandths of a cent... then cut to the cent.
    const __int128 bruto = __int128(limitePercentual.raw()) * total.raw() / (100 * Currency::Scale);
    return Currency::fromRaw(std::int64_t(bruto)).truncated(2);
}

SituacaoDesconto avaliarDesconto(Currency desconto, Currency total, Currency limitePercentual, Currency liberado)
{
    // Must come before the percentage, which is 0 for a zero total and would pass as within the
    // limit.
    if (desconto > Currency() && total == Currency())
        return SituacaoDesconto::SemTotal;
    const Currency p = percentualDesconto(desconto, total);
    // Both bounds must be exceeded: with a limit of 5 and a release of 8, 7 passes and 9 does not.
    return p > limitePercentual && p > liberado ? SituacaoDesconto::AcimaLimite : SituacaoDesconto::Dentro;
}

std::vector<Currency> partesDoDesconto(const std::vector<Currency>& subtotais, Currency desconto)
{
    std::vector<Currency> partes(subtotais.size());
    Currency total;
    for (Currency s : subtotais)
        total += s;
    if (partes.empty() || desconto == Currency() || total == Currency())
        return partes;
    Currency dadas;
    // Stops before the last line, which takes the remainder: 10.00 over three equal lines gives
    // 3.33, 3.33 and 3.34.
    for (size_t i = 0; i + 1 < partes.size(); ++i) {
        const __int128 p = __int128(subtotais[i].raw()) * desconto.raw() / total.raw();
        partes[i] = Currency::fromRaw(std::int64_t(p)).rounded(2);
        dadas += partes[i];
    }
    partes.back() = desconto - dadas;
    return partes;
}

bool gravarPartesDesconto(Connection& c, int numero, const QString& tipo, Currency desconto)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        // Locks the order's row until the transaction ends, so its status cannot change between
        // this test and the writes below.
        feito = c.scalar(QStringLiteral("select situacao from servicomaster where numero=:n for update"),
                         {{QStringLiteral("n"), numero}})
                    .toInt() == 0;
        if (!feito)
            return;
        // The fixed order decides which line is last and so takes the remainder; partes and linhas
        // are matched by index.
        const DataSet linhas = c.select(QStringLiteral("select inc, subtotal from servicodetail where numero=:n and "
                                                       "tipo=:t order by inc"),
                                        {{QStringLiteral("n"), numero}, {QStringLiteral("t"), tipo}});
        std::vector<Currency> subtotais;
        for (int i = 0; i < linhas.recordCount(); ++i)
            subtotais.push_back(linhas.field(i, QStringLiteral("subtotal")).asCurrency());
        const std::vector<Currency> partes = partesDoDesconto(subtotais, desconto);
        for (int i = 0; i < linhas.recordCount(); ++i)
            c.exec(QStringLiteral("update servicodetail set valordesconto=:v where inc=:i"),
                   {{QStringLiteral("v"), QVariant::fromValue(partes[size_t(i)])},
                    {QStringLiteral("i"), linhas.field(i, QStringLiteral("inc")).asInteger()}});
    });
    return feito;
}

} // namespace oficina
