#pragma once
// The fuel station's entry in the main window: the tab area's pop-up item "Postos de Combustíveis"
// (PostosdeCombustveis1) opens the pump monitor, on a workstation whose controller setting is filled.

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace postos {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);
// The pump monitor over the window, with the workstation's controller.
void abrirMonitor(QWidget* janela);

} // namespace postos
