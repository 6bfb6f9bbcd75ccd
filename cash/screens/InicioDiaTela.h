#pragma once
// The start of day on the screen side: the till opening it offers.

#include "platform/db/Currency.h"

namespace cash {

// The till opening of the start of day on T_FrmAberCaixa. A balance of zero leaves the float to be
// typed.
void abrirCaixaInicioDia(Currency saldoinicial);

} // namespace cash
