#pragma once
// A customer's purchases of one product: the sale items of closed days (vendaarquivo) and of the open
// days (venda) with the sale-item columns, one row per item of a sale, the 30 newest first. Only sales
// attached to the customer (codigocliente) count.

#include "platform/db/DataSet.h"

#include <QString>

class Connection;

namespace historico {

// A search runs only with a customer code that is filled and not "0" and a product code.
bool podePesquisar(const QString& cliente, const QString& produto);

// The query's text (what the window keeps as the last query); :cliente and :produto are bound.
QString sqlHistorico();

// The purchases, newest first, at most 30; the first row holds the last price paid.
DataSet comprasDoCliente(Connection& c, const QString& cliente, const QString& produto);

} // namespace historico
