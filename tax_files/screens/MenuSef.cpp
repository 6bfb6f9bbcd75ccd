/*
 * Runs the tax file form modally for the length of one call, and hooks that call to the menu.
 */
#include "tax_files/screens/MenuSef.h"

#include "core/access/screens/MenuPrincipal.h"
#include "tax_files/screens/T_FrmSEF.h"

namespace sef {

void abrirSef(QWidget* dono)
{
    T_FrmSEF f(dono);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("ExportarSEF"), [janela] { abrirSef(janela); });
}

} // namespace sef
