/*
 * Builds one branch's sales balance for a day, by queries alone. lerBalancoDiario reads the day's
 * uncancelled sale lines with each product's present stock, then fills three tables of sums
 * through somasPorCodigo. The sums are not merged into the lines here; both are returned side by
 * side, keyed by product code. acessaTodasFiliais stands apart and reads one operator's branch
 * permission.
 */
#include "stock/BalancoDiario.h"

#include "core/Sessao.h"

namespace estoque {

namespace {

// The query must name its columns codigo and soma and give one row per code, since insert replaces
// an earlier value of the same key. A code without movement gets no entry.
QHash<QString, Currency> somasPorCodigo(Connection& c, const QString& sql, const Params& p)
{
    QHash<QString, Currency> r;
    const DataSet d = c.select(sql, p);
    for (int i = 0; i < d.recordCount(); ++i)
        r.insert(d.field(i, QStringLiteral("codigo")).asString(), d.field(i, QStringLiteral("soma")).asCurrency());
    return r;
}

} // namespace

bool acessaTodasFiliais(Connection& c, const QString& operador)
{
    return c.scalar(QStringLiteral("select filialacesso from senhas where operador = :o limit 1"),
                    {{QStringLiteral("o"), operador}})
               .toString() == QLatin1String("Todas");
}

BalancoDiario lerBalancoDiario(Connection& c, const QString& filial, const QDate& data)
{
    // The same five-character cut goes into the table choice and the bound :f, so both mean one
    // branch.
    const QString t = tabelaProdutosDaFilial(filial.left(5));
    const Params p = {{QStringLiteral("f"), filial.left(5)}, {QStringLiteral("d"), data}};
    BalancoDiario b;
    // The inner join leaves out a sale line whose product has no row in the branch's table.
    const DataSet v = c.select(
        QStringLiteral("select v.codigo, v.produto, v.quantidadeanterior, v.quantidade, v.quantidadeatualizada, "
                       "p.quantidade as atual from vendaarquivo v join %1 p on p.codigo = v.codigo and "
                       "p.codigofilial = v.codigofilial where v.data = :d and v.codigofilial = :f and "
                       "v.cancelado = 'N' order by v.produto, v.documento, v.inc")
            .arg(t),
        p);
    for (int i = 0; i < v.recordCount(); ++i) {
        auto f = [&](const char* n) { return v.field(i, QLatin1String(n)); };
        b.vendas.push_back({f("codigo").asString(), f("produto").asString(), f("quantidadeanterior").asCurrency(),
                            f("quantidade").asCurrency(), f("quantidadeatualizada").asCurrency(),
                            f("atual").asCurrency()});
    }
    b.entradas = somasPorCodigo(
        c,
        QStringLiteral("select e.codigo, sum(e.quantidade) as soma from entradas e join %1 p on p.codigo = e.codigo "
                       "and p.codigofilial = e.codigofilial where e.codigofilial = :f and e.data = :d and "
                       "e.lancada = 'X' group by e.codigo")
            .arg(t),
        p);
    // One template serves both directions: %2 is the origin column for goods sent and the
    // destination column for goods received.
    const QString transf = QStringLiteral(
        "select m.codigo, sum(m.quantidade) as soma from movtransf m join %1 p on p.codigo = m.codigo and "
        "p.codigofilial = m.codigofilial where m.codigofilial = :f and m.data = :d and m.lancada = 'X' and "
        "m.%2 = :f group by m.codigo");
    b.transfSaidas = somasPorCodigo(c, transf.arg(t, QStringLiteral("filialorigem")), p);
    b.transfEntradas = somasPorCodigo(c, transf.arg(t, QStringLiteral("Filialdestino")), p);
    return b;
}

} // namespace estoque
