#pragma once
// The logged-in state of the checkout that core/Globals.h does not hold: pre-sale mode and the delivery
// data of the sale being finished. Set by the front ends (pre-sale and counter-sale windows), read and
// cleared by the payment screen and the receipts.

#include "platform/db/Currency.h"

#include <QString>
#include <optional>

extern int glb_preVenda;           // 1 while the workstation saves pre-sales (DAV) instead of sales
extern int glb_numeroPreVenda;     // the retrieved pre-sale that a rewrite replaces
extern int glb_preVendaInalterada; // 1: the next save creates a pre-sale; 0: it rewrites glb_numeroPreVenda

// Delivery of the sale: flag (1 = delivered) and its ten texts; the date is "dd/MM/yyyy".
extern int glb_entrega;
extern QString glb_observacaoEntrega;
extern QString glb_responsavelEntrega;
extern QString glb_enderecoEntrega;
extern QString glb_numeroEntrega;
extern QString glb_bairroEntrega;
extern QString glb_cepEntrega;
extern QString glb_cidadeEntrega;
extern QString glb_horaEntrega;
extern QString glb_dataEntrega;
extern QString glb_ufEntrega;

namespace pos {
// glb_entrega := 0 and the ten delivery texts emptied.
void limparEntrega();

// The change of the last sale this desk recorded with change: what the customer handed over and the
// change given. The idle screen shows it until the next sale starts, or the sale is reversed.
struct TrocoDaVenda {
    Currency entregue;
    Currency troco;
    int documento = 0;
};
extern std::optional<TrocoDaVenda> ultimoTroco;
} // namespace pos
