#pragma once
// The product history of the register: the button "&Histórico" of the tab "&Opções" and the grid's
// pop-up item "&Histórico" open it for the selected product of the branch box. ligarHistorico()
// names, enables and connects them; the register calls it once after building its screen.

class T_FrmProdutos;

namespace historicoRegistro {

void ligarHistorico(T_FrmProdutos& f);
// The history of the register's selected product (refused without the right or a product).
void abrirHistorico(T_FrmProdutos& f);

} // namespace historicoRegistro
