// The cash entries of the main window ("&4 - Gerência"), the fiscal-printer menu ("&F - Comandos do
// ECF", F7) with its till opening, and the start-of-day checks of the main window's first show.
#include "app/Telas.h"

#include "cash/InicioDia.h"
#include "cash/T_FrmAberCaixa.h"
#include "cash/T_FrmCaixaPer.h"
#include "cash/T_FrmRelCaixa.h"
#include "config/T_FrmConfigParam.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/MenuPrincipal.h"
#include "session/T_main.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "pos/AcoesPdv.h"
#include "pos/GlobaisVenda.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QMetaObject>

namespace app {

namespace {
void relatorioCaixa(T_main* janela, const QString& tipo)
{
    janela->Tiporel = tipo;
    T_FrmRelCaixa f(tipo, janela);
    f.showModal();
}

// The fiscal-printer menu; "&6 - Iniciar movimento" opens a till when none is open and the day is in
// order.
void menuEcf(QWidget* pai)
{
    T_FrmMenuECF f(pai);
    f.iniciarMovimentoPermitido = glb_caixaAberto == 0 && cash::podeAbrirCaixa(_dm().ConnecDm);
    f.showModal();
}

// The till opened after the start of day (its opening ignored then): the main window takes the state
// the start-of-day checks give an open till (status, actions, today's day record, the cash desk of a
// cash-desk workstation).
void caixaAbertoDepois(T_main& m)
{
    iniciarDia(m);
    m.lblStatus3->setText(m.msgcx);
    m.aplicarMenu();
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
    m.menu->registrar(QStringLiteral("Action47"), [janela] { menuEcf(janela); });
    m.menu->registrar(QStringLiteral("F7"), [janela] { menuEcf(janela); });
    pos::acoesPdv().menuECF = menuEcf;
    QPointer<T_main> principal = janela;
    T_FrmMenuECF::abrirCaixa = [principal](QWidget* pai) {
        {
            T_FrmAberCaixa f(pai);
            f.showModal();
        }
        if (glb_caixaAberto == 1 && principal)
            caixaAbertoDepois(*principal);
    };
    T_FrmMenuECF::configurarParametros = [principal](QWidget* pai) {
        {
            T_FrmConfigParam f(pai);
            f.showModal();
        }
        if (principal)
            principal->aplicarMenu();
    };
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
