/*
 * Ranks or lists customers by their movement, each function running a single query whose optional
 * filters are gathered in a Condicoes: SQL text in one member and the bound values in another. The
 * text is appended after a where that already holds a condition, and the values travel with it.
 * Empty filters add nothing. clienteFiltrado supplies the branch and city filters for the rankings
 * and for the list without movement; the cash purchases take a city only.
 */
#include "analysis/MovimentoClientes.h"

#include "analysis/FiltrosReceber.h"
#include "platform/db/Connection.h"

namespace gerencial {

namespace {

void clienteFiltrado(Condicoes& w, const QString& filial, const QString& cidade)
{
    if (!filial.isEmpty())
        w.igual(QStringLiteral("cli.codigofilial"), QStringLiteral("filial"), filial);
    if (!cidade.isEmpty())
        w.igual(QStringLiteral("cli.cidade"), QStringLiteral("cidade"), cidade);
}

} // namespace

DataSet maisMovimentados(Connection& c, Movimento tipo, const FiltroMovimento& f)
{
    // The movement summed per customer first (an index of its own covers it), then the customers'
    // filters and names on the sums.
    Condicoes mov;
    mov.valores = {{QStringLiteral("ini"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    // The seller filter applies to purchases only; for payments a filled-in seller is ignored.
    if (tipo == Movimento::Compras && !f.vendedor.isEmpty())
        mov.igual(QStringLiteral("mov.vendedor"), QStringLiteral("vendedor"), f.vendedor);
    Condicoes cli;
    clienteFiltrado(cli, f.filial, f.cidade);
    // A payment counts net of its discount: porconta 100.00 with desconto 10.00 adds 90.00. Both
    // variants name their columns cod and valor, so the outer query serves either.
    const QString somas =
        tipo == Movimento::Pagamentos
            ? QStringLiteral("select mov.codigo as cod, sum(mov.porconta - mov.desconto) as valor from"
                             " crmovclientespagas mov where mov.datapagamento between :ini and :fim")
            : QStringLiteral("select mov.codigocliente as cod, sum(mov.valor) as valor from caixaarquivo mov where"
                             " mov.tipopagamento = 'CR' and mov.data between :ini and :fim");
    const QString grupo = tipo == Movimento::Pagamentos ? QStringLiteral(" group by mov.codigo")
                                                        : QStringLiteral(" group by mov.codigocliente");
    // Both sets of conditions end up in one statement, so their placeholder names must stay
    // distinct across the two.
    Params p = mov.valores;
    p.insert(p.end(), cli.valores.begin(), cli.valores.end());
    // A negative limit becomes 0, which returns no rows.
    p.push_back({QStringLiteral("limite"), qMax(0, f.limite)});
    // The limit comes after the customer filters, so it yields the top N of the chosen branch and
    // city, not whichever of the overall top N happen to match. The 1 = 1 gives the appended
    // conditions something to follow, and equal sums are ordered by name.
    return c.select(QStringLiteral("select cli.Codigo as codigo, cli.Nome as nome, cli.cidade, t.valor from (") + somas +
                        mov.sql + grupo +
                        QStringLiteral(") t join clientes cli on cli.Codigo = t.cod where 1 = 1") + cli.sql +
                        QStringLiteral(" order by t.valor desc, cli.Nome limit :limite"),
                    p);
}

DataSet semMovimento(Connection& c, const QString& filial, const QString& cidade, int dias, bool semRestricao,
                     const QDate& hoje)
{
    Condicoes w;
    // The comparison below is strict: with hoje on 31 March and 30 days the limit is 1 March, so a
    // purchase of that day is left out and one of the day before is listed.
    w.valores = {{QStringLiteral("limiteData"), hoje.addDays(-dias)}};
    if (semRestricao)
        w.livre(QStringLiteral("cli.restritiva <> 'S'"));
    clienteFiltrado(w, filial, cidade);
    // The date condition works on rows before they are grouped, so a newer purchase neither
    // removes the customer nor shows as the date. Grouping is by code; min() just picks the name
    // and city of the group.
    return c.select(QStringLiteral("select cli.Codigo as codigo, min(cli.Nome) as nome, min(cli.cidade) as cidade,"
                                   " max(mov.datacompra) as datacompra from clientes cli join crmovclientes mov on"
                                   " cli.Codigo = mov.codigo where mov.datacompra < :limiteData") +
                        w.sql + QStringLiteral(" group by cli.Codigo order by nome, cli.Codigo"),
                    w.valores);
}

DataSet comprasAVista(Connection& c, const QString& cidade, const QDate& inicio, const QDate& fim)
{
    Condicoes w;
    w.valores = {{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}};
    if (!cidade.isEmpty())
        w.igual(QStringLiteral("cli.cidade"), QStringLiteral("cidade"), cidade);
    // Matching the line's value to the document's total is what makes the payment wholly cash: a
    // document of 100.00 paid 60.00 in cash and 40.00 otherwise has no line equal to its total and
    // drops out.
    return c.select(QStringLiteral("select cli.Codigo as codigo, min(cli.Nome) as nome, min(cli.cidade) as cidade,"
                                   " sum(c.valor) as valor from caixaarquivo c join contdocs d on d.documento ="
                                   " c.documento and c.valor = d.total join clientes cli on cli.Codigo ="
                                   " c.codigocliente where c.data between :ini and :fim and c.tipopagamento = 'DH'") +
                        w.sql + QStringLiteral(" group by cli.Codigo order by nome, cli.Codigo"),
                    w.valores);
}

} // namespace gerencial
