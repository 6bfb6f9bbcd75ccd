// Entries of the main window whose screens live in the subsystems and have no registration of their
// own there: the price check (F11), the sale kits, the product grades, the daily closing of the tab
// area's pop-up and of the status line, the pre-receipts, the collectors, and the product register and
// customer of the remote-release queue.
#include "app/Telas.h"

#include "cash/screens/T_FrmFecdiario.h"
#include "core/access/screens/MenuPrincipal.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "credit/screens/T_frmCobradores.h"
#include "credit/screens/MenuCredito.h"
#include "credit/screens/T_frmPreRecebimento.h"
#include "customers/screens/MenuClientes.h"
#include "pos/screens/T_FrmConsultaPrecos.h"
#include "pos/screens/T_frmVendaPadronizada.h"
#include "products/screens/SeletorProduto.h"
#include "products/screens/T_frmgrade.h"
#include "session/T_main.h"

#include <QPointer>

namespace app {

void registrarTelasMenu(T_main& m)
{
    T_main* janela = &m;
    // "&C - Consultar Preços" and F11: the menu's guard asks the workstation's price-check setting.
    m.menu->registrar(QStringLiteral("Action42"), [janela] {
        T_FrmConsultaPrecos f(janela);
        f.showModal();
    });
    m.menu->registrar(QStringLiteral("kitVenda"), [janela] {
        T_frmVendaPadronizada f(janela);
        f.showModal();
    });
    m.menu->registrar(QStringLiteral("grade"), [janela] {
        T_frmgrade f(janela);
        f.showModal();
    });
    // The daily closing without the menu's guard (the tab area's pop-up, the status line's till picture
    // and text); the till state is applied again afterwards, as after the menu's entry.
    m.menu->registrar(QStringLiteral("popupT_FrmFecdiario"), [janela] {
        {
            T_FrmFecdiario f(janela);
            f.showModal();
        }
        janela->aplicarMenu();
    });
    // "Pré-Recebimento" (hidden in the standard menu layout): the pre-receipts, owned by the main window.
    m.menu->registrar(QStringLiteral("PreRecebimento"), [janela] { credito::abrirPreRecebimento(janela); });
    // "Cobra&dores": the collectors register.
    m.menu->registrar(QStringLiteral("Action111"), [janela] {
        T_frmCobradores f(janela);
        f.showModal();
    });
    // "Ver Produto" of the remote-release queue: the product register, nothing read back.
    QPointer<T_main> principal = janela;
    T_frmRestricoes::abrirProduto() = [principal](const QString&) {
        if (principal)
            produtos::abrirCadastroProdutos(principal);
    };
    // "Ver Cliente": the customer list as picker, loaded with the request's customer (limit 10).
    T_frmRestricoes::abrirCliente() = [principal](const QString& codigo) {
        if (principal)
            clientes::escolherCliente(principal, {clientes::PreCarga::Codigo, codigo, 10});
    };
}

} // namespace app
