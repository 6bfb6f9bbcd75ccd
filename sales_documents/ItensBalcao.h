#pragma once
// The maintenance of the items already keyed in a counter sale: one item removed, every item removed,
// a quantity changed, the item discounts cleared, and the products' maximum discount applied. Each
// touches the session's workstation rows of vendas only (id = the workstation key) and, when the
// branch reserves stock for pre-sales (configfinanc.abaterestoqueprevenda "S"), moves the product's
// qtdprevenda by relative updates in the same transaction. The screen (T_FrmPedido1) asks the rights,
// the questions and the fiscal printer first; these only write.

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QString>

class Connection;

namespace balcao {

// Deletes the item's row (workstation, item number and code) and, with devolverReserva, gives back its
// quantity x embalagem to the product's reservation, together. Throws DbError with nothing changed when
// the row is not there any more.
void excluirItem(Connection& c, const Sessao& s, int nrcontrole, const QString& codigo, bool devolverReserva);

// Deletes every row of the workstation and its coupon state (the next item is number 1 again) and, with
// devolverReserva, gives back the reservation summed per product, together.
void excluirTodos(Connection& c, const Sessao& s, bool devolverReserva);

// The item's quantity becomes `quantidade` and its total quantity x price cut to the cent (the
// item-entry rule); with reservar the reservation moves by the difference x embalagem. Throws DbError
// with nothing changed when the row is not there any more.
void alterarQuantidade(Connection& c, const Sessao& s, int nrcontrole, Currency quantidade, bool reservar);

// "&Limpar descontos": the rows sold by unit (embalagem 1) go back to the product's precovenda without
// discount, their total quantity x price cut to the cent; rows in packages keep their prices.
void limparDescontos(Connection& c, const Sessao& s);

// "&Desconto Máximo": each row sold by unit whose product has a descontomaximo and whose quantity is at
// least the product's qtdminimadesc takes that discount: descontovalor = precovenda x descontomaximo /
// 100 rounded to the cent, preco and precooriginal = precovenda - descontovalor, total as item entry
// computes it (gross cut to the cent less the discount cut to the cent). Quantity 2 of 10.00 at 5 %
// gives 0.50, 9.50 and 19.00.
void aplicarDescontoMaximo(Connection& c, const Sessao& s);

} // namespace balcao
