/*
 * Ties the purchasing entries of the main menu to the forms they open. registrarMenu stores a
 * callback under each action name, and a callback builds its form on the stack, shows it modally
 * and destroys it once closed, so no window state survives between openings. Where a menu item and
 * a pop-up item lead to the same form, both names receive the same callback.
 */
#include "purchasing/screens/MenuCompras.h"

#include "core/access/screens/MenuPrincipal.h"
#include "purchasing/screens/T_FrmDicCod.h"
#include "purchasing/screens/T_FrmEntAberto.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_FrmRelEnt.h"
#include "purchasing/screens/T_FrmSugestao.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/screens/T_frmPesquisaPreco.h"
#include "purchasing/screens/T_frmRelatorioPedidos.h"

#include <QTabWidget>

namespace compras {

void abrirFornecedores(QWidget* janela, int aba, const QString& cnpjNovo)
{
    T_FrmFornecedores f(janela);
    f.cnpjNovo = cnpjNovo;
    // The tab and cnpjNovo have to be set before showModal, which returns only when the register
    // is closed.
    f.PageControl1->setCurrentIndex(aba);
    f.showModal();
}

void abrirPesquisaPreco(QWidget* janela)
{
    T_frmPesquisaPreco f(janela);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    // The callbacks run long after registrarMenu has returned, so they copy the janela pointer;
    // the window must outlive the menu's use of them.
    auto entrada = [janela] {
        T_FrmEntrada f(janela);
        // Or-ing the flag in keeps the other window states that are already set.
        f.setWindowState(f.windowState() | Qt::WindowMaximized);
        f.showModal();
    };
    menu.registrar(QStringLiteral("Action34"), entrada);
    menu.registrar(QStringLiteral("popupT_FrmEntrada"), entrada);
    menu.registrar(QStringLiteral("Action2"), [janela] { abrirFornecedores(janela, 0); });
    auto sugestao = [janela] {
        T_FrmSugestao f(janela);
        f.showModal();
    };
    menu.registrar(QStringLiteral("Action33"), sugestao);
    menu.registrar(QStringLiteral("popupT_FrmSugestao"), sugestao);
    auto pedido = [janela] {
        T_frmPedCompra f(janela);
        f.showModal();
    };
    menu.registrar(QStringLiteral("Action20"), pedido);
    menu.registrar(QStringLiteral("popupT_frmPedCompra"), pedido);
    menu.registrar(QStringLiteral("Action35"), [janela] {
        T_FrmEntAberto f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action128"), [janela] {
        T_FrmDicCod f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("RelEntrada"), [janela] {
        T_FrmRelEnt f(janela);
        f.setWindowState(f.windowState() | Qt::WindowMaximized);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action136"), [janela] {
        T_frmRelatorioPedidos f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("PesquisaPreco"), [janela] { abrirPesquisaPreco(janela); });
}

} // namespace compras
