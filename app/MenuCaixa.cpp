// The cash entries of the main window (registered by the cash screens), the fiscal-printer menu ("&F -
// Comandos do ECF", F7) with its till opening, and the start-of-day checks of the main window's first
// show.
#include "app/Telas.h"

#include "cash/InicioDia.h"
#include "cash/Servicos.h"
#include "cash/screens/MenuCaixa.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/access/screens/MenuPrincipal.h"
#include "session/T_main.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "pos/Servicos.h"
#include "pos/screens/GlobaisVenda.h"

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
    f.iniciarMovimentoPermitido =
        glb_caixaAberto == 0 && cash::podeAbrirCaixa(_dm().ConnecDm, sessaoAtual(), parametrosAtuais(),
                                                     acesso::temDireito(QStringLiteral("rotcaixa")));
    f.showModal();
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
            T_main::terminarAplicacao(0);
    };
    cash::registrarMenu(*m.menu, p);

    T_main* janela = &m;
    m.menu->registrar(QStringLiteral("Action47"), [janela] { menuEcf(janela); });
    m.menu->registrar(QStringLiteral("F7"), [janela] { menuEcf(janela); });
    pos::servicos().menuECF = menuEcf;
    // The fiscal-printer menu's till opening and parameters entries are the cash services.
    janelaDoCaixa(m);
    T_FrmMenuECF::abrirCaixa = [](QWidget* pai) { cash::servicos().abrirCaixa(pai); };
    T_FrmMenuECF::configurarParametros = [](QWidget* pai) { cash::servicos().configurarParametros(pai); };
}

void iniciarDia(T_main& m)
{
    const cash::EstadoInicioDia e = cash::servicos().iniciarDia();
    m.msgcx = e.msgcx;
    glb_preVenda = e.preVenda ? 1 : 0;
    m.pdvHabilitado = e.habilitarPdv;
    m.alterarSaldoHabilitado = e.habilitarAlterarSaldo;
    m.vendaBalcaoVisivel = e.mostrarVendaBalcao;
    if (e.encerrarPrograma) {
        if (T_main::terminarAplicacao)
            T_main::terminarAplicacao(1);
        return;
    }
    // The sale screen a workstation opens at once runs when the first show is over, through its
    // action (nothing happens while no screen is registered for it).
    T_main* janela = &m;
    if (e.abrirVendaBalcao)
        QMetaObject::invokeMethod(
            janela, [janela] { janela->menu->executar(QStringLiteral("Action48")); }, Qt::QueuedConnection);
    else if (e.abrirPdv)
        QMetaObject::invokeMethod(
            janela, [janela] { abrirPdv(*janela); }, Qt::QueuedConnection);
}

} // namespace app
