/*
 * Works out the taxes, unit cost, sale price and margin of a purchase item. Amounts pass through
 * Exato, a reduced fraction of 128-bit integers, and lose precision only where moeda() rounds or
 * truncado() cuts. The sair and entrar functions adjust an Item in place as its fields are left or
 * entered, and CalculaIcmsST builds on the values they leave. calcularCusto combines the item with
 * its product, the percentages from recalcularRateios and the options; its unrounded cost then
 * feeds precoDaMargem and margemDoPreco.
 */
#include "purchasing/CustoItem.h"

#include <utility>

namespace custo_item {

namespace {

// Euclid's algorithm on absolute values. The result is 0 only when both arguments are 0, so
// callers test it before dividing.
__int128 mdc(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// A column absent from the data set reads as zero, so deLinha also works with queries that select
// fewer fields.
Currency c(const DataSet& d, int l, const char* n)
{
    return d.hasField(QLatin1String(n)) ? d.field(l, QLatin1String(n)).asCurrency() : Currency();
}

const Exato cem = Exato::inteiro(100);

} // namespace

Exato::Exato(Currency v) : n_(v.raw()), d_(Currency::Scale)
{
    reduzir();
}

Exato Exato::inteiro(std::int64_t n)
{
    Exato e;
    e.n_ = n;
    return e;
}

// Keeps the sign in the numerator and the denominator positive, which moeda() relies on when it
// compares the remainder with d_. Zero becomes 0/1.
void Exato::reduzir()
{
    if (d_ < 0) {
        n_ = -n_;
        d_ = -d_;
    }
    const __int128 g = mdc(n_, d_);
    if (g > 1) {
        n_ /= g;
        d_ /= g;
    }
}

Exato Exato::operator+(const Exato& o) const
{
    Exato e;
    // Taking out the common divisor first keeps the products small: 1/4 + 1/6 gives (1 x 3 + 1 x
    // 2) / 12 = 5/12.
    const __int128 g = mdc(d_, o.d_);
    e.n_ = n_ * (o.d_ / g) + o.n_ * (d_ / g);
    e.d_ = d_ / g * o.d_;
    e.reduzir();
    return e;
}

Exato Exato::operator-(const Exato& o) const
{
    Exato m = o;
    m.n_ = -m.n_;
    return *this + m;
}

Exato Exato::operator*(const Exato& o) const
{
    Exato e;
    // Cross-reducing before multiplying leaves more room in the 128 bits.
    const __int128 g1 = mdc(n_, o.d_), g2 = mdc(o.n_, d_);
    e.n_ = (g1 ? n_ / g1 : n_) * (g2 ? o.n_ / g2 : o.n_);
    e.d_ = (g2 ? d_ / g2 : d_) * (g1 ? o.d_ / g1 : o.d_);
    e.reduzir();
    return e;
}

Exato Exato::operator/(const Exato& o) const
{
    // Division by zero yields zero instead of failing, so a per-unit share with quantity 0 simply
    // adds nothing.
    if (o.n_ == 0)
        return {};
    Exato inv;
    inv.n_ = o.d_;
    inv.d_ = o.n_;
    inv.reduzir();
    return *this * inv;
}

bool Exato::operator<(const Exato& o) const
{
    return (*this - o).negativo();
}

Exato Exato::abs() const
{
    Exato e = *this;
    if (e.n_ < 0)
        e.n_ = -e.n_;
    return e;
}

// Rounds half to even: 5/2 raw units give 2, 7/2 give 4 and -7/2 give -4. The remainder is made
// positive for the comparison, and the sign of x decides the direction.
Currency Exato::moeda() const
{
    const __int128 x = n_ * Currency::Scale;
    __int128 q = x / d_, r = x % d_;
    if (r < 0)
        r = -r;
    const __int128 dobro = 2 * r;
    const bool negativo = x < 0;
    if (dobro > d_ || (dobro == d_ && (q % 2 != 0)))
        q += negativo ? -1 : 1;
    return Currency::fromRaw(static_cast<std::int64_t>(q));
}

Currency Exato::truncado(int decimais) const
{
    return Currency::fromRaw(static_cast<std::int64_t>(n_ * Currency::Scale / d_)).truncated(decimais);
}

Exato pct(const Exato& v, const Exato& p)
{
    return v * p / cem;
}

Produto Produto::deLinha(const DataSet& d, int l)
{
    Produto p;
    p.icms = c(d, l, "icms");
    p.pis = c(d, l, "pis");
    p.cofins = c(d, l, "cofins");
    p.pisentrada = c(d, l, "pisentrada");
    p.cofinsentrada = c(d, l, "cofinsentrada");
    p.margemlucroliquida = c(d, l, "margemlucroliquida");
    p.despesasacessorias = c(d, l, "despesasacessorias");
    p.custo = c(d, l, "custo");
    p.quantidade = c(d, l, "quantidade");
    p.qtdretida = c(d, l, "qtdretida");
    return p;
}

void recalcularRateios(Rateios& p, Currency despesas, Currency icmsSubst, Currency totalProdutos)
{
    // Without a product total there is nothing to share over, so both percentages are cleared
    // rather than left from an earlier total.
    if (totalProdutos.isZero()) {
        p.PercDespesas = p.PercSubst = Currency();
        return;
    }
    p.PercDespesas = (Exato(despesas) / totalProdutos * cem).moeda();
    p.PercSubst = (Exato(icmsSubst) / totalProdutos * cem).moeda();
}

// A positive T decides c: 10 over 4 gives 2.50. False means that q is zero, and the item is then
// left untouched.
bool sairTotal(Item& it)
{
    if (it.T > Currency()) {
        if (it.q.isZero())
            return false;
        it.c = (Exato(it.T) / it.q).moeda();
        it.u = it.c;
    }
    return true;
}

void sairCusto(Item& it)
{
    // Fills T only when it is zero, so a total already entered is kept.
    if (it.T.isZero()) {
        it.T = (Exato(it.q) * it.c).moeda();
        it.u = it.c;
    }
}

void sairValorUnitario(Item& it)
{
    if (it.u.isZero())
        it.u = it.c;
    else if (it.u != it.c)
        it.D = (Exato(it.q) * it.u - Exato(it.q) * it.c).moeda();
}

void sairAliquotaIcms(Item& it)
{
    if (it.cst == QLatin1String("000") || it.cst == QLatin1String("100") || it.cst == QLatin1String("120"))
        it.B = it.T;
}

void entrarBaseIcms(Item& it)
{
    if (it.cst == QLatin1String("060"))
        return;
    // Without a rate there is no ICMS base: a base filled in by itself would only be refused on leaving
    // ("alíquota de icms não foi informada"), again at every pass through the field.
    it.B = it.r > Currency() ? it.T - it.D : Currency();
}

// Cuts to 2 decimals instead of rounding: 12% of 33.33 is 3.9996 and gives 3.99.
Currency valorIcms(Currency base, Currency aliquota)
{
    if (!(base > Currency()) || !(aliquota > Currency()))
        return {};
    return pct(base, aliquota).truncado(2);
}

QString colunaMva(Currency r)
{
    if (r == Currency::fromUnits(4))
        return QStringLiteral("aliquota4");
    if (r == Currency::fromUnits(7))
        return QStringLiteral("aliquota7");
    if (r == Currency::fromUnits(12))
        return QStringLiteral("aliquota12");
    if (r == Currency::fromUnits(17))
        return QStringLiteral("aliquotaimportacao");
    return {};
}

// Zero for a rate without a column or a row out of range, which makes CalculaIcmsST leave the item
// as it is.
Currency mvaDaLinha(const DataSet& t, int l, Currency r)
{
    const QString col = colunaMva(r);
    if (col.isEmpty() || l < 0 || l >= t.recordCount() || !t.hasField(col))
        return {};
    return t.field(l, col).asCurrency();
}

// V must already be set, as it is deducted last, and each step is rounded before the next. With T
// 100, i 10, mva 40, s 18, V 12 and the rest zero: 100, 110, BS 154, then VS 27.72 - 12 = 15.72.
void CalculaIcmsST(Item& it)
{
    if (!(it.mva > Currency()))
        return;
    const Currency T = it.T;
    const Currency b0 = (Exato(T) + pct(it.o, T) + pct(it.f, T) - it.D).moeda();
    const Currency b1 = (Exato(b0) + pct(it.i, b0)).moeda();
    it.BS = (Exato(b1) + pct(it.mva, b1)).moeda();
    it.VS = (pct(it.s, it.BS) - it.V).moeda();
}

CustoCalculado calcularCusto(const Item& it, const Produto& p, const Rateios& r, const Opcoes& o)
{
    CustoCalculado res;
    // The ICMS difference keeps its sign, as the entry's recomputation of its items does: a product whose
    // ICMS is below the invoice's costs less than it was paid for.
    Exato d = Exato(p.icms) - it.r;
    if (o.empresaLucroReal) {
        if (d.positivo())
            res.avisoDiferencaIcms = true;
        d = {};
    }
    const Exato c = it.c;
    Exato cc;
    for (Currency x : {it.i, it.f, r.PercDespesas, r.percSeguro, it.o})
        if (x > Currency())
            cc += pct(c, x);
    if (o.rateioDesconto)
        cc -= pct(c, r.PercDesconto);
    const bool st = it.cst == QLatin1String("010");
    if (o.calculoLucroReal) {
        const Currency credito = st ? p.pisentrada + p.cofinsentrada : p.pis + it.r + p.cofins;
        cc -= pct(c, credito);
        cc += c;
        if (st)
            cc += Exato(it.VS) / it.q;
    } else {
        // The difference applies to the cost plus the additions so far, so the order matters: c
        // 100 with 10% added and d 6 gives 10 + 6.60, then 116.60 once c is added.
        cc += pct(cc + c, d);
        if (st)
            cc += Exato(it.VS) / it.q;
        // D is taken off per unit only when the discount was not already deducted as a percentage
        // above.
        if (it.D > Currency() && !o.rateioDesconto)
            cc += c - Exato(it.D) / it.q;
        else
            cc += c;
    }
    res.cc = cc;
    return res;
}

// With porDentro the margin is a share of the price: cost 80 and 20% give 100, t is not used, and
// 100% or more has no price. Otherwise it is added to the cost: 96, and t 10 makes it 105.60.
std::optional<Currency> precoDaMargem(const Exato& cc, Currency m, bool porDentro, Currency t)
{
    if (porDentro) {
        const Exato resto = cem - m;
        if (!resto.positivo())
            return std::nullopt;
        return (cc / (resto / cem)).moeda();
    }
    Currency P = (cc + pct(cc, m)).moeda();
    if (t > Currency())
        P = (Exato(P) + pct(P, t)).moeda();
    return P;
}

// Cost 80 and price 100 give 25. A price below cost gives 0, not a negative margin, and a zero
// cost has no margin.
std::optional<Currency> margemDoPreco(const Exato& cc, Currency preco)
{
    if (cc.zero())
        return std::nullopt;
    const Currency m = ((Exato(preco) / cc - Exato::inteiro(1)) * cem).moeda();
    return m < Currency() ? Currency() : m;
}

std::optional<Currency> margemLucroReal(bool empresaLucroReal, const Produto& p)
{
    if (!empresaLucroReal || !(p.margemlucroliquida > Currency()))
        return std::nullopt;
    return p.margemlucroliquida + p.pisentrada + p.cofinsentrada + p.despesasacessorias + p.icms;
}

// Weighted average of stock, retained units included, and purchase: 10 at 2 and 10 at 4 give 60 /
// 20 = 3. A negative stock counts by its absolute value, and with no units at all the present cost
// is kept.
Currency customedioNovo(const Produto& p, Currency q, Currency c)
{
    const Exato S = Exato(p.quantidade) + p.qtdretida;
    const Currency a = (Exato(p.custo) * S).abs().moeda();
    const Currency b = (Exato(q) * c).abs().moeda();
    const Exato divisor = Exato(q) + S.abs();
    if (divisor.zero())
        return p.custo;
    return ((Exato(a) + b) / divisor).abs().moeda();
}

} // namespace custo_item
