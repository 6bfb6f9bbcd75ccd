/*
 * Splits an amount in two passes: each weight first gets its own rounded share, then the
 * difference to the whole is handed out by descending weight. The arithmetic is done on integers,
 * so no floating-point error enters.
 */
#include "core/Rateio.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {
// a * b / d in cents, rounded half away from zero (a, b and d in ten-thousandths).
std::int64_t centavos(std::int64_t a, std::int64_t b, __int128 d)
{
    const __int128 n = static_cast<__int128>(a) * b;
    // The factor 100 turns ten-thousandths into cents: 10.00 over weights 1 and 2 gives 100000 *
    // 10000 / (30000 * 100), which rounds to 333.
    const __int128 den = d * 100;
    const bool negativo = (n < 0) != (den < 0);
    const __int128 an = n < 0 ? -n : n;
    const __int128 ad = den < 0 ? -den : den;
    const __int128 q = (an + ad / 2) / ad;
    return static_cast<std::int64_t>(negativo ? -q : q);
}
} // namespace

std::vector<Currency> ratearAoCentavo(Currency valor, const std::vector<Currency>& pesos)
{
    std::vector<Currency> partes(pesos.size());
    __int128 soma = 0;
    for (const Currency& p : pesos)
        soma += p.raw();
    if (pesos.empty() || soma == 0)
        return partes;
    valor = valor.rounded(2);
    const Currency centavo = Currency::fromRaw(Currency::Scale / 100);
    Currency usado;
    for (size_t i = 0; i < pesos.size(); ++i) {
        partes[i] = centavo * centavos(valor.raw(), pesos[i].raw(), soma);
        usado += partes[i];
    }
    // The heaviest first, the earlier of equal ones.
    std::vector<size_t> ordem(pesos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return pesos[a] > pesos[b]; });
    const Currency resto = valor - usado;
    // 10.00 over three equal weights gives 3.33 each; sobra is 1 and the first part becomes 3.34.
    const std::int64_t sobra = resto.raw() / centavo.raw();
    // This also keeps the index into ordem below within range.
    if (std::llabs(sobra) > std::int64_t(pesos.size())) {
        partes[ordem.front()] += resto;
        return partes;
    }
    for (std::int64_t k = 0; k < std::llabs(sobra); ++k)
        partes[ordem[size_t(k)]] += sobra > 0 ? centavo : -centavo;
    return partes;
}
