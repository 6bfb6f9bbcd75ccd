#include "cash/screens/MenuCaixa.h"

#include "cash/screens/T_FrmAberCaixa.h"
#include "cash/screens/T_FrmCaixAber.h"
#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/screens/T_FrmFecdiario.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/T_FrmSangria.h"
#include "cash/screens/T_frmArquivoMorto.h"
#include "cash/screens/T_frmConsDesp.h"
#include "core/Globals.h"
#include "core/access/screens/MenuPrincipal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace cash {

namespace menu_caixa {

void relatorioCaixa(const JanelaPrincipal& p, const QString& tipo)
{
    if (p.definirTiporel)
        p.definirTiporel(tipo);
    T_FrmRelCaixa f(tipo, p.janela);
    f.showModal();
}

// The operator's cash report (F6): the release for the report right is asked by the menu's guard.
// With the till closed, the totals of the operator's registers closed on the working day.
void caixaDoOperador(const JanelaPrincipal& p)
{
    if (p.definirTiporel)
        p.definirTiporel(QStringLiteral("O"));
    if (glb_caixaAberto == 1) {
        relatorioCaixa(p, QStringLiteral("O"));
        return;
    }
    T_FrmCaixaPer f(p.janela);
    f.DataInicial->setDate(glb_data);
    f.DataFinal->setDate(glb_data);
    f.CboFilial->setEditText(glb_filial);
    f.cbooperador->setEditText(glb_operador);
    f.btsomarClick();
    f.showModal();
}

} // namespace menu_caixa

void registrarMenu(acesso::MenuPrincipal& menu, const JanelaPrincipal& p)
{
    using namespace menu_caixa;
    menu.registrar(QStringLiteral("caixa"), [p] { caixaDoOperador(p); });
    menu.registrar(QStringLiteral("Action26"), [p] { relatorioCaixa(p, QStringLiteral("T")); });
    menu.registrar(QStringLiteral("Action27"), [p] { relatorioCaixa(p, QStringLiteral("F")); });
    menu.registrar(QStringLiteral("Action59"), [p] {
        T_FrmAberCaixa f(p.janela);
        f.Iniciar = false;
        f.showModal();
        if (p.aplicarMenu)
            p.aplicarMenu();
    });

    // Withdrawals: the window itself asks the operator's right of its mode on every road.
    const auto sangria = [p] { T_FrmSangria::abrir(p.janela, QStringLiteral("S")); };
    menu.registrar(QStringLiteral("Action53"), sangria);
    menu.registrar(QStringLiteral("F5"), sangria);
    menu.registrar(QStringLiteral("Action56"), [p] { T_FrmSangria::abrir(p.janela, QStringLiteral("N")); });
    menu.registrar(QStringLiteral("Action54"), [p] {
        T_frmConsDesp f(p.janela);
        f.btExcluir->setEnabled(false);
        f.showModal();
    });

    // A till closed on its own workstation: the status line and the actions of a closed till.
    T_FrmRelCaixa::aoFecharCaixaDaEstacao = [p] {
        if (!p.janela)
            return;
        if (p.mostrarStatus)
            p.mostrarStatus(QStringLiteral("CAIXA FECHADO"));
        if (p.aplicarMenu)
            p.aplicarMenu();
    };
    const auto terminar = [p] {
        if (p.encerrarPrograma)
            p.encerrarPrograma();
    };
    T_FrmRelCaixa::encerrarPrograma = terminar;
    T_FrmFecdiario::encerrarPrograma = terminar;
    T_FrmCaixAber::definirTiporel = [p](const QString& tipo) {
        if (p.janela && p.definirTiporel)
            p.definirTiporel(tipo);
    };
    menu.registrar(QStringLiteral("Action28"), [p] {
        T_FrmCaixAber f(p.janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action44"), [p] {
        T_FrmCaixaPer f(p.janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action43"), [p] {
        T_FrmFecdiario f(p.janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("arquivoMorto"), [p] {
        T_frmArquivoMorto f(p.janela);
        f.showModal();
    });
}

} // namespace cash
