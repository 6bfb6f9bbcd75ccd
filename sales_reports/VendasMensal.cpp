/*
 * Sums a year of closed-day sales and costs by month and supplies the month labels for showing
 * them. consulta only prepares the SQL and its values; somar runs them and places each row in the
 * slot of its month, from which the yearly totals are added up. somar accepts any query that
 * returns the columns data, totalcupom and Valorcustos.
 */
#include "sales_reports/VendasMensal.h"

#include "platform/db/DataSet.h"

#include <QDate>

namespace vendasmensal {

Consulta consulta(int ano, const QString& filial, const QString& codigo)
{
    Consulta q;
    // The year as a range of days, so the (data, codigofilial) index can serve it.
    // Only what the months read (a day of the month, the coupon total and the cost), summed as the sales
    // report's head sums them.
    q.sql = QStringLiteral("select min(data) as data, sum(total-ratdesc+rateioencargos) as totalcupom, "
                           "sum(abs((quantidade*embalagem))*custo) as Valorcustos from vendaarquivo\n"
                           " where data between :inicio and :fim\n and cancelado = 'N'\n");
    // Both days are included. The range must stay within one year, because grouping by month(data)
    // would merge the same month of different years.
    q.valores = {{QStringLiteral("inicio"), QDate(ano, 1, 1)}, {QStringLiteral("fim"), QDate(ano, 12, 31)}};
    // "Todas" is five characters long, so the same cut finds it and also takes the code out of a
    // longer branch text.
    if (filial.left(5) != QLatin1String("Todas")) {
        q.sql += QStringLiteral(" and codigofilial = :filial\n");
        q.valores.push_back({QStringLiteral("filial"), filial.left(5)});
    }
    // An empty code means every product.
    if (!codigo.isEmpty()) {
        q.sql += QStringLiteral(" and codigo = :codigo\n");
        q.valores.push_back({QStringLiteral("codigo"), codigo});
    }
    // Comes after the optional conditions, which belong to the where clause.
    q.sql += QStringLiteral(" group by month(data) order by month(data)");
    return q;
}

// Tells the user which registers the figures cover, according to the kind of sales read.
QString vendasLidas(bool diasEncerrados)
{
    if (!diasEncerrados)
        return QStringLiteral("Vendas lidas: as dos caixas ainda abertos (o dia ainda não encerrado).");
    return QStringLiteral("Vendas lidas: as dos caixas já fechados (F6, \"Fechar caixa\"). As vendas de um caixa "
                          "ainda aberto entram quando ele é fechado.");
}

Currency Meses::totalVenda() const
{
    Currency t;
    for (Currency v : venda)
        t += v;
    return t;
}

Currency Meses::totalCusto() const
{
    Currency t;
    for (Currency v : custo)
        t += v;
    return t;
}

Meses somar(Connection& c, const QString& sql, const Params& valores)
{
    const DataSet d = c.select(sql, valores);
    Meses m;
    for (int i = 0; i < d.recordCount(); ++i) {
        const QDate data = d.field(i, QStringLiteral("data")).asDate();
        // An invalid date has month 0, which would index before the first slot.
        if (!data.isValid())
            continue;
        // January is slot 0. Adding instead of assigning lets a query return several rows for one
        // month.
        m.venda[data.month() - 1] += d.field(i, QStringLiteral("totalcupom")).asCurrency();
        m.custo[data.month() - 1] += d.field(i, QStringLiteral("Valorcustos")).asCurrency();
    }
    return m;
}

// Profit over cost, not over sales: 150 sold at a cost of 100 gives 50. A zero cost gives zero
// instead of a division, and the result is not rounded here.
Currency margem(Currency venda, Currency custo)
{
    if (custo == Currency())
        return Currency();
    return Currency::fromDouble((venda.toDouble() / custo.toDouble() - 1.0) * 100.0);
}

// Built on the first call and shared afterwards, so the returned reference stays valid. January
// comes first, as in the slots of Meses, and the names are padded with spaces to one length so
// that the colons line up in a fixed-width font.
const QStringList& mesesGrade()
{
    static const QStringList l = {
        QStringLiteral("Janeiro   :"), QStringLiteral("Fevereiro :"), QStringLiteral("Março     :"),
        QStringLiteral("Abril     :"), QStringLiteral("Maio      :"), QStringLiteral("Junho     :"),
        QStringLiteral("Julho     :"), QStringLiteral("Agosto    :"), QStringLiteral("Setembro  :"),
        QStringLiteral("Outubro   :"), QStringLiteral("Novembro  :"), QStringLiteral("Dezembro  :")};
    return l;
}

// Same order as the grid labels, but bare names without padding or colon.
const QStringList& mesesGrafico()
{
    static const QStringList l = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                  QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                  QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                  QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return l;
}

// Dots pad each label to 13 characters, colon included: JANEIRO takes five and FEVEREIRO three.
const QStringList& mesesListagem()
{
    static const QStringList l = {
        QStringLiteral("JANEIRO.....:"), QStringLiteral("FEVEREIRO...:"), QStringLiteral("MARÇO.......:"),
        QStringLiteral("ABRIL.......:"), QStringLiteral("MAIO........:"), QStringLiteral("JUNHO.......:"),
        QStringLiteral("JULHO.......:"), QStringLiteral("AGOSTO......:"), QStringLiteral("SETEMBRO....:"),
        QStringLiteral("OUTUBRO.....:"), QStringLiteral("NOVEMBRO....:"), QStringLiteral("DEZEMBRO....:")};
    return l;
}

} // namespace vendasmensal
