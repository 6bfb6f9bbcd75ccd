#pragma once
// Credit sales, cash loans and cheque loans posted from the customer list without sold items: the plan
// of instalments built as the workstation's caixas rows (down payment, instalments, the monthly-rate
// step), the checks before posting (deactivated, delinquent, the credit limit, cheques without bank)
// and the recording: the document, the lines tagged with it, card receivables, cheques, the
// instalments, the customer's debt, the till copy, the audit row of an exceeded limit and the
// document closed, all in one transaction numbered by the header's own key.
//
//   credito::montarPlano(c, s, plano);                  // writes the plan rows
//   const int doc = credito::gravarLancamento(c, s, d);  // throws credito::FalhaLancamento

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Connection;

namespace credito {

// ---- The plan ----

struct PlanoCredito {
    qint64 cliente = 0;
    QString nome;
    Currency valor;           // the value field
    int parcelas = 1;         // instalments typed ("Parcelas/Dias")
    int intervalo = 30;       // days between instalments (7 weekly, 15 fortnightly, 30 monthly)
    QDate dataLancamento;     // the launch date
    QDate primeiroVencimento; // first due date
    bool diasCorridos = false; // configfinanc.diascorridosvencimentos "S"
    QString tipo = QStringLiteral("CR"); // plan code: CR, CH, CA, DH
    bool aVista = false;      // "Á vista": one row, no instalments
    bool comEntrada = false;  // "Venda c/ Entrada": the down payment is one instalment
    Currency entrada;         // down payment typed
    QString codigoEntrada = QStringLiteral("DH");
    bool entradaObrigatoria = false; // interest-table row with entradaobrigatoria "S": one instalment fewer
    Currency taxaMes;         // monthly rate in percent (loans)
    bool emCheque = false;    // "Em CHEQUE": valorcheque follows the rate step
    QString banco, agencia, nomeCheque;
    qint64 primeiroCheque = 0;
};

struct ResultadoPlano {
    Currency valor;   // the value field afterwards
    Currency entrada; // the down payment written
    Currency parcela; // the instalment shown
    int linhas = 0;   // rows written
};

// The value through an interest-table row: plus the percent when above 0, then times the coefficient
// and the count when the coefficient is above 0.
Currency valorPelaTabela(Currency valor, Currency jurosPct, Currency coeficiente, int parcelas);

// Writes the plan as the workstation's rows (its earlier rows go first), in one transaction. The
// remainder of the division goes on the first instalment. With a monthly rate every row grows by the
// daily rate (rate / 30) for the days to its due date, then all take the average rounded to the cent,
// the remainder on the first row, and the value is their sum.
ResultadoPlano montarPlano(Connection& c, const Sessao& s, const PlanoCredito& p);

// Deletes the workstation's plan rows ("&Refazer").
void desfazerPlano(Connection& c, const QString& estacao);

// ---- Checks ----

struct ClienteLancamento {
    qint64 codigo = 0;
    QString nome, ativo, restritiva, situacao, cpf, cnpj;
    Currency credito, creditoprovisorio, debito;
};
std::optional<ClienteLancamento> lerClienteLancamento(Connection& c, qint64 codigo);

// The workstation has plan rows.
bool temPlano(Connection& c, const QString& estacao);
// An open store-credit instalment of the customer past its due date (the server's date).
bool clienteEmAtraso(Connection& c, qint64 codigo);
// The credit left to the customer (credito + creditoprovisorio - debito, fSaldoCliente without a table).
Currency saldoCredito(Connection& c, qint64 codigo);
// When the value passes the credit left: what exceeds the limit without the provisional credit
// (value - (credito - debito)), recorded in the audit row.
std::optional<Currency> excessoCredito(Connection& c, qint64 codigo, Currency valor);
// A cheque row of the plan without its bank.
bool chequeSemBanco(Connection& c, const QString& estacao);

// ---- Recording ----

struct DadosLancamento {
    ClienteLancamento cliente;
    QString dpfinanceiro;  // "Crediario", "Emprestimo DH", "Emprestimo CH"
    QString classe;        // class code (4)
    QString observacao;    // Memo1
    QString cpfCheque;     // txtcpfcheque
    QString dependente = QStringLiteral(" ");
    QString parcelasTexto; // TxtParcel
    QDate dataLancamento;
    Currency valor;        // the value field (the customer's new debt)
    Currency entrada;      // down payment (gross = value + down payment)
    Currency liquido;      // the value as typed (0: the value field)
    bool cartao = false;   // "Cartão": card rows become receivables
    bool cheque = false;   // "Cheque" or "Em CHEQUE": cheque rows become cheques
    bool emCheque = false; // "Em CHEQUE": the debt is a cheque debt
    // An exceeded limit: the excess and who released it (the operator when he holds the right).
    std::optional<Currency> excesso;
    QString operadorLiberacao;
};

struct FalhaLancamento {
    QString mensagem;
};

// Charges of the posting: gross minus the typed value, never below 0.
Currency encargosLancamento(Currency valor, Currency entrada, Currency liquido);
// The charges split over the instalments written, to the cent, the remainder on the first.
std::vector<Currency> rateioEncargos(Currency encargos, int linhas);

// Records the posting in one transaction and returns its document number (the header's own key).
// Any failure rolls everything back and throws FalhaLancamento with the step and the server's text.
int gravarLancamento(Connection& c, const Sessao& s, const DadosLancamento& d);

// Step hook for tests: called with "cabecalho", "cartoes", "cheques", "parcelas", "cliente", "caixa",
// "auditoria", "concluido" before each step; may throw DbError to interrupt.
void definirPassoLancamentoParaTestes(std::function<void(const QString&)> passo);

} // namespace credito
