#pragma once
// The roll receipt layouts of a sale or pre-sale: '01' the full receipt (55 columns), '03' the same twice
// side by side (150 columns), '04' the summary (55 columns), '05' the summary twice side by side, '12'
// the summary on the 40 columns of the MP-4200 printer. Each
// draws the data read by carregarDadosCupom; the caller prints the result straight to the roll printer.

#include "platform/report/TextReport.h"
#include "printing/DadosCupom.h"

namespace printing {

report::TextReport Imprimir_p(const DadosCupom& d);    // '01'
report::TextReport Imprimir_p2(const DadosCupom& d);   // '03'
report::TextReport Imprimir_res1(const DadosCupom& d); // '04'
report::TextReport Imprimir_res2(const DadosCupom& d); // '05'
report::TextReport Imprimir_cupom_mp4200(const DadosCupom& d); // '12'

} // namespace printing
