#include "sales_documents/HistoricoCompra.h"

#include "core/SqlHeads.h"
#include "platform/db/Connection.h"

namespace historico {

bool podePesquisar(const QString& cliente, const QString& produto)
{
    const QString c = cliente.trimmed();
    return !c.isEmpty() && c != QLatin1String("0") && !produto.trimmed().isEmpty();
}

QString sqlHistorico()
{
    // One row per item of a sale (document and item number); each part takes its own newest 30 before
    // the union keeps the newest 30 of both.
    const QString condicao = QStringLiteral(" where codigo=:produto and codigocliente=:cliente"
                                            " group by documento, nrcontrole");
    return QStringLiteral("(") + sqlCamposItensVenda + QStringLiteral("vendaarquivo") + condicao +
           QStringLiteral(" order by data desc, inc desc limit 30)") + QStringLiteral(" union all (") +
           sqlCamposItensVenda + QStringLiteral("venda") + condicao +
           QStringLiteral(" order by data desc, inc desc limit 30)") + QStringLiteral(" order by data desc, inc desc limit 30");
}

DataSet comprasDoCliente(Connection& c, const QString& cliente, const QString& produto)
{
    return c.select(sqlHistorico(), {{QStringLiteral("produto"), produto.trimmed()},
                                     {QStringLiteral("cliente"), cliente.trimmed().toLongLong()}});
}

} // namespace historico
