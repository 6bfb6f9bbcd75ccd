#pragma once
// What the order printouts read besides the item list on screen: the expired products and the settled
// substitutes linked to the order, and the order's items broken by destination branch with each
// branch's name, city, CNPJ, address and telephone.

#include "platform/db/Connection.h"

namespace pedido_compra {

// produtosvencidos linked to the order: codigo, produto, quantidade, custo.
DataSet vencidosDoPedido(Connection& c, qint64 numero);
// produtosvencidosubtitutos linked to the order, resolved ("S") and of kind 1 or 2: codigo, descricao,
// quantidade, custo.
DataSet substitutosDoPedido(Connection& c, qint64 numero);
// The items with quantidade > 0 by branch and product, with the branch's fantasia, cidade, cnpj,
// endereco and telefone1.
DataSet itensPorFilial(Connection& c, qint64 numero);

} // namespace pedido_compra
