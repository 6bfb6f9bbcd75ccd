/*
 * Connects the returns, registration-date and goals screens to the menu, and offers the goals
 * chart to other callers behind its own check of the right.
 */
#include "sales_reports/screens/MenuDevolucoesMetas.h"

#include "core/access/Access.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/screens/T_frmGrafMetaVendedor.h"
#include "sales_reports/screens/T_frmRelProdDev.h"
#include "sales_reports/screens/T_frmRelVendaCadPrd.h"
#include "sales_reports/screens/T_frmRelatorioItensDevolucao.h"

namespace vendas {

void registrarMenuDevolucoesMetas(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action76"), [janela] {
        T_frmRelProdDev f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action133"), [janela] {
        T_frmRelatorioItensDevolucao f(janela);
        f.showModal();
    });
    // Goes through the shared function, so the right is checked there for the menu too.
    menu.registrar(QStringLiteral("Action124"), [janela] { abrirAcompanhamentoMetas(janela); });
    menu.registrar(QStringLiteral("frmRelVendaCadPrd"), [janela] {
        T_frmRelVendaCadPrd f(janela);
        f.showModal();
    });
}

void abrirAcompanhamentoMetas(QWidget* dono)
{
    bool pode = false;
    // If the check itself does not complete, the function leaves here, so the refusal below is
    // shown only for a right that was read and found missing.
    if (!ui::comErroMostrado([&] { pode = acesso::temDireito(QStringLiteral("relmetasvendas")); }))
        return;
    if (!pode) {
        T_frmMensagens::Mensagem(QStringLiteral("Você não tem acesso a este módulo!"), u'I', {mbOk});
        return;
    }
    T_frmGrafMetaVendedor f(dono);
    f.showModal();
}

} // namespace vendas
