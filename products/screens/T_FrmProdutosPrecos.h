#pragma once
// The price actions of the product register: the price panel (button "Alterar Preços ( F3 )" and F3 in
// the grid or the quick search) and the clicks on grid rows while it is shown. ligarPrecos() builds the
// panel under the grid, enables the button and connects it; the register calls it once after building
// its screen.

class T_FrmProdutos;

namespace precosRegistro {

void ligarPrecos(T_FrmProdutos& f);
void alterarPrecos(T_FrmProdutos& f);

} // namespace precosRegistro
