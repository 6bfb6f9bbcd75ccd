#pragma once
// The start-of-day checks the main window runs when it is first shown: whether the branch's business
// day is in order (no earlier day left open, today not closed, no closed day after the server's
// date), whether this workstation's till is open for the operator, the till opening offered with the
// previous balance, the yearly and monthly snapshots at the first log-in of a year or month, and the
// day record of the branch. The main window shows the result (status text, picture, actions).
//
// The checks ask nothing: each step returns what is to be asked or done, and the screens' side of the
// start of day asks the operator and calls the next step with the answer:
//
//   cash::EstadoInicioDia e = cash::verificarInicioDia(c, sessao, parametros, rotcaixa);
//   if (e.erroSaldo) ...;                      // the message, then the program ends
//   if (e.aberturaOferecida) ...;              // the till opening with e.saldoinicial; e.caixaAberto after it
//   const cash::PeriodoFechado f = cash::periodoFechado(c, sessao);   // when e.criarDia
//   if (cash::tomarInventarioAnual(c, sessao, f)) ...; if (cash::tomarAcompanhamentoMensal(c, sessao, f)) ...;
//   cash::criarDiaMovimento(c, sessao.filial);  // when e.criarDia and the till is open (may throw DbError)
//   cash::concluirInicioDia(e, parametros);

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;
struct Parametros;
struct Sessao;

namespace cash {

struct EstadoInicioDia {
    int caixaAberto = 1;                             // 1: the operator's till is open (the program's till state)
    QString msgcx = QStringLiteral("CAIXA FECHADO"); // till status text of the main window
    bool imagemCaixaAberto = false;                  // open picture (Image4) rather than the closed one (Image5)
    Currency saldoinicial;                           // the balance offered as the float
    bool preVenda = false;                           // pre-sale workstation
    bool habilitarPdv = false;                       // Action45 (cash desk)
    bool habilitarAlterarSaldo = true;               // Action59 (change till balance)
    bool mostrarVendaBalcao = true;                  // Action48 (counter sale)
    bool abrirVendaBalcao = false;                   // a pre-sale workstation opens the counter sale at once
    bool abrirPdv = false;                           // a cash-desk workstation with an open till opens the cash desk
    bool encerrarPrograma = false;                   // the previous balance could not be read
    bool diaEmOrdem = true;
    bool diaCriado = false;           // this workstation inserted today's day record
    bool aberturaOferecida = false;   // the till opening is offered (then shown)
    bool terminado = false;           // the checks end here (pre-sale, no till right, balance error)
    bool criarDia = true;             // this start takes the period snapshots and makes the day record
    std::optional<QString> erroSaldo; // the server's message when the previous balance could not be read
};

// Roads A and B and steps 1 to 6: the workstation, the operator's right, the business day and the
// operator's till; what the start asks first (the till opening, with the previous balance). rotcaixa:
// the operator works a till.
EstadoInicioDia verificarInicioDia(Connection& c, const Sessao& s, const Parametros& p, bool rotcaixa);

// The last closed day of the branch before today, and the working date.
struct PeriodoFechado {
    // Whether the branch ever finished a cash day: a new shop has no year behind it to take stock of.
    bool haDiaFechado = false;
    int anoFechado = 0;
    int mesFechado = 0;
    QDate trabalho;
};
PeriodoFechado periodoFechado(Connection& c, const Sessao& s);

// Steps 7 and 8: whether this start takes the yearly inventory (the first log-in of a year) or the
// monthly follow-up (of a month). Each is taken once per branch and period, even when several
// workstations start together: true when this workstation took the mark.
bool tomarInventarioAnual(Connection& c, const Sessao& s, const PeriodoFechado& f);
bool tomarAcompanhamentoMensal(Connection& c, const Sessao& s, const PeriodoFechado& f);

// Step 11: the day record of the branch; the unique key of movimento keeps one per branch and day.
// True when this workstation inserted it; throws DbError.
bool criarDiaMovimento(Connection& c, const QString& filial);

// The status and the actions from the till's state, once the steps are done.
void concluirInicioDia(EstadoInicioDia& e, const Parametros& p);

// Whether this workstation may open the operator's till now, as the start-of-day checks would offer
// it: not a pre-sale workstation, the operator works a till, the branch's day is in order and the
// operator has no register open today. The fiscal-printer menu's "Iniciar movimento" asks it.
bool podeAbrirCaixa(Connection& c, const Sessao& s, const Parametros& p, bool rotcaixa);

// Takes the once-only mark of a branch's snapshot (tipo 'A' year, 'M' month) for the period; true
// when this workstation took it, false when another one already had.
bool marcarPeriodo(Connection& c, const Sessao& s, QChar tipo, const QString& periodo);

} // namespace cash
