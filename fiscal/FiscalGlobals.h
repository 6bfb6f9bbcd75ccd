#pragma once
// The fiscal printer's return-code globals and the workstation row the fiscal operations read.
// Every operation looks at the printer model of the workstation's ecf row (first character of
// `modelo`) in the data module's copy of the row, before every decision; nothing is cached here.

#include "platform/db/Currency.h"

#include <QChar>
#include <QString>

// Return code of the last Bematech call (and of the Elgin and Epson calls that store it); 1 = success.
extern int glb_retornoECF;
// Return code of the last Daruma call.
extern int glb_retornoDaruma;
// Acknowledge byte (6 ACK, 21 NAK) and status bytes of the last Bematech status call.
extern int glb_ACK;
extern int glb_ST1;
extern int glb_ST2;
// 1 while the item just sent to the printer stands accepted; the status decoding clears it.
extern int glb_itemAceito;

namespace fiscal {

// A column of the workstation's ecf row as loaded in _dm5().ClientDataSetECF; empty when the row or
// the column is missing.
QString ecfCampo(const QString& coluna);
// The printer model code: first character of ecf.modelo ('0' when there is none).
QChar modeloECF();
// The drawer model code: first character of ecf.modeloGaveta ('0' when there is none).
QChar modeloGaveta();
// Reads the workstation's row again into the data module (after a write).
void recarregarECF();

// The printer's name for a payment form on Elgin and Epson printers: "Dinheiro", "Cheque", "Cartao",
// "Crediario" and "Ticket" become the ecf columns programmed for them; other names pass unchanged.
QString formaImpressora(const QString& forma);

// Amount texts as the screens pass them ("12.50", "12,5"); throws std::invalid_argument naming the
// text when it is not a number.
Currency valorTexto(const QString& texto);

// How the program ends when a printer answers NAK. Tests replace it to see the request without ending.
void setEncerrarPrograma(void (*encerrar)());
void encerrarPrograma();

} // namespace fiscal
