/*
 * Registers the losses and expired-products windows with the main menu. All entries use one
 * template, which builds the window on the stack and shows it modally, and some windows answer to
 * two action names.
 */
#include "stock/screens/MenuPerdas.h"

#include "core/access/screens/MenuPrincipal.h"
#include "stock/screens/T_frmContPerdas.h"
#include "stock/screens/T_frmProdVenc.h"
#include "stock/screens/T_frmRelProdPerdas.h"
#include "stock/screens/T_frmRelProdVenc.h"

namespace estoque {

namespace {

template <class Janela>
void abrirModalPerdas(QWidget* dono)
{
    Janela f(dono);
    f.showModal();
}

} // namespace

void registrarMenuPerdas(acesso::MenuPrincipal& menu, QWidget* janela)
{
    // The callback captures janela and not acao, so nothing in it depends on the loop variable
    // after the loop ends.
    for (const char* acao : {"Action112", "Perdas"})
        menu.registrar(QLatin1String(acao), [janela] { abrirModalPerdas<T_frmContPerdas>(janela); });
    for (const char* acao : {"Action113", "Action94"})
        menu.registrar(QLatin1String(acao), [janela] { abrirModalPerdas<T_frmRelProdPerdas>(janela); });
    for (const char* acao : {"devFornecedor", "Action95"})
        menu.registrar(QLatin1String(acao), [janela] { abrirModalPerdas<T_frmProdVenc>(janela); });
    menu.registrar(QStringLiteral("Action96"), [janela] { abrirModalPerdas<T_frmRelProdVenc>(janela); });
}

} // namespace estoque
