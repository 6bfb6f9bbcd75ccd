/*
 * Adds up a year's uncancelled archived sale items per branch in one grouped query, and leaves
 * profit and margin to be worked out from the sums on demand. Because the margin is a ratio, a
 * total over several branches has to come from their summed sales and costs, not from their
 * margins.
 */
#include "analysis/LucroAnual.h"

#include "platform/db/Connection.h"

#include <QDate>

namespace gerencial {

std::optional<Currency> LucroFilial::margem() const
{
    // Sales of 150.00 on a cost of 120.00 leave a profit of 30.00 and a margin of 30 x 100 / 120 =
    // 25.
    if (custos == Currency())
        return std::nullopt;
    return (lucro() * Currency::fromString(u"100")) / custos;
}

std::vector<LucroFilial> lucroAnualPorFilial(Connection& c, int ano, const QString& filial)
{
    // The sales value and cost as the shared totals of sale items count them, over the year as a
    // range of dates so an index on the date serves.
    Params p{{QStringLiteral("ini"), QDate(ano, 1, 1)}, {QStringLiteral("fim"), QDate(ano, 12, 31)}};
    // preco and custo apply to base units, while ratdesc comes off once per line: 2 packs of 12 at
    // 1.50 with a ratdesc of 1.00 give 24 x 1.50 - 1.00 = 35.00.
    QString sql = QStringLiteral(
        "select codigofilial, sum(quantidade * embalagem) as quantidade, sum(abs(quantidade * embalagem) * preco - "
        "ratdesc) as valorVenda, sum(abs(quantidade * embalagem) * custo) as Valorcustos from vendaarquivo where "
        "data between :ini and :fim and cancelado = 'N'");
    if (!filial.isEmpty()) {
        sql += QStringLiteral(" and codigofilial = :filial");
        p.push_back({QStringLiteral("filial"), filial});
    }
    sql += QStringLiteral(" group by codigofilial order by codigofilial");
    const DataSet d = c.select(sql, p);
    std::vector<LucroFilial> r;
    for (int i = 0; i < d.recordCount(); ++i) {
        LucroFilial l;
        l.filial = d.field(i, QStringLiteral("codigofilial")).asString();
        l.quantidade = d.field(i, QStringLiteral("quantidade")).asCurrency();
        l.venda = d.field(i, QStringLiteral("valorVenda")).asCurrency();
        l.custos = d.field(i, QStringLiteral("Valorcustos")).asCurrency();
        r.push_back(l);
    }
    return r;
}

QString nomeDaFilial(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select concat(fantasia, ' - ', cidade) from filiais where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
        .toString();
}

} // namespace gerencial
