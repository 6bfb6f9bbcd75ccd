#pragma once
// The instalment receiving screen's work on the database: opening a customer (this workstation's marks
// released, the interest brought up to date), marking and unmarking one instalment (a claim on rows
// nobody marked), changing the amount, interest or discount of one instalment, waiving the interest,
// the customer's credit balance ("AV", open contaspagar rows), the payment lines of the receipt and
// its confirmation: one transaction that writes the document, settles the marked instalments through
// QuitarDebitoCliente, settles the credit rows it used (by key) and writes the new credit of an
// over-payment. Every change is limited to rows this workstation marked or nobody marked.
//
//   credito::abrirClienteRecebimento(c, s, 7, juros);
//   credito::alternarMarca(c, inc, s.estacao);
//   credito::gravarLinhaRecebimento(c, s, cliente, "DH", valor);
//   const int doc = credito::confirmarRecebimentoParcelas(c, s, dados); // throws FalhaRecebimento

#include "core/Sessao.h"
#include "credit/Extrato.h"
#include "credit/Recebimento.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

class Connection;

namespace credito {

// Opens the customer: this workstation's marks on his rows are released, the interest of his open
// rows of the branch is brought up to date, the amounts of the rows nobody marked are cleared. The
// open rows, by due date.
DataSet abrirClienteRecebimento(Connection& c, const Sessao& s, qint64 cliente, const Juros& juros);

// Marks the instalment for this workstation when nobody holds it ("N" or empty), or releases it when
// this workstation holds it. False when the row is another workstation's or settled.
bool alternarMarca(Connection& c, qint64 inc, const QString& estacao);

// One instalment changed on the panel: the amount to pay (without interest), the new interest and a
// discount. The refusal's message, or empty when valid.
QString validarAlteracao(Currency valor, Currency valorCorrigido, Currency juros, Currency desconto);
// Writes the change and marks the row for this workstation (a claim: false when another workstation
// holds it). The corrected value follows only when the whole open base is paid.
bool alterarParcela(Connection& c, qint64 inc, const QString& estacao, Currency valor, Currency juros,
                    Currency desconto);

// Waives the interest of the customer's rows this workstation marked or nobody marked, and releases
// this workstation's marks. Another workstation's marked rows are left alone.
void dispensarJuros(Connection& c, qint64 cliente, const QString& estacao);

// The amounts this workstation marked on the customer's rows.
struct TotaisMarcados {
    Currency receber;  // sum of valorpago
    Currency desconto; // sum of desconto
    Currency juros;    // sum of vrjuros
    Currency encargos; // sum of encargos
};
TotaisMarcados totaisMarcados(Connection& c, qint64 cliente, const QString& estacao);

// The customer's credit balance: his open credit rows due by today; their keys are what a receipt
// that uses the balance settles.
struct SaldoAV {
    Currency total;
    QList<qint64> chaves;
};
SaldoAV saldoAV(Connection& c, qint64 cliente);

// The customer's returned cheques: their value and count.
struct ChequesDevolvidos {
    Currency valor;
    int quantidade = 0;
};
ChequesDevolvidos chequesDevolvidos(Connection& c, qint64 cliente);

// A closed return not yet used: its value (sum of quantity x price), or nothing.
std::optional<Currency> valorDevolucao(Connection& c, qint64 numero);

// One payment line of the receipt ("DH" cash, "DC" deposit, "DV" return, "AV" credit balance),
// written untagged: the confirmation's routine attaches it to the document.
void gravarLinhaRecebimento(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& tipo,
                            Currency valor);
// Sum of the workstation's payment lines.
Currency totalLinhas(Connection& c, const QString& estacao);

// The over-payment that becomes new credit: lines minus the amount to receive, never below 0.
Currency excedenteAV(Currency lancado, Currency receber);

struct ConfirmacaoRecebimento {
    ClienteRecebimento cliente;
    QString observacao;      // memObs
    SaldoAV creditoUsado;    // the balance used ("Usar AV"), settled by its keys
    QDate vencimentoNovoAV;  // due date of the new credit
    qint64 numeroDevolucao = 0;
};

struct ResultadoConfirmacao {
    int documento = 0;
    Currency recebido, desconto, novoAV;
};

// Records the receipt in one transaction: the marked rows locked and summed, the lines checked to
// cover them, the document (its own key), QuitarDebitoCliente, the rows driven below zero set to
// zero, the credit rows used settled by key (all still open, else nothing is written), the new
// credit row and the return. Throws FalhaRecebimento with nothing written.
ResultadoConfirmacao confirmarRecebimentoParcelas(Connection& c, const Sessao& s, const ConfirmacaoRecebimento& d);

// The manual receipt's fields, by name ("fantasia", "razao", "endereco", "telefone", "cnpj", "data",
// "titulosabertos", "total", "totaldinheiro", "totalcheques", "totaldeposito", "totalav", "saldo", "nome",
// "cpfcnpj", "enderecocli", "textoRecibo"), from the branch's and the customer's rows.
struct ValoresReciboManual {
    Currency debito, dinheiro, cheque, deposito;
    QString texto;
};
std::vector<std::pair<QString, QString>> parametrosReciboManual(Connection& c, const Sessao& s, qint64 cliente,
                                                                const ValoresReciboManual& v);

} // namespace credito
