#pragma once
// "Movimento diario de caixa" printed: the analytic layout (one line per row, with the due dates of
// cheques and cards) and the synthetic one (rows of the same document added together), drawn into a
// text report of 136 columns.

#include "cash/MovimentoDiario.h"
#include "platform/report/TextReport.h"

namespace cash {

void imprimirMovimento(report::TextReport& rel, const T_frmMovimentoDiarioCaixa& mov);
// Sums the rows by document first (T_frmMovimentoDiarioCaixa::SomarPorDocumento).
void imprimirMovimentoSintetico(report::TextReport& rel, T_frmMovimentoDiarioCaixa& mov);

} // namespace cash
