#pragma once
// The two printed layouts of the cash flow, drawn on the page model (A4 landscape, centimetres) from
// the records of the flow's data source and the parameters both take:
// - "fluxocompleto": the whole table, each row on two bands (days 1 to 16; days 17 to 31 and "Soma"),
//   the receipts, the expenses and the totals in sections of their own, each section closed by its
//   running total;
// - "fluxocompleto2": one line per row with its sum, then the previous balance, the month's receipts,
//   expenses and final balance.

#include "analysis/FonteFluxo.h"
#include "platform/report/Document.h"

#include <functional>

namespace gerencial {

report::Document layoutFluxoCompleto(const std::vector<RegistroFluxo>& registros, const ParametrosFluxo& p);
report::Document layoutFluxoResumo(const std::vector<RegistroFluxo>& registros, const ParametrosFluxo& p);

} // namespace gerencial
