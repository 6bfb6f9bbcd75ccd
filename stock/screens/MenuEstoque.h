#pragma once
// The main window's entries of stock control: "C&ontagem do Estoque (Balanço)" (balanco) opens the
// stock count window, which the product register's "Criar balanço" opens too (through app/).
//
//   estoque::registrarMenu(menu, this);   // in the main window's registrations

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace estoque {

// The stock count window, shown modally and freed when it closes.
void abrirBalanco(QWidget* dono);

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);
// The adjustments' and the shelf replenishment's entries (MenuAcertoReposicao.cpp).
void registrarMenuAcertoReposicao(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace estoque
