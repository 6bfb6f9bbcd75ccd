#pragma once
// Factoring: cheques of a customer bought at a discount. Each cheque is a work row of the workstation
// ("CH", department "Troca CH") carrying its charge for the days until it is due; the batch is recorded
// as one document through the checkout's recording. The cheque entry also serves the receiving screen
// (department "Recebimento").
//
//   const Currency j = credito::encargoFactoring(1000_00, 30, 3, credito::FormulaFactoring::Simples);
//   credito::gravarChequeFactoring(c, s, cliente, "Troca CH", cheque);
//   const int doc = credito::gravarLoteFactoring(c, s, cliente, classe);

#include "core/Sessao.h"
#include "credit/Recebimento.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace credito {

enum class FormulaFactoring { Compostos, Simples };

// The charge of a cheque of `valor` due in `dias` days at the monthly rate in percent, to the cent.
// Simple: V x d x (i / 30, four decimals) / 100; compound: V - V / (d x i / 100 / 30 + 1).
Currency encargoFactoring(Currency valor, int dias, Currency taxaMes, FormulaFactoring f);

struct ChequeFactoring {
    QString banco, agencia, conta, cheque, nome, cpfCnpj;
    Currency valor;
    QDate vencimento;
    Currency taxa;    // monthly rate used
    Currency encargo; // the charge as shown
};

// The message when a field of the cheque is empty; empty when complete.
QString validarChequeFactoring(const ChequeFactoring& ch);

// Writes the cheque as the workstation's next row (its sequence follows the workstation's last one).
void gravarChequeFactoring(Connection& c, const Sessao& s, const ClienteRecebimento& cliente,
                           const QString& dpFinanceiro, const ChequeFactoring& ch);

// The batch: the workstation's "Troca CH" rows by sequence, and their totals.
DataSet loteFactoring(Connection& c, const QString& estacao);
struct TotaisFactoring {
    Currency total, juros, liquido;
};
TotaisFactoring totaisFactoring(Connection& c, const QString& estacao);
// Work rows of the workstation left by another screen (not of the batch), and their removal.
bool temLinhasForaDoLote(Connection& c, const QString& estacao);
void descartarLinhasForaDoLote(Connection& c, const QString& estacao);
// Deletes one cheque of the batch.
void excluirChequeFactoring(Connection& c, const QString& estacao, int sequencia);

// Records the batch as one document of department "Troca CH" (its header with the total and the
// charges, every cheque a cheques row keeping its own charge, the lines in the till), in one
// transaction. Only the batch's rows are recorded: the caller clears others first. Returns the number.
int gravarLoteFactoring(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& classe);

} // namespace credito
