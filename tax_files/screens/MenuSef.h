#pragma once
// The tax file's entry on the main menu ("ExportarSEF", "N - Exportar Dados para o SEF" under
// Utilitários, beside the accounting export).

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace sef {

void abrirSef(QWidget* dono);
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace sef
