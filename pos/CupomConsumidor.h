#pragma once
// The consumer's CPF or CNPJ typed before the sale (Insert on the cash desk), and the opening of the
// coupon with it.

#include "fiscal/Impressora.h"

#include <QString>

namespace pos {

enum class DocumentoConsumidor { Vazio, TamanhoErrado, CpfErrado, CnpjErrado, Valido };
// Only digits; 11 for a CPF, 14 for a CNPJ, each with its check digits.
DocumentoConsumidor conferirDocumento(const QString& texto);

// Opens the coupon with the consumer's document on a Bematech workstation (imp.modelo '1'; other models
// open nothing) and records that the workstation's coupon is open, so the first item does not open
// another one. The printer's answer is shown through the fiscal services. False when the printer did
// not answer or refused. A coupon already open is left as it is.
bool abrirCupomComDocumento(const QString& estacao, const fiscal::Impressora& imp, const QString& documento,
                            QString* mensagemErro);

} // namespace pos
