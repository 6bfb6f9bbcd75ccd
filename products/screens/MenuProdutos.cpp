/*
 * Binds five main-menu actions to the product screens, each handler opening its screen over the
 * window given at registration.
 */
#include "products/screens/MenuProdutos.h"

#include "core/access/screens/MenuPrincipal.h"
#include "products/screens/SeletorProduto.h"
#include "products/screens/T_FrmGrupo.h"
#include "products/screens/T_frmAbcFarma.h"
#include "products/screens/T_frmSecao.h"

namespace produtos {

// The handlers keep the bare pointer janela, so the window must outlive their last call. Forms
// built here live on the stack until showModal returns.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action7"), [janela] { abrirCadastroProdutos(janela); });
    menu.registrar(QStringLiteral("F2"), [janela] { escolherProduto(janela); });
    menu.registrar(QStringLiteral("Action8"), [janela] {
        T_FrmGrupo f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action93"), [janela] {
        T_frmSecao f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action110"), [janela] {
        T_frmAbcFarma f(janela);
        f.showModal();
    });
}

} // namespace produtos
