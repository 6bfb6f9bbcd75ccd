/*
 * Fetches the rows and the totals of the losses report over one shared FROM and WHERE, so for the
 * same filter both describe the same items. By CFOP, the protocol header is joined and gives the
 * date and the CFOP; by type, the items are read alone, with their own date and type. The helper
 * fills the values while it builds the text, and each mode binds only the names it uses.
 */
#include "stock/RelatorioPerdas.h"

#include "platform/db/Connection.h"

namespace estoque {

namespace {

// The FROM and WHERE of both queries, every value bound.
QString condicoesPerdas(const FiltroPerdas& f, Params& p)
{
    // The assignment discards whatever p held. The product code is bound under the same test that
    // adds its condition further down; the two must change together.
    p = {{QStringLiteral("i"), f.inicio}, {QStringLiteral("fim"), f.fim}, {QStringLiteral("f"), f.filial.left(5)}};
    if (!f.todos)
        p.push_back({QStringLiteral("cod"), f.codigo.trimmed()});
    QString sql;
    if (f.porCfop) {
        // The conditions on b drop items without a header, so the left join acts as an inner one
        // here.
        sql = QStringLiteral(" from produtosperdas as a left join contperdas as b on a.numero = b.numero"
                             " where b.data between :i and :fim and a.codigofilial = :f and b.cfop = :cfop");
        p.push_back({QStringLiteral("cfop"), f.cfop.trimmed()});
        if (!f.todos)
            sql += QStringLiteral(" and a.codigo = :cod");
        return sql;
    }
    sql = QStringLiteral(" from produtosperdas as a where a.data between :i and :fim and a.codigofilial = :f");
    if (!f.todos)
        sql += QStringLiteral(" and a.codigo = :cod");
    if (f.consignados) {
        sql += QStringLiteral(" and a.tipo = 'C'");
    } else {
        // Consignments appear only when asked by consignados: with tipo "C" and that flag off, the
        // two conditions contradict each other and no row is found.
        sql += QStringLiteral(" and a.tipo = :t and a.tipo <> 'C'");
        p.push_back({QStringLiteral("t"), f.tipo.left(1)});
    }
    return sql;
}

} // namespace

DataSet linhasPerdas(Connection& c, const FiltroPerdas& f)
{
    Params p;
    const QString onde = condicoesPerdas(f, p);
    // The order uses the date that the filter tested, the header's or the item's, and inc settles
    // ties.
    return c.select(QStringLiteral("select a.*") + onde +
                        (f.porCfop ? QStringLiteral(" order by b.data, a.produto, a.inc")
                                   : QStringLiteral(" order by a.data, a.produto, a.inc")),
                    p);
}

TotaisPerdas totaisPerdas(Connection& c, const FiltroPerdas& f)
{
    Params p;
    const QString onde = condicoesPerdas(f, p);
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(a.quantidade * a.custo), 0) as custos,"
                                              " coalesce(sum(a.quantidade * a.preco), 0) as perdas,"
                                              " coalesce(sum(a.quantidade * a.customedio), 0) as customedio") +
                                   onde,
                               p);
    TotaisPerdas t;
    t.custos = d.field(0, QStringLiteral("custos")).asCurrency();
    t.perdas = d.field(0, QStringLiteral("perdas")).asCurrency();
    t.customedio = d.field(0, QStringLiteral("customedio")).asCurrency();
    return t;
}

} // namespace estoque
