#pragma once
// Purchase orders as the goods receipt sees them: an order's header and items, the items with what an
// entry not yet posted would record as received, a supplier's open orders, and the link of an open
// entry to an order.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>

namespace pedido_compra {

// The header row of an order (contpedido); empty when there is none.
DataSet abrir(Connection& c, qint64 numero);

// The order's items ordered by product and branch, with totalitem = quantidade x custo. With an entry
// number above 0, qtdrecebida and diferencaqtdrecebida are those the posting of that entry would write
// (each item of the entry's branch of a product the entry holds receives the entry's summed quantity);
// nothing is changed.
// `ordem` names a column of the list to order by first (anything else: product and branch only).
DataSet itens(Connection& c, qint64 numero, qint64 entradaConferida = 0, const QString& ordem = {});

struct Totais {
    Currency valor; // sum of quantidade x custo
    int itens = 0;  // number of item rows
};
Totais totais(const DataSet& itens);

// The highest order number of all workstations (0 when there is no order) and the last of one.
qint64 ultimoNumero(Connection& c);
qint64 ultimoDaEstacao(Connection& c, const QString& ip);

// A supplier's open orders (never those of supplier code 0), newest first.
DataSet abertosDoFornecedor(Connection& c, qint64 codigoFornecedor);

// A supplier's 30 latest orders, open or closed (never those of supplier code 0), newest first.
DataSet ultimosDoFornecedor(Connection& c, qint64 codigoFornecedor);

// Links an open entry to an order; false (nothing changed) when the entry is posted or missing.
bool vincularEntrada(Connection& c, qint64 entrada, qint64 pedido);

} // namespace pedido_compra
