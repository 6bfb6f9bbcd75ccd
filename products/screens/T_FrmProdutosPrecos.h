#pragma once
// The price actions of the product register: the price panel (button "Alterar Preços ( F3 )" and F3 in
// the grid or the quick search) and the clicks on grid rows while it is shown. ligarPrecos() builds the
// panel under the grid, enables the button and connects it, and adds the promotion panel with its grid
// menu item "Colocar / Tirar produto em &Promoção", and connects "Ajuste em massa"; the register calls
// it once after building its screen.

class T_FrmProdutos;

namespace precosRegistro {

void ligarPrecos(T_FrmProdutos& f);
void alterarPrecos(T_FrmProdutos& f);
// "Ajuste em massa": the manager's release, its audit row, the adjustment window, the list read again.
void ajusteEmMassa(T_FrmProdutos& f);

} // namespace precosRegistro
