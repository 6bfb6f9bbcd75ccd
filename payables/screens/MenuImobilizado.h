#pragma once
// The fixed-asset entry of the main window: "C - &Controle do Patrimônio (Imobilizados)" (action
// imobilizados) opens the control screen modally.
//
//   imobilizado::registrarMenu(*m.menu, &m);   // in the main window's registrations

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace imobilizado {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace imobilizado
