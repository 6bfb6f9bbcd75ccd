/*
 * Shows the registry check form modally, as a local object destroyed when the call returns, and
 * registers the menu action that opens it.
 */
#include "tax_files/screens/MenuAnalise.h"

#include "core/access/screens/MenuPrincipal.h"
#include "tax_files/screens/T_frmAnaliseCadastros.h"

namespace analise {

void abrirAnaliseCadastros(QWidget* dono)
{
    T_frmAnaliseCadastros f(dono);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("AnaliseCadastros"), [janela] { abrirAnaliseCadastros(janela); });
}

} // namespace analise
