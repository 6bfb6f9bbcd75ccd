#pragma once
// Receiving marked store-credit instalments: the payment lines of the receipt in progress (the
// workstation's caixas rows), the discount rules of the receipt, and its recording: the receipt
// document, the lines tagged with it, QuitarDebitoCliente (receivables, instalments settled, the
// customer's debt, the till ledger) and, for a debt forgiveness, the debt update and its audit row,
// all in one transaction on one connection. A failure leaves nothing written.
//
//   credito::limparLinhas(c, s.estacao);
//   credito::gravarLinha(c, s, linha);                       // one per payment entered
//   const int doc = credito::gravarRecebimento(c, s, dados);  // throws credito::FalhaRecebimento

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Connection;

namespace credito {

// ---- Starting a receipt ----

// A receipt of this operator left unrecorded: its marker in processo (text beginning "Receb") whose
// document has no till line. The message to show, or nothing; markers of recorded receipts are deleted
// (only those: a sale's marker is never touched).
std::optional<QString> verificarRecebimentoPendente(Connection& c, const QString& operador);

// Deletes the workstation's payment lines.
void limparLinhas(Connection& c, const QString& estacao);
// The workstation's payment lines, in the order written.
DataSet linhas(Connection& c, const QString& estacao);

// ---- Payment lines ----

struct LinhaPagamento {
    QString tipo; // DH, CA, DC, PD, BL
    Currency valor;
    QDate vencimento; // invalid: none
    QString cartao, numeroCartao;
    Currency jurosCA;
    QString nrParcela;
    // The first line of a receipt carries its interest, discount and charges.
    bool primeira = false;
    Currency juros, desconto, encargos;
};

struct ClienteRecebimento {
    qint64 codigo = 0;
    QString nome;
};

// Writes one line of the receipt in progress (tipoReceb: "Recebimento" or "Recebimento s/j").
void gravarLinha(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& tipoReceb,
                 const LinhaPagamento& linha);

// The card payment in `parcelas` lines, to the cent: every line the same share, the remainder of the
// division on the first, so the lines add up to the amount.
std::vector<Currency> dividirCartao(Currency total, int parcelas);

// ---- Discount rules ----

struct LimitesDesconto {
    Currency maxCapital; // configfinanc.fatmaiordescrec, percent
    Currency maxJuros;   // configfinanc.fatmaiordescrecjur, percent
};

// A discount in percent: on the interest when the selection carries interest, else on the value to pay.
// The discount value, or the refusal's message.
struct ResultadoDesconto {
    Currency valor;
    QString recusa; // empty: accepted
    bool aceito() const { return recusa.isEmpty(); }
};
ResultadoDesconto descontoPercentual(Currency percentual, Currency juros, Currency vlrPagar, bool aceitaDesconto,
                                     const LimitesDesconto& limites);
// A discount value typed: refused above the interest or beyond the configured percentage.
// semJuros: the discount is given on capital (the receipt becomes "Recebimento s/j").
struct ResultadoDescontoValor {
    QString recusa;
    bool focoPercentual = false; // the refusal sends the focus to the percentage
    bool semJuros = false;
};
ResultadoDescontoValor validarDescontoValor(Currency valor, Currency juros, Currency vlrPagar, bool aceitaDesconto,
                                            const LimitesDesconto& limites);

// ---- Recording ----

struct DadosRecebimento {
    ClienteRecebimento cliente;
    Currency totalBruto; // value to pay
    Currency desconto;
    Currency encargos;
    Currency total; // received after the discount and card interest
    Currency juros; // interest of the marked instalments
    QString tipo;   // payment-type code
    QString tipoReceb = QStringLiteral("Recebimento");
    QString historico;    // origin of the debt of the marked instalments
    QString origemFilial; // branch of the marked instalments
    QString vendedor, cobrador;
    QString observacao;
    Currency tarifa; // bank-slip fee ("BL")
    // Debt forgiveness ("PD"): the daily rate for the debt update and the operator who released it.
    Currency jurosDia;
    QString operadorLiberacao;
    // A closed return used as payment ("DV"): its number (0: a discount without a return document),
    // the amount it pays, its net value and class. The sale's card receivables and cheques that this
    // workstation marked "X" for the return are written off with it.
    Currency valorDevolucao;
    qint64 numeroDevolucao = 0;
    Currency devolucaoLiquida;
    QString classeDevolucao;
    qint64 documentoDevolucao = 0;
    QList<qint64> outrosDocumentos;
    bool baixarCartao = false, baixarCheque = false;
    // The customer's pending pre-receipts are marked processed by this operator.
    bool baixarPreRecebimentos = false;
};

// A recording that did not complete: nothing was kept. mensagem is what the operator reads (the step
// and the server's text); semBaixa: no instalment was marked by this workstation any more.
struct FalhaRecebimento {
    QString mensagem;
    bool semBaixa = false;
};

// The refusal of a receipt that finds none of the instalments this workstation marked (the branch's
// daily closing unmarks every instalment left marked, so a receipt confirmed just after it finds
// none): nothing was recorded, and the operator marks the instalments again.
QString textoParcelasDesmarcadas();

// Records the receipt in one transaction (joined when the caller holds one) and returns its number, the
// key the server gave the header insert. A conflict between workstations is tried again; any other
// failure throws FalhaRecebimento with everything rolled back.
int gravarRecebimento(Connection& c, const Sessao& s, const DadosRecebimento& dados);

// The branch's bank account for bank slips and deposits, and its expense account for the slip fee.
struct ContasFilial {
    QString conta;
    QString contaDespesa;
};
ContasFilial contasFilial(Connection& c, const QString& filial);

// The names of the cards register, in its order.
QStringList nomesCartoes(Connection& c);

// The branch's working day has been closed.
bool movimentoEncerrado(Connection& c, const QString& filial, QDate data);

// The customer's situation when it restricts credit; empty otherwise.
QString situacaoRestritiva(Connection& c, qint64 cliente);

// The customer has a pre-receipt not yet processed.
bool temPreRecebimentoPendente(Connection& c, qint64 cliente);

// Step hook for tests: called with "cabecalho", "linhas", "quitacao", "devolucao", "auditoria" before each step of
// the transaction; may throw DbError to interrupt.
void definirPassoRecebimentoParaTestes(std::function<void(const QString&)> passo);

} // namespace credito
