/*
 * Shows the inventory form modally with a fresh instance each time, and registers the menu action
 * that calls it.
 */
#include "tax_files/screens/MenuInventario.h"

#include "core/access/screens/MenuPrincipal.h"
#include "tax_files/screens/T_frmInventario.h"

namespace inventario {

void abrirInventario(QWidget* dono)
{
    T_frmInventario f(dono);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action92"), [janela] { abrirInventario(janela); });
}

} // namespace inventario
