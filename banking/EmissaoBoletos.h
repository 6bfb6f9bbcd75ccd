#pragma once
// Boletos for customer instalments (crmovclientes): the selection by sale document or by purchase
// period, the branch's collection account, and the numbering. A new boleto number is taken from the
// account's counter (contasbanco.cobrebemproximonumero) and advanced in the same statement, so two
// workstations never get one number; the instalment's bloquete and the document's nrboletobancario
// are written with it in one transaction.
//
//   auto conta = banking::contaCobranca(c, sessao.filial);      // nullopt: the branch names none
//   auto parcelas = banking::selecionarParcelas(c, sessao, filtro);
//   qint64 n = banking::numerarParcela(c, *conta, p);          // 0: no number (nothing written)

#include "banking/Contas.h"
#include "banking/LoteBoleto.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QVector>
#include <optional>

struct Sessao;

namespace banking {

// One open instalment with its payer.
struct ParcelaBoleto {
    qint64 sequenciainc = 0; // crmovclientes.inc
    qint64 documento = 0;
    int codigo = 0; // customer
    QString nome;   // the instalment's name
    QDate datacompra;
    QDate vencimento;
    Currency valor;
    Currency valorcli; // the row's total: the customer's sum when the rows are grouped by customer
    QString bloquete;
    QString contaboleto; // the account that numbered its slip, and its bank (0: not kept)
    int bancoboleto = 0;
    QString codigofilial;
    // The customer row.
    QString nomeCliente, endereco, numero, bairro, cidade, estado, cep, cnpj, cpf;
    Currency desconto;
    QDate datalimitedesconto;
};

struct FiltroBoletos {
    bool porDocumento = false;
    qint64 documento = 0;    // "Apenas o Documento:"
    QDate inicio, fim;       // "Por Período": purchase dates
    qint64 aPartirDe = 0;    // "Apartir do Documento :", 0 = none
    bool porCliente = false; // envelopes and labels: one row per customer
};

// The open instalments (balance above zero) of the filter, each with its customer. By document: that
// document's, by due date. By period: the session branch's, by name and due date; with porCliente
// one row per customer carrying the sum of its instalments in valorcli.
QVector<ParcelaBoleto> selecionarParcelas(Connection& c, const Sessao& s, const FiltroBoletos& f);

// A debit generation still in progress ("Gerar..." in processo): its message, empty when none.
QString processoPendente(Connection& c);

// The branch's collection account (filiais.conta); nullopt when the branch names none or it is not
// registered.
std::optional<ContaBancaria> contaCobranca(Connection& c, const QString& filial);
// The message for a branch without a collection account.
QString semContaCobranca();

// The next number of the branch's collection account (what its next slip takes): its counter, or the
// greatest number its slips carry plus 1 when that is more; without an account, the greatest boleto number
// of the instalments plus 1 (1 when none).
qint64 proximoNrBoleto(Connection& c, const QString& filial);

// An instalment that has a number keeps it (returned, nothing written); otherwise takes the account's
// next number and advances the counter; writes it into the instalment's bloquete with the account
// (banking::marcarBoleto), and into the document's nrboletobancario while that is empty or 0. One
// transaction. Returns 0 and writes no number when the counter gave none above 0 (the counter moves on,
// so the next try gets one). Database errors are thrown (nothing written).
qint64 numerarParcela(Connection& c, const ContaBancaria& conta, const ParcelaBoleto& p);

// Text road: a block of numbers, one per instalment, taken from the account's counter in one statement
// (from `inicio` on, the number the window showed, when the counter is behind it), each instalment
// numbered by its own key; an instalment that has a number keeps it and takes none. One transaction.
// Returns the number after the last one taken (`inicio` when none was taken).
qint64 numerarTexto(Connection& c, const ContaBancaria& conta, const QVector<ParcelaBoleto>& parcelas, qint64 inicio);

// The laser batch of the selection: the header from the account and the company, one boleto per
// instalment, numbered as it goes (an instalment that has a number keeps it; one without takes the
// account's next number). Returns the message of a number not obtained ("Falha ao
// obter número do boleto, por favor tente novamente !"), or of slips numbered by another account (refused
// before any number is taken), empty when every boleto was numbered.
struct DadosCedente {
    QString nomeCedente;    // filiais.descricao
    QString localPagamento; // configfinanc.localcobrancaboleto
    QString instrucoes;     // configfinanc.instrucaocobranca
    QString textoRecibo;    // the issue form's place-of-payment box
    QDate dataTrabalho;     // the customer's discount holds while its limit date is later than it
};
QString montarLote(Connection& c, const ContaBancaria& conta, const QVector<ParcelaBoleto>& parcelas,
                   const DadosCedente& d, LoteBoletos& lote);

} // namespace banking
