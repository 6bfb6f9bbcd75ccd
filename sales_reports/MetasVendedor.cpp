/*
 * Compares a seller's sales, day by day, with a daily goal derived from the monthly one. calcular
 * gets the goal from metaMensal, divides it by the days that are not Sundays and turns each row of
 * one grouped query into a Dia.
 */
#include "sales_reports/MetasVendedor.h"

#include "core/Helpers.h"

namespace metas {

// Both ends count in the period, so it spans 31 days: 1 March gives 31 March.
QDate fimAoEntrar(const QDate& inicio)
{
    return inicio.addDays(30);
}

Currency metaMensal(Connection& c, const QString& filial, const QString& vendedor)
{
    const DataSet d =
        c.select(QStringLiteral("select cotamensal from vendedores where codigo = :v and codigofilial = :f limit 1"),
                 {{QStringLiteral("v"), vendedor}, {QStringLiteral("f"), filial.left(5)}});
    return d.isEmpty() ? Currency() : d.field(0, QStringLiteral("cotamensal")).asCurrency();
}

Desempenho calcular(Connection& c, const QString& filial, const QString& vendedor, const QDate& inicio,
                    const QDate& fim)
{
    Desempenho r;
    r.metaMensal = metaMensal(c, filial, vendedor);
    r.diasVenda = ContaDiasSemDomingo(inicio.startOfDay(), fim.startOfDay());
    // Guards the division below; the result still carries the monthly goal.
    if (r.diasVenda <= 0)
        return r;
    // A goal of 2600 over 26 days gives 100 a day.
    r.metaDiaria = r.metaMensal / std::int64_t(r.diasVenda);
    // Days without sales return no row and so get no entry.
    const DataSet d =
        c.select(QStringLiteral("select data, concat(dayofmonth(data), '/', month(data)) as dia, sum(total) as total "
                                "from vendaarquivo where vendedor = :v and codigofilial = :f and cancelado = 'N' "
                                "and data between :i and :fim group by data order by data"),
                 {{QStringLiteral("v"), vendedor},
                  {QStringLiteral("f"), filial.left(5)},
                  {QStringLiteral("i"), inicio},
                  {QStringLiteral("fim"), fim}});
    const Currency cem = Currency::fromUnits(100);
    for (int i = 0; i < d.recordCount(); ++i) {
        Dia dia;
        dia.data = d.field(i, QStringLiteral("data")).asDate();
        dia.rotulo = d.field(i, QStringLiteral("dia")).asString();
        dia.total = d.field(i, QStringLiteral("total")).asCurrency();
        // With a daily goal of 100, sales of 150 give 150 x 100 / 100 = 150.
        dia.realizado = r.metaDiaria.isZero() ? Currency() : dia.total * cem / r.metaDiaria;
        r.dias.push_back(dia);
    }
    return r;
}

} // namespace metas
