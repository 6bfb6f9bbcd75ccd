#pragma once
// The main window's entries of the banks, cheques and cards: "&6 - Contas Bancárias" (actContasBanco)
// opens the account register, "&5 - Cheques" (Action49) the cheque register and "4 - &Cartões e
// tickets" (Action60) the card receivables; the menu's guards ask their rights first.
//
//   banking::registrarMenu(menu, this);   // in T_main, after the MenuPrincipal is built

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace banking {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace banking
