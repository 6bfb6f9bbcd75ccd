#pragma once
// An amount shared over weights, as a sale's discount is shared over its items: each part is its
// weight's share of the whole, rounded to the cent once (halves away from zero, as SQL round() does);
// the cents the rounding left over, or took too many, go one at a time to the heaviest weights first
// (the earlier of equal ones), so that the parts add up to the whole. When more cents are left than
// there are parts (weights that add up to nothing) the heaviest part takes them all. The sale-recording
// procedure (FinalizarVenda) shares a sale's discount over its items the same way.

#include "platform/db/Currency.h"

#include <vector>

// One part per weight, in the weights' order; the amount is taken to the cent. All zero when the
// weights add up to zero.
std::vector<Currency> ratearAoCentavo(Currency valor, const std::vector<Currency>& pesos);
