#pragma once
// The stock diagnosis of the product register: quantity, supplier cost, average cost, final cost and
// sale value of the stock of the products of type "0 - Produto", over the register's last filter or,
// without one, over every such product of a branch. Each product's term is cut to two decimals before
// the sum (sqlValorEstoque).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "products/FiltroProdutos.h"

#include <optional>

namespace diagnostico {

struct Diagnostico {
    Currency quantidade;
    Currency custofornecedor;
    Currency customedio;
    Currency custo;
    Currency total; // sale value
};

// With a filter: its products (its branch and table); without: the branch's products, in the branch's
// table.
Diagnostico calcular(Connection& c, const std::optional<produtos::FiltroProdutos>& filtro, const QString& filial);

} // namespace diagnostico
