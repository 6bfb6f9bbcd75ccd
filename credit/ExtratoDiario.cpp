#include "credit/ExtratoDiario.h"

#include "platform/db/Connection.h"

namespace credito {

DataSet extratoDiario(Connection& c, const QString& filial, QDate inicio, QDate fim)
{
    // One row per instalment, read from the statement's own index alone (branch, due date, name, key and
    // the columns printed), which gives them in the report's order with no sort.
    return c.select(
        QStringLiteral("select c.vencimento, cli.codigo, cli.nome, c.documento, c.datacompra, "
                       "(c.vrjuros + c.valoratual) as total, (c.valoratual - c.jurosacumulado) as capital, "
                       "(c.vrjuros + c.jurosacumulado) as juros "
                       "from crmovclientes as c force index (ix_crmovclientes_extrato_diario) "
                       "join clientes as cli on cli.codigo = c.codigo "
                       "where c.codigofilial = :f and c.vencimento between :i and :fim and c.valoratual > 0 "
                       "order by c.vencimento, c.nome, c.inc"),
        {{QStringLiteral("f"), filial}, {QStringLiteral("i"), inicio}, {QStringLiteral("fim"), fim}});
}

} // namespace credito
