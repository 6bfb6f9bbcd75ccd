/*
 * Reads purchase-order items between two dates, both included, and has the server work out the
 * money columns per item, so the rows come back ready to show.
 */
#include "purchasing/RelatorioPedidos.h"

namespace relatorio_pedidos {

DataSet listar(Connection& c, const QDate& inicio, const QDate& fim, const QString& fornecedor)
{
    Params p{{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}};
    QString sql = QStringLiteral(
        "SELECT numero, codigofilial, fornecedor, DATA, codigo, produto, quantidade, custo, qtdrecebida, "
        "(quantidade*custo) AS totalpedido, ABS(qtdrecebida*custo) AS totalrecebido, "
        "ABS((quantidade-qtdrecebida)*custo) AS totalreceber FROM pedidocompra "
        "WHERE DATA BETWEEN :ini AND :fim AND quantidade > 0");
    // Compared as the whole name, not a prefix; the condition and its parameter are added
    // together.
    if (!fornecedor.isEmpty()) {
        sql += QStringLiteral(" AND fornecedor = :f");
        p.push_back({QStringLiteral("f"), fornecedor});
    }
    return c.select(sql + QStringLiteral(" ORDER BY numero, fornecedor, produto, inc"), p);
}

} // namespace relatorio_pedidos
