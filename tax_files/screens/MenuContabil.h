#pragma once
// The accounting export's entry on the main menu ("ExportarContab").

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace contabil {

void abrirExportador(QWidget* dono);
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace contabil
