/*
 * Computes prices and margins on the raw integers of Currency, widened to 128 bits and multiplied
 * out before dividing, so that each formula rounds once. The single formulas round through
 * arredondaLonge, halves away from zero. The functions for leaving a field call those formulas and
 * turn a missing value into an error flag, a message or an empty result. formarMargem stands
 * apart: on cost it rounds after each step, ties to even. Nothing is kept between calls.
 */
#include "products/PriceRules.h"

namespace precos {

namespace {

using i128 = __int128;
constexpr std::int64_t kEscala = Currency::Scale;

i128 absoluto(i128 v)
{
    return v < 0 ? -v : v;
}

// num / den rounded to a whole number, halves away from zero.
std::int64_t divLonge(i128 num, i128 den)
{
    bool neg = (num < 0) != (den < 0);
    // Adds half the divisor before dividing, with everything doubled to stay whole: 5 / 2 becomes
    // (10 + 2) / 4 = 3. The sign is taken off first because integer division truncates towards
    // zero, so -5 / 2 gives -3. The divisor must not be zero.
    i128 q = (absoluto(num) * 2 + absoluto(den)) / (absoluto(den) * 2);
    return static_cast<std::int64_t>(neg ? -q : q);
}

// num / den rounded to a whole number, halves to the even neighbour.
std::int64_t divPar(i128 num, i128 den)
{
    bool neg = (num < 0) != (den < 0);
    i128 an = absoluto(num), ad = absoluto(den);
    i128 q = an / ad, r = an % ad;
    // Goes up past the half, or at exactly the half when q is odd: 5 / 2 stays at 2, while 7 / 2
    // goes from 3 to 4.
    if (r * 2 > ad || (r * 2 == ad && (q % 2) == 1))
        ++q;
    return static_cast<std::int64_t>(neg ? -q : q);
}

// An exact fraction of ten-thousandths brought to the given decimals, halves away from zero.
Currency arredondaLonge(i128 num, i128 den, int decimais)
{
    // Raw units in one step of the last decimal kept: 100 for two decimals, 1 for four. At two
    // decimals 12.3456 is raw 123456, which rounds to 1235 steps and returns as raw 123500, or
    // 12.35.
    std::int64_t unidade = 1;
    for (int i = decimais; i < 4; ++i)
        unidade *= 10;
    return Currency::fromRaw(divLonge(num, den * unidade) * unidade);
}

Currency cem()
{
    return Currency::fromUnits(100);
}

} // namespace

QString mensagemMargemPorDentro()
{
    return QStringLiteral("Margem de lucro por dentro deve ser menor que 100% !");
}

Currency precoSobreCusto(Currency custo, Currency margem)
{
    // cost + cost x margin / 100, exact, then two decimals.
    i128 c = custo.raw(), m = margem.raw();
    // Cost 10.00 at 15 %: (100000 x 10000 x 100 + 100000 x 150000) / 1000000 = 115000 raw, or
    // 11.50.
    return arredondaLonge(c * kEscala * 100 + c * m, i128(kEscala) * 100, 2);
}

std::optional<Currency> precoPorDentro(Currency custo, Currency margem)
{
    if (margem >= cem())
        return std::nullopt;
    // cost / ((100 - margin) / 100) = cost x 100 / (100 - margin)
    i128 c = custo.raw(), d = (cem() - margem).raw();
    // Both raw values carry the same scale, which cancels in the division; kEscala puts it back.
    // Cost 80 with margin 20 gives 80 x 100 / 80 = 100.
    return arredondaLonge(c * 100 * kEscala, d, 4);
}

std::optional<Currency> margemDoPreco(Currency custo, Currency preco)
{
    if (custo.isZero())
        return std::nullopt;
    // (price / cost - 1) x 100 = (price - cost) x 100 / cost
    i128 c = custo.raw(), p = preco.raw();
    // A price below the cost gives a negative margin, not an empty result; callers test the sign
    // themselves.
    return arredondaLonge((p - c) * 100 * kEscala, c, 2);
}

Currency acrescimo(Currency valor, Currency percentual)
{
    i128 v = valor.raw(), p = percentual.raw();
    // Same sum as precoSobreCusto, but it keeps four decimals instead of two.
    return arredondaLonge(v * kEscala * 100 + v * p, i128(kEscala) * 100, 4);
}

Resultado saidaMargem(const Valores& v)
{
    Resultado r;
    if (v.porDentro) {
        r.preco = precoPorDentro(v.custo, v.margem);
        if (!r.preco) {
            r.erro = true;
            r.mensagem = mensagemMargemPorDentro();
        }
        return r;
    }
    r.preco = precoSobreCusto(v.custo, v.margem);
    return r;
}

Resultado saidaPreco(const Valores& v)
{
    Resultado r;
    if (v.porDentro) {
        r.preco = precoPorDentro(v.custo, v.margem);
        if (!r.preco) {
            r.erro = true;
            r.mensagem = mensagemMargemPorDentro();
        }
        return r;
    }
    // The margin comes from the price as typed, before rounding: 11.554 on a cost of 10 gives
    // 15.54 %, while the price kept is 11.55. With a zero cost r.preco stays empty as well.
    r.margem = margemDoPreco(v.custo, v.preco);
    if (!r.margem) {
        r.erro = true;
        return r;
    }
    r.preco = v.preco.rounded(2);
    return r;
}

ResultadoCusto saidaCusto(Currency custo, const QString& situacao)
{
    ResultadoCusto r{custo, {}};
    if (situacao.compare(QStringLiteral("Item Geral"), Qt::CaseInsensitive) == 0 && custo > Currency()) {
        r.mensagem = QStringLiteral("Use os custos de ítem geral na conta de despesa !");
        r.custo = Currency();
    }
    return r;
}

ResultadoFinanc saidaMargemSemFinanc(const Financiamento& f)
{
    ResultadoFinanc r;
    Currency psf = precoSobreCusto(f.custo, f.margemSemFinanc);
    r.precoSemFinanc = psf;
    r.preco = psf;
    // A refused margin still returns both prices, equal and without the financing rate, and leaves
    // r.margem empty.
    if (f.margemSemFinanc < Currency()) {
        r.mensagem = QStringLiteral("Margem de lucro negativa, verifique !");
        r.parar = true;
        return r;
    }
    r.preco = acrescimo(psf, f.taxa);
    // Stays empty when the cost is zero, though the prices are set.
    r.margem = margemDoPreco(f.custo, *r.preco);
    return r;
}

ResultadoFinanc saidaPrecoSemFinanc(const Financiamento& f)
{
    ResultadoFinanc r;
    if (f.custo > Currency()) {
        // The cost test above guarantees a value here, which the dereference on the next line
        // needs.
        r.margemSemFinanc = margemDoPreco(f.custo, f.precoSemFinanc);
        if (*r.margemSemFinanc < Currency())
            r.mensagem = QStringLiteral("Margem de lucro negativa, verifique!");
    }
    r.preco = acrescimo(f.precoSemFinanc, f.taxa);
    r.margem = margemDoPreco(f.custo, *r.preco);
    return r;
}

ResultadoFormacao formarMargem(const Formacao& f)
{
    ResultadoFormacao r;
    // The gross margin on cost divides by the cost, so a zero cost returns with valido still
    // false.
    if (f.custo.isZero())
        return r;
    const i128 c = f.custo.raw();
    // The rates compound, each one applied to the result of the one before: cost 100 with a net
    // margin of 10 and icms of 10 gives 110, then 121, and a gross margin of 21 %. Inside the
    // price they are simply added.
    if (!f.porDentro) {
        // v = r(v x pct / 100 + v), four decimals, ties to even.
        auto passo = [](std::int64_t v, Currency pct) {
            i128 vv = v;
            return divPar(vv * kEscala * 100 + vv * pct.raw(), i128(kEscala) * 100);
        };
        std::int64_t v = static_cast<std::int64_t>(c);
        v = passo(v, f.margemLiquida);
        v = passo(v, f.icms);
        v = passo(v, f.cofins);
        v = passo(v, f.pis);
        v = passo(v, f.despesas);
        r.venda = Currency::fromRaw(v);
        r.margemBruta = Currency::fromRaw(divPar((i128(v) - c) * 100 * kEscala, c));
        r.valido = true;
        return r;
    }
    r.margemBruta = f.margemLiquida + f.icms + f.cofins + f.pis + f.despesas;
    // q = r((100 - gross) / 100)
    std::int64_t q = divPar(i128((cem() - r.margemBruta).raw()), 100);
    // q is the remaining fraction in ten-thousandths: a gross margin of 40 gives 6000, and a cost
    // of 30 then sells at 50. A gross margin of 99.995 also ends here, because its half unit
    // rounds to the even 0. margemBruta is already filled when this returns.
    if (q <= 0)
        return r;
    r.venda = Currency::fromRaw(divLonge(c * kEscala, q));
    r.valido = true;
    return r;
}

} // namespace precos
