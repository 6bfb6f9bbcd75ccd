#pragma once
// Loyalty points: the one rule every screen uses (the quick look-up, the customer record's loyalty
// page, the prizes and the bonus list). The purchases made with a customer's card add up to his
// loyalty value; each whole step of `valorPorPasso` (configfinanc.valorbonificaocartaofidelidade) is
// worth `pontosPorPasso` points (configfinanc.pontuacaobonificacaocartaofidelidade). The number of
// steps is the quotient rounded to the nearest whole number, halves to the even one: 250 at 100 per
// step is 2 steps, 350 is 4.

#include "platform/db/Currency.h"

#include <optional>

namespace clientes {

// The points of a loyalty value; none when a rule parameter is zero or negative (the rule is not
// set), so the caller refuses what depends on it before anything changes.
std::optional<Currency> pontosFidelidade(Currency valor, Currency valorPorPasso, Currency pontosPorPasso);

// What a number of points is worth in money: pontos x valorPorPasso / pontosPorPasso (four decimals);
// none when the rule is not set.
std::optional<Currency> valorDosPontos(Currency pontos, Currency valorPorPasso, Currency pontosPorPasso);

} // namespace clientes
