/*
 * Shows the accounting export form modally, building a new one on each call, and ties it to its
 * menu action.
 */
#include "tax_files/screens/MenuContabil.h"

#include "core/access/screens/MenuPrincipal.h"
#include "tax_files/screens/T_frmExportadorContabil.h"

namespace contabil {

void abrirExportador(QWidget* dono)
{
    T_frmExportadorContabil f(dono);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("ExportarContab"), [janela] { abrirExportador(janela); });
}

} // namespace contabil
