#pragma once
// The printers' return codes and status bytes as Portuguese texts for the operator. The routines add
// the text of a code to the operation's Retorno (an error with the single button OK when shown); the
// screen shows them.

#include "fiscal/Impressora.h"

#include <QString>

// The text of a Bematech code; codes outside the table, 1 included, add nothing.
void MensagemRetornoBematech(fiscal::Retorno& r, int codigo);
// Reads the Bematech status of the last command: a refused rate, or a command not carried out (each
// status bit set named by its own state, then what to do about it), beeps, is told and marks the item
// refused; a NAK is told and asks the program to end.
void VerificaStatusBematech(fiscal::Retorno& r);
// The text of a cheque printer's code (0, -2, -3); other codes add nothing.
void MensagemRetornoCheque(fiscal::Retorno& r, int codigo);
// True when the Elgin code is 1; otherwise adds the printer's error number and text and gives false.
bool MensagemErroElgin(fiscal::Retorno& r, int codigo);
// The text of a Daruma code; codes outside the table add nothing.
void MensagemRetornoDaruma(fiscal::Retorno& r, int codigo);
// The printer's condition in Retorno::texto: empty when it is ready.
fiscal::Retorno StatusECF(const fiscal::Impressora& imp);
// True when the printer reports a fiscal coupon open (status byte ST1, bit 1); false when it reports
// none, or cannot tell (no answer, or a model without the status query).
bool CupomFiscalAbertoECF(const fiscal::Impressora& imp);

namespace fiscal {
class ComandosECF;
// What the operator is told of a command the printer did not carry out, for the libraries that answer
// with a bare code (Sweda, Epson) or a text that says nothing of what to do (Daruma's -27): what was not done, then why and what to do. semResposta: the printer
// did not answer (off, cable out, port closed); otherwise it refused the command, and its state (status
// bytes, today's Z reduction), when the family reads it, says why. textoDaBiblioteca: the library's own
// text of the code, told after what was not done.
QString textoRecusa(const ComandosECF& comandos, const QString& naoFeito, bool semResposta,
                    const QString& textoDaBiblioteca = QString());
// The texts of the tables, for callers and tests ("" when the code has none).
QString textoRetornoBematech(int codigo);
QString textoRetornoDaruma(int codigo);
// The text of a cheque printer's return code ("" for the others).
QString textoRetornoCheque(int codigo);
QString textoStatusECF(int codigo);
// What the operator does about the state the status bytes report (paper, an open coupon, a printer
// error...); reducaoDeHoje: the printer made today's Z reduction, which explains a command it did not
// carry out.
QString orientacaoStatus(int st1, int st2, bool reducaoDeHoje);
// Condition code (0..16) of the status bytes: the lowest set bit of ST2, else of ST1.
int codigoStatus(int st1, int st2, int codigoInicial);
// Four beeps of the workstation: the printer refused what was sent.
void quatroBipes();
} // namespace fiscal
