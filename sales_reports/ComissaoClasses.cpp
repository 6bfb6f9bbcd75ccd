/*
 * Runs the commission procedure for one workstation, branch and period, then reads the resulting
 * figures back from the database. calcular has to come first, because porClasse and totais read
 * the rows of comissao stored under the same ip, branch and dates. The other queries (documents,
 * units, goal, amounts paid) go to their own tables and do not depend on that run. metas and
 * participacaoDevolucao touch no database: they turn figures the caller already holds into ratios.
 * An empty seller code selects the whole branch in porClasse and totais.
 */
#include "sales_reports/ComissaoClasses.h"

namespace comissao {

namespace {

// Binds f, i and t unconditionally, but ip and v only when they hold text, so that the list
// matches the placeholders of the SQL. Queries without :ip pass an empty ip. documentos, unidades
// and listaDocumentos always name :v, so they need a non-empty seller code.
Params periodo(const QString& ip, const QString& filial, const QDate& inicio, const QDate& fim, const QString& vendedor)
{
    Params p{{QStringLiteral("f"), filial}, {QStringLiteral("i"), inicio}, {QStringLiteral("t"), fim}};
    if (!ip.isEmpty())
        p.push_back({QStringLiteral("ip"), ip});
    if (!vendedor.isEmpty())
        p.push_back({QStringLiteral("v"), vendedor});
    return p;
}

// The seller condition of the readers: present only for the individual variant.
QString doVendedor(const QString& vendedor)
{
    // Same emptiness test as in periodo, so :v stands in the SQL exactly when it is bound.
    return vendedor.isEmpty() ? QString() : QStringLiteral(" and vendedor = :v");
}

} // namespace

std::optional<int> calcular(Connection& c, const Calculo& k)
{
    // The general variant sends an empty seller, whatever k.vendedor holds, together with g = 1.
    const std::vector<DataSet> r = c.call(QStringLiteral("CALL CalcularComissao(:ip, :f, :i, :t, :v, :g, :a, :r)"),
                                          {{QStringLiteral("ip"), k.ip},
                                           {QStringLiteral("f"), k.filial},
                                           {QStringLiteral("i"), k.inicio},
                                           {QStringLiteral("t"), k.fim},
                                           {QStringLiteral("v"), k.geral ? QString() : k.vendedor},
                                           {QStringLiteral("g"), k.geral ? 1 : 0},
                                           {QStringLiteral("a"), k.abaterEncargos ? 1 : 0},
                                           {QStringLiteral("r"), k.refazer ? 1 : 0}});
    // The call yields a list of result sets, so the count is found by its column name and not by
    // position. Sets without rows or without that column are passed over, and if none qualifies
    // the result is empty.
    for (const DataSet& d : r)
        if (d.recordCount() > 0 && d.hasField(QStringLiteral("gruposdevolucao"))) {
            const Field f = d.field(0, QStringLiteral("gruposdevolucao"));
            // A null count becomes an empty result, which keeps it apart from a count of 0.
            if (f.isNull())
                return std::nullopt;
            return int(f.asInteger());
        }
    return std::nullopt;
}

DataSet porClasse(Connection& c, const QString& ip, const QString& filial, const QDate& inicio, const QDate& fim,
                  const QString& vendedor)
{
    const bool geral = vendedor.isEmpty();
    // Products are summed first and cut to the cent once per group: two rows of 10.55 at 1.5 %
    // give 0.3165, returned as 0.31, where cutting each row would give 0.30. The individual
    // variant can select vendedor without grouping by it, because the where clause leaves a single
    // seller.
    return c.select(
        QStringLiteral("select comissao, max(percentual) percentual, min(data) data, vendedor, sum(valor) valor,"
                       " truncate(sum(valor * (percentual / 100)), 2) pcomissao, sum(devolucao) devolucao,"
                       " truncate(sum(devolucao * (percentual / 100)), 2) pdevolucao, sum(valorliquido) liquido"
                       " from comissao where id = :ip and data between :i and :t and codigofilial = :f") +
            doVendedor(vendedor) +
            (geral ? QStringLiteral(" group by vendedor, comissao order by vendedor, comissao")
                   : QStringLiteral(" group by comissao order by comissao")),
        periodo(ip, filial, inicio, fim, vendedor));
}

Totais totais(Connection& c, const QString& ip, const QString& filial, const QDate& inicio, const QDate& fim,
              const QString& vendedor)
{
    // Adds up the stored valorcomissao and valorcomisdev instead of applying percentual again, so
    // these totals may differ by cents from the sum of porClasse's truncated columns. The coalesce
    // calls turn the null sums of a period without rows into 0.
    const DataSet d = c.select(
        QStringLiteral("select coalesce(sum(valor), 0), coalesce(sum(devolucao), 0), coalesce(sum(valorcomissao), 0),"
                       " coalesce(sum(valorcomisdev), 0), coalesce(sum(valorliquido), 0), coalesce(sum(desconto), 0)"
                       " from comissao where id = :ip and data between :i and :t and codigofilial = :f") +
            doVendedor(vendedor),
        periodo(ip, filial, inicio, fim, vendedor));
    Totais t;
    if (d.isEmpty())
        return t;
    // Columns are read by position, so a change in the select list must be matched in the indexes
    // below.
    auto v = [&](int k) { return Currency::fromString(d.value(0, k).toString()); };
    t.valor = v(0);
    t.devolucao = v(1);
    t.valorcomissao = v(2);
    t.valorcomisdev = v(3);
    t.valorliquido = v(4);
    t.desconto = v(5);
    return t;
}

int documentos(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& vendedor)
{
    // count(*) yields a row even when nothing matches, so a seller without documents gives 0,
    // which metas answers with empty figures.
    return c
        .scalar(QStringLiteral("select count(*) from contdocs where vendedor = :v and data between :i and :t"
                               " and codigofilial = :f and estornado <> 'S'"),
                periodo(QString(), filial, inicio, fim, vendedor))
        .toInt();
}

Currency unidades(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& vendedor)
{
    // Packs become units before the sum: 3 packs of 12 sold and 1 returned (quantity -1) give 36 -
    // 12 = 24.
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(quantidade * embalagem), 0) from vendaarquivo"
                                " where vendedor = :v and cancelado = 'N' and data between :i and :t"
                                " and codigofilial = :f"),
                 periodo(QString(), filial, inicio, fim, vendedor))
            .toString());
}

std::optional<Currency> cotaMensal(Connection& c, const QString& filial, const QString& vendedor)
{
    const QVariant v =
        c.scalar(QStringLiteral("select cotamensal from vendedores where codigo = :v and codigofilial = :f"),
                 {{QStringLiteral("v"), vendedor}, {QStringLiteral("f"), filial}});
    if (!v.isValid())
        return std::nullopt;
    return Currency::fromString(v.toString());
}

Currency pagoVendedor(Connection& c, const QString& vendedor, const QDate& inicio)
{
    // The <> '' test matters when vendedor is empty: without it the equality would pick up
    // postings that carry no seller code, with it the sum is 0.
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(valor), 0) from movdespesas where data between :i and current_date"
                                " and vendedorcomissao = :v and vendedorcomissao <> ''"),
                 {{QStringLiteral("i"), inicio}, {QStringLiteral("v"), vendedor}})
            .toString());
}

Currency pagoCobrador(Connection& c, const QString& cobrador, const QDate& inicio)
{
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(valor), 0) from movdespesas where data between :i and current_date"
                                " and cobradorcomissao = :v and cobradorcomissao <> ''"),
                 {{QStringLiteral("i"), inicio}, {QStringLiteral("v"), cobrador}})
            .toString());
}

Currency pagoCobradores(Connection& c, const QDate& inicio)
{
    // With no code to compare, the <> '' test alone picks the collectors' postings; a null
    // cobradorcomissao fails it too.
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(valor), 0) from movdespesas where data between :i and current_date"
                                " and cobradorcomissao <> ''"),
                 {{QStringLiteral("i"), inicio}})
            .toString());
}

DataSet listaDocumentos(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                        const QString& vendedor)
{
    // exists keeps one row per document however many valid items it has; a join would repeat the
    // document for each item.
    return c.select(
        QStringLiteral(
            "select d.desconto, d.total, d.totalbruto, d.encargos, d.documento,"
            " d.totalbruto - d.encargos liquido, d.codigofilial, d.data, d.classe, d.vendedor, d.operador"
            " from contdocs d where d.data between :i and :t and d.vendedor = :v and d.codigofilial = :f"
            " and d.estornado <> 'S' and exists (select 1 from vendaarquivo a where a.documento = d.documento"
            " and a.vendedor = d.vendedor and a.cancelado = 'N')"
            " order by d.data, d.classe, d.documento"),
        periodo(QString(), filial, inicio, fim, vendedor));
}

Metas metas(Currency unidades, int documentos, Currency cotamensal, const QDate& inicio, const QDate& fim,
            Currency vendas)
{
    Metas m;
    if (documentos <= 0)
        return m;
    QString media = (unidades / documentos).toString(4);
    // Strips zeros and then the point: "2.5000" becomes "2.5" and "3.0000" becomes "3". The test
    // for a point stops the loop at whole numbers, so "10.0000" ends as "10" and not "1".
    while (media.contains(u'.') && (media.endsWith(u'0') || media.endsWith(u'.')))
        media.chop(1);
    m.mediaItens = media;
    const Currency diaria = cotamensal / 30;
    // daysTo leaves out one end of the period: the 1st to the 11th counts 10 days. The daily goal
    // always assumes a 30-day month.
    const qint64 dias = inicio.daysTo(fim);
    if (dias <= 0 || diaria.isZero())
        return m;
    const Currency vendaDiaria = vendas / dias;
    // With a goal of 3000 (100 a day) and sales of 1500 over 10 days (150 a day) the result is 150
    // * 100 / 100 = 150.
    m.desempenho = vendaDiaria * 100 / diaria;
    return m;
}

QString participacaoDevolucao(const QString& grupos, const QString& documentos)
{
    bool okG = false, okD = false;
    const int g = grupos.trimmed().toInt(&okG);
    const int d = documentos.trimmed().toInt(&okD);
    // Text that is empty or not a whole number takes the same way out as zero documents, which
    // also keeps the division below from a zero divisor.
    if (!okG || !okD || d == 0)
        return QStringLiteral("0 %");
    // Both counts become Currency before dividing, since an int division would drop the fraction:
    // 3 groups over 40 documents give 0.075, then 7.5.
    const Currency parte = Currency::fromUnits(g) / Currency::fromUnits(d) * 100;
    return parte.format(u"##0.00") + QStringLiteral("%");
}

} // namespace comissao
