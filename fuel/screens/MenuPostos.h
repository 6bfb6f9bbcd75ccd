#pragma once
// The fuel station's entry in the main window: the tab area's pop-up item "Postos de Combustíveis"
// (PostosdeCombustveis1) opens the pump monitor, on a workstation whose controller setting is filled.

class QString;
class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace postos {

// On a workstation without a controller the entry stays greyed, its hint (tool tip and status text)
// naming the setting that enables it.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);
QString dicaSemControlador();
// The pump monitor over the window, with the workstation's controller.
void abrirMonitor(QWidget* janela);

} // namespace postos
