#pragma once
// What the cash subsystem offers the others: the till opening and the parameters entry of the
// fiscal-printer menu, the withdrawal window and the cash report opened from the cash desk, and the
// start-of-day checks of the main window. app/ fills them at start-up (app::instalarServicosCaixa).
//
//   cash::servicos().abrirSangria(this, QStringLiteral("S"));   // the cash desk's F5

#include "cash/InicioDia.h"
#include "core/Servico.h"

#include <QString>
#include <functional>

class QWidget;

namespace cash {

struct Servicos {
    // "&6 - Iniciar movimento" of the fiscal-printer menu: the till opening, then the main window
    // takes the state of an open till.
    std::function<void(QWidget*)> abrirCaixa = servico::ausente<void(QWidget*)>("caixa: abrir caixa");
    // The parameters entry of the fiscal-printer menu: the parameters window, then the main window's
    // actions follow the parameters saved.
    std::function<void(QWidget*)> configurarParametros =
        servico::ausente<void(QWidget*)>("caixa: configurar parâmetros");
    // The withdrawal window T_FrmSangria::abrir(parent, modo): "S" withdrawal, "N" expense postings,
    // "X" the counter sale's. The window asks the operator's right of its mode.
    std::function<void(QWidget*, const QString&)> abrirSangria =
        servico::ausente<void(QWidget*, const QString&)>("caixa: sangria");
    // The cash report T_FrmRelCaixa of a report type ("O" the operator's register, "T" this
    // workstation's rows, "F" every register of the branch), shown modally.
    std::function<void(QWidget*, const QString&)> relatorioCaixa =
        servico::ausente<void(QWidget*, const QString&)>("caixa: relatório de caixa");
    // The start-of-day checks of the main window's first show, for the logged-in session: asks the
    // operator what they need (the till opening ...) and returns the state the main window shows.
    std::function<EstadoInicioDia()> iniciarDia = servico::ausente<EstadoInicioDia()>("caixa: início do dia");
    // The expense postings query T_frmConsDesp of a branch and, when given, an account and
    // sub-account, listed at once, its deletion disabled, shown modally (the expense chart's
    // "&Ver lanc.").
    std::function<void(QWidget*, const QString&, const QString&, const QString&)> consultarDespesas =
        servico::ausente<void(QWidget*, const QString&, const QString&, const QString&)>("caixa: consulta de despesas");
};

Servicos& servicos();

} // namespace cash
