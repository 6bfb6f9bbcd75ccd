#pragma once
// The two discounts of a service order (parts, services), typed as amounts: each is held against its
// limit in per cent of its own group's total, and spread over the group's lines as their shares
// (servicodetail.valordesconto), so that the shares add up to the group's discount to the cent.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>
#include <vector>

namespace oficina {

// desconto × 100 / total, four decimals; 0 when the discount is not above 0 or the total is 0.
Currency percentualDesconto(Currency desconto, Currency total);
// The discount a limit in per cent allows on a total, cut down to the cent (never above the limit).
Currency descontoNoLimite(Currency limitePercentual, Currency total);

// How a group's discount stands against its limit: the one rule of every road that saves, finishes or
// approves a document's discount. A supervisor's release covers the percentage it was given for, and
// every smaller one: `liberado` is the percentage already released on the document (0: none), so a
// discount is released once, and asked again only when it grows past what was released.
enum class SituacaoDesconto {
    Dentro,      // within the limit (a percentage equal to the limit passes), or within the release
    AcimaLimite, // above the limit and the release: a supervisor's release, or it is cut down to the limit
    SemTotal,    // a discount above 0 on a group whose total is 0: refused
};
SituacaoDesconto avaliarDesconto(Currency desconto, Currency total, Currency limitePercentual,
                                 Currency liberado = Currency());

// The shares of a discount over the subtotals of a group's lines in their order: each its part of the
// discount in proportion to its subtotal, rounded to the cent; the last line takes what remains, so the
// shares add up to the discount. All zeros for a discount of 0 or a group total of 0.
std::vector<Currency> partesDoDesconto(const std::vector<Currency>& subtotais, Currency desconto);

// Writes the shares of an order's group ("P" or "S") for that discount; false when the order is closed.
bool gravarPartesDesconto(Connection& c, int numero, const QString& tipo, Currency desconto);

} // namespace oficina
