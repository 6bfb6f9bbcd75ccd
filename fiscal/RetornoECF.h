#pragma once
// The printers' return codes and status bytes as Portuguese texts for the operator. Every message is
// shown with the message dialog as an error with the single button OK.

#include <QString>

// Shows the text of glb_retornoECF (Bematech); codes outside the table, 1 included, show nothing.
void MensagemRetornoBematech();
// Shows the text of a cheque printer's return code; other codes show nothing.
void MensagemRetornoCheque(int codigo);
// Reads the Bematech status of the last command: a refused rate or a totalised coupon is told and
// clears glb_itemAceito; a NAK is told and ends the program.
void VerificaStatusBematech();
// True when the Elgin code is 1; otherwise shows the printer's error number and text and gives false.
bool MensagemErroElgin(int codigo);
// Shows the text of glb_retornoDaruma; codes outside the table show nothing.
void MensagemRetornoDaruma();
// The printer's condition: empty when it is ready.
QString StatusECF();

namespace fiscal {
// The texts of the tables, for callers and tests ("" when the code has none).
QString textoRetornoBematech(int codigo);
QString textoRetornoDaruma(int codigo);
QString textoStatusECF(int codigo);
// Condition code (0..16) of the status bytes: the lowest set bit of ST2, else of ST1.
int codigoStatus(int st1, int st2, int codigoInicial);
} // namespace fiscal
