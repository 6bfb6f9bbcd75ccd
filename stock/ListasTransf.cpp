/*
 * Builds and runs the selects behind the transfer lists and their totals. The rows and the sums of
 * the transferred items take their conditions and bound values from one helper, so for the same
 * filter the totals cover the rows listed. Values are bound, but a column name in an order by
 * cannot be, so the name asked is matched against each list's own columns and only the matching
 * literal enters the SQL. The totals of the posted list need no query: they are added up from rows
 * already fetched.
 */
#include "stock/ListasTransf.h"

namespace transferenciaFiliais {

namespace {

// The column asked when it is one of the list's own, else the list's default order. Only names of
// this fixed list reach the statement.
QString ordemDaLista(const QString& pedida, std::initializer_list<const char*> permitidas, const char* padrao)
{
    // The list's own spelling is returned, not the text asked, and the default order follows it to
    // settle ties: "DATA" with the default "numero" gives "data, numero".
    for (const char* p : permitidas)
        if (pedida.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return QLatin1String(p) + QStringLiteral(", ") + QLatin1String(padrao);
    return QLatin1String(padrao);
}

// The conditions of a filter of transferred items, with their values.
QString condicoes(const FiltroTransferidos& f, Params& p)
{
    // The text starts with a blank and its own where, so callers append it directly after the
    // table name. Both ends of the period are included.
    QString w = QStringLiteral(" where data between :ini and :fim");
    p.emplace_back(QStringLiteral("ini"), f.inicio);
    p.emplace_back(QStringLiteral("fim"), f.fim);
    // Todas adds no condition on lancada.
    if (f.situacao == Situacao::Finalizadas)
        w += QStringLiteral(" and lancada = 'X'");
    else if (f.situacao == Situacao::Abertas)
        w += QStringLiteral(" and lancada <> 'X'");
    // The whole text is compared, case included, before the cut to five characters. A value is
    // bound only together with its placeholder, so the SQL and p stay in step.
    if (f.destino != QLatin1String("Todas")) {
        w += QStringLiteral(" and filialdestino = :d");
        p.emplace_back(QStringLiteral("d"), f.destino.left(5));
    }
    if (f.origem != QLatin1String("Todas")) {
        w += QStringLiteral(" and filialorigem = :o");
        p.emplace_back(QStringLiteral("o"), f.origem.left(5));
    }
    return w;
}

} // namespace

DataSet finalizadas(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, const QString& ordem)
{
    return c.select(
        QStringLiteral("select * from conttransf where codigofilial = :f and lancada = 'X' and data "
                       "between :ini and :fim order by ") +
            ordemDaLista(ordem,
                         {"numero", "data", "filialorigem", "filialdestino", "operador", "totitens", "totcusto",
                          "totvenda", "observacao", "codigofilial", "filial"},
                         "numero"),
        {{QStringLiteral("f"), filial.left(5)}, {QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}});
}

// Works on the rows as fetched, so the list must carry the three columns read here. An empty list
// gives zeros.
TotaisFinalizadas totaisFinalizadas(const DataSet& lista)
{
    TotaisFinalizadas t;
    for (int i = 0; i < lista.recordCount(); ++i) {
        t.itens += lista.field(i, QStringLiteral("totitens")).asInteger();
        t.custo += lista.field(i, QStringLiteral("totcusto")).asCurrency();
        t.venda += lista.field(i, QStringLiteral("totvenda")).asCurrency();
    }
    return t;
}

TotaisTransferidos totaisTransferidos(Connection& c, const FiltroTransferidos& f)
{
    Params p;
    // Called in a statement of its own because it also fills p: as an argument next to p its turn
    // would not be fixed, and p might be taken while still empty.
    const QString w = condicoes(f, p);
    // Sums without group by return one row even when nothing matches, so row 0 can be read below,
    // and coalesce turns the null sums of that case into 0. count(codigo) counts rows, not pieces:
    // two rows of 3 and 5 pieces give 2.
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(custo*quantidade), 0) as custo, "
                                              "coalesce(sum(preco*quantidade), 0) as venda, "
                                              "coalesce(sum(quantidade*customedio), 0) as customedio, "
                                              "count(codigo) as totalitens from movtransf") +
                                   w,
                               p);
    TotaisTransferidos t;
    // Rounded once, after the sum: three rows of 0.333 make 0.999 and so 1.00, where rounding each
    // row first would give 0.99.
    t.custo = d.field(0, QStringLiteral("custo")).asCurrency().rounded(2);
    t.venda = d.field(0, QStringLiteral("venda")).asCurrency().rounded(2);
    t.customedio = d.field(0, QStringLiteral("customedio")).asCurrency().rounded(2);
    t.itens = d.field(0, QStringLiteral("totalitens")).asInteger();
    return t;
}

DataSet transferidos(Connection& c, const FiltroTransferidos& f, const QString& ordem)
{
    Params p;
    const QString w = condicoes(f, p);
    return c.select(QStringLiteral("select * from movtransf") + w + QStringLiteral(" order by ") +
                        ordemDaLista(ordem,
                                     {"filialdestino", "numero", "codigo", "descricao", "quantidadeanteriordestino",
                                      "quantidade", "quantidadeatualizadadestino", "custo", "preco", "customedio",
                                      "customediorefeitodestino", "customedioanteriordestino", "data", "usuario"},
                                     "numero, id"),
                    p);
}

DataSet itensOrdenados(Connection& c, int numero, const QString& ordem)
{
    // The transfer number alone selects the items; no branch is asked.
    return c.select(QStringLiteral("select * from movtransf where numero = :n order by ") +
                        ordemDaLista(ordem,
                                     {"codigo", "descricao", "grade", "quantidade", "deposito", "prateleiras",
                                      "depositodestino", "prateleirasdestino", "custo", "preco", "usuario"},
                                     "id"),
                    {{QStringLiteral("n"), numero}});
}

} // namespace transferenciaFiliais
