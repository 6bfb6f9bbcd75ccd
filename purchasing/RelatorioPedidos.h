#pragma once
// "Relatório de pedidos de compras por período": the purchase-order items of a period with quantity
// above zero, of every branch, by order, supplier and product, with what was ordered, received and is
// still to receive in money.

#include "platform/db/Connection.h"

#include <QDate>

namespace relatorio_pedidos {

// fornecedor empty: every supplier ("Todos").
DataSet listar(Connection& c, const QDate& inicio, const QDate& fim, const QString& fornecedor);

} // namespace relatorio_pedidos
