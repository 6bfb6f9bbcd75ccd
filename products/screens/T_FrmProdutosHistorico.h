#pragma once
// The product history and consultations of the register: the buttons "&Histórico" and "Ré&gua de
// Mov." of the tab "&Opções" and the grid's pop-up items open them for the selected product of the
// branch box. ligarHistorico() names, enables and connects them; the register calls it once after
// building its screen.

class T_FrmProdutos;

namespace historicoRegistro {

void ligarHistorico(T_FrmProdutos& f);
// The history of the register's selected product (refused without the right or a product).
void abrirHistorico(T_FrmProdutos& f);
// The consultations of the selected product: the movement ruler, the price survey (costs right), the
// position in the branches and the purchase history (costs right).
void abrirRegua(T_FrmProdutos& f);
void abrirPesquisaPreco(T_FrmProdutos& f);
void abrirPosicao(T_FrmProdutos& f);
void abrirCompras(T_FrmProdutos& f);

} // namespace historicoRegistro
