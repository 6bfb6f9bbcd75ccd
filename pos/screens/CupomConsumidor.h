#pragma once
// The consumer's CPF or CNPJ typed before the sale (Insert on the cash desk): the dialog that checks it
// and opens the coupon with it (pos/CupomConsumidor.h).

class QWidget;

namespace pos {

// The dialog "Abertura de cupom fiscal com CPF/CNPJ na ECF Bematech"; itemEntry chooses the message
// kinds of item entry. Returns when the dialog closes.
void CupomComCpfCnpj(QWidget* dono, bool itemEntry);

} // namespace pos
