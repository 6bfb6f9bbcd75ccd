#pragma once
// The inventory book's entry on the main menu ("Action92", "&1 - Inventário do Estoque").

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace inventario {

void abrirInventario(QWidget* dono);
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace inventario
