#include "credit/ExtratoDiario.h"

#include "platform/db/Connection.h"

namespace credito {

DataSet extratoDiario(Connection& c, const QString& filial, QDate inicio, QDate fim)
{
    // One row per instalment: the branch and due-date index gives the rows, in the report's order.
    return c.select(
        QStringLiteral("select c.vencimento, cli.codigo, cli.nome, c.documento, c.datacompra, "
                       "(c.vrjuros + c.valoratual) as total, (c.valoratual - c.jurosacumulado) as capital, "
                       "(c.vrjuros + c.jurosacumulado) as juros "
                       "from crmovclientes as c force index (ix_crmovclientes_filial_vencimento) "
                       "join clientes as cli on cli.codigo = c.codigo "
                       "where c.codigofilial = :f and c.vencimento between :i and :fim and c.valoratual > 0 "
                       "order by c.vencimento, c.nome, c.inc"),
        {{QStringLiteral("f"), filial}, {QStringLiteral("i"), inicio}, {QStringLiteral("fim"), fim}});
}

} // namespace credito
