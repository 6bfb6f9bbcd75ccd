#pragma once
// Paying and reversing the payables a workstation marked, cancelling and altering one payable. A run
// is all or nothing: the marked rows are locked, their expense, bank and payments rows and their new
// state are written in one transaction (stored procedures payables_pay_marked and
// payables_reverse_marked), each row carrying the run's own batch key.

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace payables {

// What the payment panel says.
struct PedidoQuitacao {
    QString filialLista;               // branch of the list's filter; empty: "Todas"
    QString contaBanco;                // bank account to debit; empty: none
    QString cheque;                    // cheque number as typed; empty: none
    bool lancarNoCaixa = true;         // "Lançar no caixa:" "Sim": the expenses are withdrawals from the till
    Currency juros;                    // interest paid with the bills; zero posts none
    QString contaJuros, subcontaJuros; // the interest account of the branch's financial parameters
    // The branch's switch "Escolher conta de despesa na inclusão do contas à pagar" (despesacontasapagar):
    // without it a bill's "Conta:" cannot be chosen, and a refusal for a missing account says so.
    bool escolheContaDespesa = true;
};

// The interest account of the branch's financial parameters, with the panel's two labels ("Conta : ..."
// and "Sub-Conta: ..."; empty when the branch names none).
struct ContaJuros {
    QString conta, subconta;
    QString rotuloConta, rotuloSubconta;
};
ContaJuros contaJuros(Connection& c, const QString& filial);

// The marks of this workstation before a payment (pagamento) or a reversal: the refusal, or nothing.
std::optional<QString> conferirMarcas(Connection& c, const QString& estacao, bool pagamento);

// The panel's checks before the question, in order: the message that refuses, or nothing. A cheque
// with letters comes back as chequeInvalido (the screen empties the box); an unknown account as
// contaInexistente (the screen puts the focus on it).
struct RecusaPainel {
    QString mensagem;
    bool chequeInvalido = false;
    bool contaInexistente = false;
};
std::optional<RecusaPainel> conferirPainel(Connection& c, const PedidoQuitacao& p);

// Paid from the till ("Lançar no caixa: Sim" and no bank account), every marked payable must carry an
// expense account: the expense row is what takes the amount out of the till, and a payable without one
// would leave the till short with no trace. The refusal names the first such payable and where the
// accounts are kept; nothing otherwise.
std::optional<QString> conferirContasDespesa(Connection& c, const QString& estacao, const PedidoQuitacao& p);

struct ResultadoRun {
    QString recusa; // empty when done
    int n = 0;      // payables paid or reversed
    Currency total; // their sum
    QString interpolador;
    bool feito() const { return recusa.isEmpty(); }
};

// Pays this workstation's marked payables (s.estacao); refused (recusa) by conferirContasDespesa.
// Throws DbError; nothing is written then.
ResultadoRun quitarMarcadas(Connection& c, const Sessao& s, const PedidoQuitacao& p);

// A reversal needs the manager's release when any of this workstation's marked paid rows was paid on
// another day than the working date.
bool estornoPrecisaGerente(Connection& c, const Sessao& s);
// Reverses this workstation's marked paid payables. Throws DbError; nothing is written then.
ResultadoRun estornarMarcadas(Connection& c, const Sessao& s, const QString& filialLista, bool caixaAberto);

// Cancels an open payable this workstation marked, with its audit row, in one transaction. Returns the
// refusal (empty when cancelled).
QString cancelarConta(Connection& c, const Sessao& s, qint64 codigo);

} // namespace payables
