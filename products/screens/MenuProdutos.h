#pragma once
// The main window's entries of the product catalogue: "&1 - Produtos" (Action7) opens the register,
// the F2 key opens it as well (closing with Enter leaves the chosen product in ClientDataSetPrd1),
// "&2 - Grupos" (Action8) the groups and subgroups, "&3 - Seções" (Action93) the sections, "&D - Utilitário AbcFarma" (Action110) the pharmacy
// price-table import.
//
//   produtos::registrarMenu(menu, this);   // in T_main, after the MenuPrincipal is built

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace produtos {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace produtos
