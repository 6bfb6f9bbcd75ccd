#pragma once
// The fiscal printer's return-code globals, and what the screens do with a printer operation's answer.
// The operations (fiscal/CupomFiscal.h ...) return a fiscal::Retorno; the screens show it here, which
// also keeps these globals as the last answer left them.

#include "fiscal/Impressora.h"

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

// The workstation's printer: the ecf row loaded at login (parametrosAtuais), this workstation's key and
// the PAF mode.
Impressora impressoraAtual();

// Shows the answer's messages in order with the message dialog, keeps the globals above, reads the
// workstation's ecf row again when the operation wrote it, and ends the program on a NAK (through the
// service encerrarPrograma, which tests replace to see the request without ending).
void mostrarRetorno(const Retorno& r);

// Reads the workstation's row again into the data module (after a write).
void recarregarECF();


} // namespace fiscal
