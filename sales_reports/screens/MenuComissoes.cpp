/*
 * Ties the commission screens and the employee register to the main menu's actions. Registering
 * only stores one function per action name; a screen is built when its action runs, and it is gone
 * once closed.
 */
#include "sales_reports/screens/MenuComissoes.h"

#include "core/access/screens/MenuPrincipal.h"
#include "sales_reports/screens/T_FrmComisInd.h"
#include "sales_reports/screens/T_frmComisGeral.h"
#include "sales_reports/screens/T_frmComissCob.h"
#include "sales_reports/screens/T_frmComissGeralVal.h"
#include "sales_reports/screens/T_frmComissIndValor.h"
#include "sales_reports/screens/T_frmComissaoCR.h"
#include "sales_reports/screens/T_frmFuncionarios.h"

namespace comissao {

namespace {
// The screen lives on the stack for exactly as long as showModal() runs, so each opening starts
// from a fresh form and nothing has to be deleted.
template <typename Tela>
void abrirModal(QWidget* janela)
{
    Tela f(janela);
    f.showModal();
}
} // namespace

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    // The window pointer is captured by value because the function runs long after this call
    // returned; the window must still exist then.
    menu.registrar(QStringLiteral("Action50"), [janela] { abrirModal<T_FrmComisInd>(janela); });
    menu.registrar(QStringLiteral("Action51"), [janela] { abrirModal<T_frmComisGeral>(janela); });
    menu.registrar(QStringLiteral("Action89"), [janela] { abrirModal<T_frmComissIndValor>(janela); });
    menu.registrar(QStringLiteral("Action41"), [janela] { abrirModal<T_frmComissGeralVal>(janela); });
    menu.registrar(QStringLiteral("Action115"), [janela] { abrirModal<T_frmComissCob>(janela); });
    // "&Pagamento Comissões": the commission on receivables, no right asked (the payment keeps the
    // withdrawal's own rights).
    menu.registrar(QStringLiteral("btComissao"), [janela] { abrirModal<T_frmComissaoCR>(janela); });
    // "&4 - Funcionários" (outfuncionarios, checked by the menu's guard).
    menu.registrar(QStringLiteral("Action123"), [janela] { abrirModal<T_frmFuncionarios>(janela); });
}

} // namespace comissao
