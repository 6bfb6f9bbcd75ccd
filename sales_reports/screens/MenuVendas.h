#pragma once
// The main window's entries of the seller register and the sales reports: "&3 - Vendedores" (action
// Action5) opens the seller register modally.
//
//   vendas::registrarMenu(*m.menu, &m);   // in the main window's registrations

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace vendas {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace vendas
