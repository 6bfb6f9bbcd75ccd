#pragma once
// The printed receipt of instalments in the workstation's layout (ecf.modelorecibo): "01" compact one
// column, "02" compact two columns (the till copy beside the receipt), "03" a whole sheet with the days
// overdue, drawn as text reports; "04" on the thermal receipt printer; and the fiscal printer's
// management report. The receipt, once drawn, is printed straight to the printer when the workstation
// prints directly (ecf.impdiretolpt1 "S") and shown in the preview otherwise.
//
//   credito::imprimirLayout("02", recibo, opcoesDaEstacao);

#include "credit/Recibo.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"

#include <functional>

class QWidget;

namespace credito {

report::TextReport recibo01(const ReciboCredito& r, bool quebraPagina);
report::TextReport recibo02(const ReciboCredito& r);
report::TextReport recibo03(const ReciboCredito& r);
// Layout 04 on the thermal printer: logo, texts, cut and drawer.
void recibo04(const ReciboCredito& r, const QString& logotipo);
// The fiscal printer's management report(s): the receipt, and the till's copy when configured.
void reciboECF(const ReciboCredito& r);

struct OpcoesRecibo {
    bool direto = false;        // ecf.impdiretolpt1 "S"
    bool usaGerenciador = true; // ecf.usargerenciador not "N"
    bool quebraPagina = true;   // layout 01 breaks pages unless ecf.modelocupom is "01"
    int avancoLinhas = 0;       // ecf.avancolinhas
};

// Prints the layout (01..04); another value prints nothing. False when nothing was printed.
bool imprimirLayout(const QString& modelo, const ReciboCredito& r, const OpcoesRecibo& opcoes);

// Where a receipt printed without preview goes: by default report::printDocument, a failure shown.
// Tests install their own to read the receipt.
using SaidaRecibo = std::function<void(const report::TextReport&, const report::PrintOptions&)>;
void definirSaidaRecibo(SaidaRecibo saida);

// The document list's reprint of a receipt of instalments: the right outreimprecibo or a supervisor's
// release for a receipt of another day, the question, then the fiscal printer (when the workstation
// has one and the operator wants it) and the workstation's layout. Messages for a missing or reversed
// document.
void reimprimirRecibo(QWidget* dono, int documento);

} // namespace credito
