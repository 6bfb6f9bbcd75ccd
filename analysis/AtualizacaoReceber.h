#pragma once
// The refresh of the open instalments' derived columns that each receivables report runs before it
// reads: the month of the due date, the late interest and corrected value, the days past due. Each is
// one UPDATE of crmovclientes, atomic in the database and computed from the row's own values, so
// workstations may run them at once. They write only diasdecorrido, vrjuros, valorcorrigido and mes,
// never the receipt marks (quitado, ip).
//
// The branch is a code or "Todas" (every branch, all at the rate given: the logged-in branch's). The
// daily rate is bound as a number; an empty rate is 0. An instalment without an interest date gets
// empty (NULL) days, interest and corrected value.
//
//   gerencial::AtualizarJurosReceber(c, "00001", gerencial::CriterioJuros::Analise, taxa);

#include "platform/db/Currency.h"

#include <QString>

class Connection;

namespace gerencial {

enum class CriterioJuros {
    Vencidas, // valoratual > 0 and vencimento <= current_date
    Carencia, // past the grace days and valoratual > 0
    Analise,  // valoratual > 0 and vencimento <= current_date and codigo > 0
};

// mes = the month of the due date, every row of the branch (a zero balance too).
void AtualizarMesVencimento(Connection& c, const QString& filial);
// diasdecorrido from datacalcjuros to today, vrjuros = rate x days x balance / 100 (two decimals),
// valorcorrigido = balance + interest, in this order, for the rows the criterion picks.
void AtualizarJurosReceber(Connection& c, const QString& filial, CriterioJuros criterio, Currency fatjurdia,
                           qint64 fatnrdias = 0);
// diasdecorrido = days since the due date (negative before it) and mes = its month, every open row
// with a customer.
void AtualizarDiasVencidos(Connection& c, const QString& filial);

// The reports' pairs of refreshes, each as one UPDATE that leaves every row as the pair run in turn
// would: one pass over the table instead of two, and a column rewritten once instead of twice.
// AtualizarJurosReceber(Analise) then AtualizarDiasVencidos (the receivables analysis):
void AtualizarJurosEDiasVencidos(Connection& c, const QString& filial, Currency fatjurdia);
// AtualizarMesVencimento then AtualizarJurosReceber(Vencidas) (the monthly follow-up):
void AtualizarMesEJurosVencidas(Connection& c, const QString& filial, Currency fatjurdia);

} // namespace gerencial
