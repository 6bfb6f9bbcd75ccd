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
    Condicoes w;
    w.valores = {{QStringLiteral("ini"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    clienteFiltrado(w, f.filial, f.cidade);
    if (tipo == Movimento::Compras && !f.vendedor.isEmpty())
        w.igual(QStringLiteral("mov.vendedor"), QStringLiteral("vendedor"), f.vendedor);
    w.valores.push_back({QStringLiteral("limite"), qMax(0, f.limite)});
    const QString sql =
        tipo == Movimento::Pagamentos
            ? QStringLiteral("select cli.Codigo as codigo, min(cli.Nome) as nome, min(cli.cidade) as cidade,"
                             " sum(mov.porconta - mov.desconto) as valor from clientes cli join crmovclientespagas"
                             " mov on cli.Codigo = mov.codigo where mov.datapagamento between :ini and :fim")
            : QStringLiteral("select cli.Codigo as codigo, min(cli.Nome) as nome, min(cli.cidade) as cidade,"
                             " sum(mov.valor) as valor from clientes cli join caixaarquivo mov on cli.Codigo ="
                             " mov.codigocliente where mov.data between :ini and :fim and mov.tipopagamento = 'CR'");
    return c.select(sql + w.sql + QStringLiteral(" group by cli.Codigo order by valor desc, nome limit :limite"),
                    w.valores);
}

DataSet semMovimento(Connection& c, const QString& filial, const QString& cidade, int dias, bool semRestricao,
                     const QDate& hoje)
{
    Condicoes w;
    w.valores = {{QStringLiteral("limiteData"), hoje.addDays(-dias)}};
    if (semRestricao)
        w.livre(QStringLiteral("cli.restritiva <> 'S'"));
    clienteFiltrado(w, filial, cidade);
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
    return c.select(QStringLiteral("select cli.Codigo as codigo, min(cli.Nome) as nome, min(cli.cidade) as cidade,"
                                   " sum(c.valor) as valor from caixaarquivo c join contdocs d on d.documento ="
                                   " c.documento and c.valor = d.total join clientes cli on cli.Codigo ="
                                   " c.codigocliente where c.data between :ini and :fim and c.tipopagamento = 'DH'") +
                        w.sql + QStringLiteral(" group by cli.Codigo order by nome, cli.Codigo"),
                    w.valores);
}

} // namespace gerencial
