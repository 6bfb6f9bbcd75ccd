#pragma once
// The non-fiscal sale receipt in the workstation's layout (ecf.modelocupom): the letter layout '02'
// (80 columns, 66 lines: company and title block, items, totals, payment lines and the "SEM VALOR
// FISCAL" line) shown in the preview, and the roll layouts '01', '03', '04', '05' (ReciboRolo.h) sent
// straight to the roll printer. A sale's receipt is built from the recorded sale copied back into the
// workstation's work rows; a pre-sale's from the pre-sale's own rows.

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

// Prints the receipt in the layout modelocupom: '02' through the preview, or straight to the printer
// when the workstation prints directly (ecf.impdiretolpt1 "S"); '01', '03', '04' and '05' to the roll
// printer; any other code prints nothing. The workstation's printer set-up (ecf.setupimpressora "S")
// is shown first, and its cancel prints nothing.
void imprimirRecibo(Connection& c, const QString& modeloCupom, const DadosRecibo& dados);

// Where receipts printed without preview go (rolls, and the letter page printed directly): by default
// report::printDocument, with a failure shown to the operator.
// Tests install their own to read the receipt.
using SaidaRolo = std::function<void(const report::Document&, const report::PrintOptions&)>;
void definirSaidaRolo(SaidaRolo saida);

} // namespace printing
