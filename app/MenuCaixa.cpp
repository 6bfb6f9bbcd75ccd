// The cash entries of the main window ("&4 - Gerência") and the start-of-day checks of its first show.
#include "app/Telas.h"

#include "cash/InicioDia.h"
#include "cash/T_FrmAberCaixa.h"
#include "cash/T_FrmCaixaPer.h"
#include "cash/T_FrmRelCaixa.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/MenuPrincipal.h"
#include "core/session/T_main.h"
#include "pos/GlobaisVenda.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMetaObject>

namespace app {

namespace {
void relatorioCaixa(T_main* janela, const QString& tipo)
{
    janela->Tiporel = tipo;
    T_FrmRelCaixa f(tipo, janela);
    f.showModal();
}
} // namespace

void registrarCaixa(T_main& m)
{
    T_main* janela = &m;
    // Operator's cash report (F6): the release for the report right is asked by the menu's guard.
    // With the till closed, the totals of the operator's registers closed on the working day.
    m.menu->registrar(QStringLiteral("caixa"), [janela] {
        janela->Tiporel = QStringLiteral("O");
        if (glb_caixaAberto == 1) {
            relatorioCaixa(janela, QStringLiteral("O"));
            return;
        }
        T_FrmCaixaPer f(janela);
        f.DataInicial->setDate(glb_data);
        f.DataFinal->setDate(glb_data);
        f.CboFilial->setEditText(glb_filial);
        f.cbooperador->setEditText(glb_operador);
        f.btsomarClick();
        f.showModal();
    });
    m.menu->registrar(QStringLiteral("Action26"), [janela] { relatorioCaixa(janela, QStringLiteral("T")); });
    m.menu->registrar(QStringLiteral("Action27"), [janela] { relatorioCaixa(janela, QStringLiteral("F")); });
    m.menu->registrar(QStringLiteral("Action59"), [janela] {
        T_FrmAberCaixa f(janela);
        f.Iniciar = false;
        f.showModal();
        janela->aplicarMenu();
    });
}

void iniciarDia(T_main& m)
{
    const cash::EstadoInicioDia e = cash::verificarInicioDia(_dm().ConnecDm);
    m.msgcx = e.msgcx;
    glb_preVenda = e.preVenda ? 1 : 0;
    m.pdvHabilitado = e.habilitarPdv;
    m.alterarSaldoHabilitado = e.habilitarAlterarSaldo;
    m.vendaBalcaoVisivel = e.mostrarVendaBalcao;
    if (e.encerrarPrograma) {
        if (T_main::terminarAplicacao)
            T_main::terminarAplicacao();
        return;
    }
    // The sale screen a workstation opens at once runs when the first show is over, through its
    // action (nothing happens while no screen is registered for it).
    T_main* janela = &m;
    if (e.abrirVendaBalcao)
        QMetaObject::invokeMethod(janela, [janela] { janela->menu->executar(QStringLiteral("Action48")); },
                                  Qt::QueuedConnection);
    else if (e.abrirPdv)
        QMetaObject::invokeMethod(janela, [janela] { abrirPdv(*janela); }, Qt::QueuedConnection);
}

} // namespace app
