#include "customers/Fidelidade.h"

namespace clientes {

namespace {

// a / b rounded to the nearest whole number, halves to the even one (b > 0).
std::int64_t divisaoPar(std::int64_t a, std::int64_t b)
{
    const bool negativo = a < 0;
    const std::int64_t m = negativo ? -a : a;
    std::int64_t q = m / b;
    const std::int64_t r = m % b;
    if (2 * r > b || (2 * r == b && q % 2 == 1))
        ++q;
    return negativo ? -q : q;
}

} // namespace

std::optional<Currency> pontosFidelidade(Currency valor, Currency valorPorPasso, Currency pontosPorPasso)
{
    if (valorPorPasso.raw() <= 0 || pontosPorPasso.raw() <= 0)
        return std::nullopt;
    return pontosPorPasso * divisaoPar(valor.raw(), valorPorPasso.raw());
}

std::optional<Currency> valorDosPontos(Currency pontos, Currency valorPorPasso, Currency pontosPorPasso)
{
    if (valorPorPasso.raw() <= 0 || pontosPorPasso.raw() <= 0)
        return std::nullopt;
    // Ten-thousandths: pontos x valor / pontosPorPasso, rounded half to even at the fourth decimal.
    const __int128 n = __int128(pontos.raw()) * valorPorPasso.raw();
    const __int128 d = pontosPorPasso.raw();
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 r2 = 2 * (r < 0 ? -r : r);
    if (r2 > d || (r2 == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return Currency::fromRaw(std::int64_t(q));
}

} // namespace clientes
