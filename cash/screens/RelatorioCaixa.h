#pragma once
// The printouts of the cash summary: the simple and the detailed text reports (80 columns, 66 lines,
// with preview). Plain functions that draw into a text report; the cash report window opens the preview.

#include "cash/DadosRelatorioCaixa.h"
#include "platform/report/TextReport.h"

namespace cash {

// "Relatório de Caixa", simple and detailed. relvendas: the operator may see costs and profit.
void imprimirSimples(report::TextReport& rel, const ResumoCaixa& r, const CabecalhoCaixa& cab);
void imprimirDetalhe(report::TextReport& rel, const ResumoCaixa& r, const CabecalhoCaixa& cab, bool relvendas);

} // namespace cash
