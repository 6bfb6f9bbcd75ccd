#include "purchasing/screens/MenuCompras.h"

#include "core/access/screens/MenuPrincipal.h"
#include "purchasing/screens/T_FrmDicCod.h"
#include "purchasing/screens/T_FrmEntAberto.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_FrmSugestao.h"
#include "purchasing/screens/T_frmPedCompra.h"

#include <QTabWidget>

namespace compras {

void abrirFornecedores(QWidget* janela, int aba)
{
    T_FrmFornecedores f(janela);
    f.PageControl1->setCurrentIndex(aba);
    f.showModal();
}

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    auto entrada = [janela] {
        T_FrmEntrada f(janela);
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
}

} // namespace compras
