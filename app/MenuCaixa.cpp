// The cash entries of the main window (registered by the cash screens), the fiscal-printer menu ("&F -
// Comandos do ECF", F7) with its till opening, the cash desk's withdrawal, and the start-of-day checks
// of the main window's first show.
#include "app/Telas.h"

#include "cash/screens/InicioDiaTela.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "cash/screens/MenuCaixa.h"
#include "cash/screens/T_FrmSangria.h"
#include "config/screens/T_FrmConfigParam.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/access/MenuPrincipal.h"
#include "session/T_main.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "pos/AcoesPdv.h"
#include "pos/GlobaisVenda.h"

#include <QLabel>
#include <QPointer>
#include <QMetaObject>

namespace app {

namespace {
// The fiscal-printer menu; "&6 - Iniciar movimento" opens a till when none is open and the day is in
// order.
void menuEcf(QWidget* pai)
{
    T_FrmMenuECF f(pai);
    f.iniciarMovimentoPermitido = glb_caixaAberto == 0 && cash::podeAbrirCaixa(_dm().ConnecDm, sessaoAtual(), parametrosAtuais(),
                                                                              access::temDireito(QStringLiteral("rotcaixa")));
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
    QPointer<T_main> principal = &m;
    cash::JanelaPrincipal p;
    p.janela = &m;
    p.definirTiporel = [principal](const QString& tipo) {
        if (principal)
            principal->Tiporel = tipo;
    };
    p.aplicarMenu = [principal] {
        if (principal)
            principal->aplicarMenu();
    };
    p.mostrarStatus = [principal](const QString& texto) {
        if (!principal)
            return;
        principal->msgcx = texto;
        principal->lblStatus3->setText(texto);
    };
    p.encerrarPrograma = [] {
        if (T_main::terminarAplicacao)
            T_main::terminarAplicacao();
    };
    cash::registrarMenu(*m.menu, p);

    T_main* janela = &m;
    m.menu->registrar(QStringLiteral("Action47"), [janela] { menuEcf(janela); });
    m.menu->registrar(QStringLiteral("F7"), [janela] { menuEcf(janela); });
    pos::acoesPdv().menuECF = menuEcf;
    pos::acoesPdv().sangria = [](QWidget* pai) { T_FrmSangria::abrir(pai, QStringLiteral("S")); };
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
}

void iniciarDia(T_main& m)
{
    const cash::EstadoInicioDia e = cash::iniciarDia(_dm().ConnecDm);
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
