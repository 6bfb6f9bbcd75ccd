#pragma once
// The non-fiscal sale receipt in the workstation's layout (ecf.modelocupom): the letter layouts '02',
// '06', '07', '09' (80 columns, 66 lines: company and title block, items, totals, payment lines;
// ReciboCarta.cpp) and the half sheet '08' (33 lines with header and footer on every page;
// ReciboMeiaFolha.cpp) shown in the preview; the roll layouts '01', '03', '04', '05' and the MP-4200's
// '12' (ReciboRolo.h) sent straight to the roll printer; '10' on the thermal printer (ReciboTermica.h);
// '11' on A4 pages for a laser printer (ReciboLaser.h). A sale's receipt is built from the recorded
// sale (or, for a reprint, the recorded rows copied back into the workstation's work rows); a
// pre-sale's from the pre-sale's own rows.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/report/Document.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "printing/DadosCupom.h"

#include <QString>
#include <functional>

namespace printing {

// Builds layout '02' of the sale or pre-sale.
report::TextReport Imprimir_g(const DadosCupom& dados);
report::TextReport Imprimir_g(Connection& c, const DadosRecibo& dados);
report::TextReport Imprimir_g2(const DadosCupom& dados); // '06': short customer block
report::TextReport Imprimir_g3(const DadosCupom& dados); // '07': code, quantity, unit, product columns
report::TextReport Imprimir_g4(const DadosCupom& dados); // '09': '02' with item and quantity totals
report::TextReport Imprimir_gr(const DadosCupom& dados); // '08': half sheets of 33 lines

// Prints the receipt in the layout modelocupom: '02', '06' to '09' through the preview, or straight to
// the printer when the workstation prints directly (ecf.impdiretolpt1 "S"); '01', '03', '04', '05' and
// '12' to the roll printer; '10' on the thermal printer, a failure told to the operator (the sale stays
// recorded); '11' in the preview "Cupom de venda". A workstation without a layout (no settings row yet)
// prints '02', the one a new row starts with; any other code prints nothing and the operator is told
// where to choose one. For the text layouts
// the workstation's printer set-up (ecf.setupimpressora "S") is shown first, and its cancel prints
// nothing.
void imprimirRecibo(Connection& c, const QString& modeloCupom, const DadosRecibo& dados);

// Where receipts printed without preview go (rolls, and the letter page printed directly): by default
// report::printDocument, with a failure shown to the operator.
// Tests install their own to read the receipt.
using SaidaRolo = std::function<void(const report::Document&, const report::PrintOptions&)>;
void definirSaidaRolo(SaidaRolo saida);

} // namespace printing
