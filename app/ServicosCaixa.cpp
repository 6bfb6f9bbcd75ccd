// What the cash subsystem offers the others (cash/Servicos.h), filled at start-up: its windows opened
// from the fiscal-printer menu and the cash desk, and the start-of-day checks of the main window.
#include "app/Telas.h"

#include "analysis/screens/MenuAnalise.h"
#include "cash/Servicos.h"
#include "cash/screens/InicioDiaTela.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/T_FrmSangria.h"
#include "cash/screens/T_frmConsDesp.h"
#include "config/screens/T_FrmConfigParam.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "tax_files/Inventario.h"
#include "session/T_main.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QPointer>

namespace app {

namespace {
QPointer<T_main>& principal()
{
    static QPointer<T_main> p;
    return p;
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

void janelaDoCaixa(T_main& m)
{
    principal() = &m;
}

void instalarServicosCaixa()
{
    cash::Servicos& s = cash::servicos();
    s.abrirCaixa = [](QWidget* pai) {
        {
            T_FrmAberCaixa f(pai);
            f.showModal();
        }
        if (glb_caixaAberto == 1 && principal())
            caixaAbertoDepois(*principal());
    };
    s.configurarParametros = [](QWidget* pai) {
        {
            T_FrmConfigParam f(pai);
            f.showModal();
        }
        if (principal())
            principal()->aplicarMenu();
    };
    s.abrirSangria = [](QWidget* pai, const QString& modo) { T_FrmSangria::abrir(pai, modo); };
    s.relatorioCaixa = [](QWidget* pai, const QString& tipo) {
        T_FrmRelCaixa f(tipo, pai);
        f.showModal();
    };
    s.iniciarDia = [] {
        // The first log-in of a year takes the branch's yearly inventory for the year just ended.
        cash::GanchosInicioDia g;
        g.inventarioAnual = [](int ano) { inventario::criarInventarioAnual(_dm().ConnecDm, sessaoAtual(), ano); };
        // The first log-in of a month records the branch's monthly receivables follow-up.
        g.acompanhamentoMensal = &gerencial::acompanhamentoInicioDia;
        return cash::iniciarDia(_dm().ConnecDm, g);
    };
    s.consultarDespesas = [](QWidget* pai, const QString& filial, const QString& conta, const QString& subconta) {
        T_frmConsDesp f(pai);
        f.cbofilial->setEditText(filial);
        f.conta = conta;
        f.Subconta = subconta;
        f.btFiltrarClick();
        f.btExcluir->setEnabled(false);
        f.showModal();
    };
}

} // namespace app
