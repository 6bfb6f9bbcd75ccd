// The product catalogue's entries of the main window.
#include "app/Telas.h"

#include "core/access/MenuPrincipal.h"
#include "core/session/T_main.h"
#include "products/SeletorProduto.h"
#include "products/T_FrmGrupo.h"
#include "products/T_frmSecao.h"

namespace app {

void registrarProdutos(T_main& m)
{
    T_main* janela = &m;
    // The menu entry opens the register; F2 opens it as the picker, so Enter leaves the chosen product
    // in ClientDataSetPrd1.
    m.menu->registrar(QStringLiteral("Action7"), [janela] { produtos::abrirCadastroProdutos(janela); });
    m.menu->registrar(QStringLiteral("F2"), [janela] { produtos::escolherProduto(janela); });
    m.menu->registrar(QStringLiteral("Action8"), [janela] {
        T_FrmGrupo f(janela);
        f.showModal();
    });
    m.menu->registrar(QStringLiteral("Action93"), [janela] {
        T_frmSecao f(janela);
        f.showModal();
    });
}

} // namespace app
