#pragma once
// The start-of-day checks the main window runs when it is first shown: whether the branch's business
// day is in order (no earlier day left open, today not closed, no closed day after the server's
// date), whether this workstation's till is open for the operator, the till opening offered with the
// previous balance, the yearly and monthly snapshots at the first log-in of a year or month, and the
// day record of the branch. The main window shows the result (status text, picture, actions).
//
//   cash::EstadoInicioDia e = cash::verificarInicioDia(_dm().ConnecDm);
//   msgcx->setText(e.msgcx); Action45->setEnabled(e.habilitarPdv); ...
//   if (e.encerrarPrograma) qApp->exit(); else if (e.abrirVendaBalcao) AbrirVendaBalcao(); else if (e.abrirPdv) ...

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

class Connection;

namespace cash {

struct EstadoInicioDia {
    int caixaAberto = 1;                 // also left in glb_caixaAberto
    QString msgcx = QStringLiteral("CAIXA FECHADO"); // till status text of the main window
    bool imagemCaixaAberto = false;      // open picture (Image4) rather than the closed one (Image5)
    Currency saldoinicial;               // the balance offered as the float
    bool preVenda = false;               // pre-sale workstation (glb_preVenda)
    bool habilitarPdv = false;           // Action45 (cash desk)
    bool habilitarAlterarSaldo = true;   // Action59 (change till balance)
    bool mostrarVendaBalcao = true;      // Action48 (counter sale)
    bool abrirVendaBalcao = false;       // a pre-sale workstation opens the counter sale at once
    bool abrirPdv = false;               // a cash-desk workstation with an open till opens the cash desk
    bool encerrarPrograma = false;       // the previous balance could not be read
    bool diaEmOrdem = true;
    bool diaCriado = false;              // this workstation inserted today's day record
    bool aberturaOferecida = false;      // the till-opening window was shown
};

struct GanchosInicioDia {
    // Shows the till opening in opening mode with the balance preset (read-only; typed when it is 0)
    // and, when the balance is not 0, the supply box disabled and, with a fiscal printer, the amount typed instead
    // ("Saldo anterior R$: "). Unset: no till is opened.
    std::function<void(Currency saldoinicial)> abrirCaixa;
    // The yearly inventory snapshot of the branch for the last closed year; may throw DbError.
    // Unset: no yearly snapshot is taken.
    std::function<void(int anoFechado)> inventarioAnual;
    // The monthly receivables follow-up (calculated and recorded without being shown).
    std::function<void()> acompanhamentoMensal;
};

// The checks for glb_filial, glb_operador, the workstation's ecf row, the branch's configfinanc row
// and the working date glb_data. Sets glb_caixaAberto.
EstadoInicioDia verificarInicioDia(Connection& c, const GanchosInicioDia& ganchos = {});

// Whether this workstation may open the operator's till now, as the start-of-day checks would offer
// it: not a pre-sale workstation, the operator works a till, the branch's day is in order and the
// operator has no register open today. The fiscal-printer menu's "Iniciar movimento" asks it.
bool podeAbrirCaixa(Connection& c);

// Takes the once-only mark of a branch's snapshot (tipo 'A' year, 'M' month) for the period; true
// when this workstation took it, false when another one already had.
bool marcarPeriodo(Connection& c, const QString& filial, QChar tipo, const QString& periodo);

} // namespace cash
