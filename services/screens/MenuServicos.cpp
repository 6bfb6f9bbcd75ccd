/*
 * Ties four menu actions to the windows they open. Each handler builds its form on the stack when
 * the action fires and runs it modally, so an opening starts with a new form that is destroyed on
 * return. The handlers keep only the janela pointer, which must outlive the menu.
 */
#include "services/screens/MenuServicos.h"

#include "core/access/screens/MenuPrincipal.h"
#include "services/screens/T_FrmServico.h"
#include "services/screens/T_frmProdMat.h"
#include "services/screens/T_frmentradamateria.h"
#include "services/screens/T_frmproducao.h"

namespace oficina {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("OficinaServOrc"), [janela] {
        T_FrmServico f(janela);
        f.showModal();
    });
    // The factory: batches, the raw-material register and its receipts, each a modal window.
    menu.registrar(QStringLiteral("producao"), [janela] {
        T_frmproducao f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("fabricamateriaprima"), [janela] {
        T_frmProdMat f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("entradamateriaprima"), [janela] {
        T_frmentradamateria f(janela);
        f.showModal();
    });
}

} // namespace oficina
