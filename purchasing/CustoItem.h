#pragma once
// The arithmetic of a purchase item: total, unit cost, unit value and discount derived from one another;
// the ICMS base and value; the ICMS-ST base and value with the MVA of the tax-substitution table; the
// calculated unit cost in both regimes; price and margin; the Lucro Real margin; the average cost of a
// new item. Intermediate results are exact fractions; a result becomes money (four decimals, halves to
// even) only where the computation says so.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

namespace custo_item {

// An exact fraction of two 128-bit integers, kept reduced with a positive denominator.
class Exato {
public:
    Exato() = default;
    Exato(Currency v); // NOLINT: money converts exactly
    static Exato inteiro(std::int64_t n);

    Exato operator+(const Exato& o) const;
    Exato operator-(const Exato& o) const;
    Exato operator*(const Exato& o) const;
    // Division by zero gives zero (the callers refuse a zero divisor before).
    Exato operator/(const Exato& o) const;
    Exato& operator+=(const Exato& o) { return *this = *this + o; }
    Exato& operator-=(const Exato& o) { return *this = *this - o; }
    bool operator==(const Exato& o) const { return n_ == o.n_ && d_ == o.d_; }
    bool operator<(const Exato& o) const;
    bool operator>(const Exato& o) const { return o < *this; }
    bool zero() const { return n_ == 0; }
    bool positivo() const { return n_ > 0; }
    bool negativo() const { return n_ < 0; }
    Exato abs() const;

    // Money: four decimals, halves to even.
    Currency moeda() const;
    // Cut (towards zero) to the given decimals.
    Currency truncado(int decimais) const;

private:
    void reduzir();
    __int128 n_ = 0, d_ = 1;
};

// A percentage of an amount, exact: v × p / 100.
Exato pct(const Exato& v, const Exato& p);

// What the operator keys for one item (a value not keyed is 0).
struct Item {
    Currency q;   // quantity
    Currency T;   // item total on the invoice
    Currency c;   // unit cost
    Currency u;   // unit value on the invoice
    Currency D;   // the item's total discount
    Currency r;   // ICMS rate of the invoice, %
    Currency B;   // ICMS base
    Currency V;   // ICMS value
    Currency i;   // IPI, %
    Currency o;   // other expenses of the item, %
    Currency f;   // freight, %
    Currency s;   // ICMS-ST rate, %
    Currency mva; // MVA, %
    Currency BS;  // ICMS-ST base
    Currency VS;  // ICMS-ST value
    QString cst;  // ICMS situation, three characters
};

// The product columns the computations read.
struct Produto {
    Currency icms, pis, cofins, pisentrada, cofinsentrada, margemlucroliquida, despesasacessorias, custo, quantidade,
        qtdretida;
    static Produto deLinha(const DataSet& d, int linha = 0);
};

// The header's shares of the products total, percent.
struct Rateios {
    Currency PercFrete, PercDespesas, percSeguro, PercDesconto, PercSubst;
};
// Accessory expenses and ICMS-ST over the products total (0 when the total is 0).
void recalcularRateios(Rateios& p, Currency despesas, Currency icmsSubst, Currency totalProdutos);

// Leaving the total: with T > 0, c := T / q and u := c. False (nothing changed) when T > 0 and q is 0.
bool sairTotal(Item& it);
// Leaving the cost: with T = 0, T := q × c and u := c.
void sairCusto(Item& it);
// Leaving the unit value: D := q × u − q × c when u differs from c; u := c when u is 0.
void sairValorUnitario(Item& it);
// Leaving the ICMS rate: B := T under CST 000, 100 and 120.
void sairAliquotaIcms(Item& it);
// Entering the ICMS base: B := T − D when a rate is informed, 0 without one, except under CST 060.
void entrarBaseIcms(Item& it);
// The ICMS value of a base at a rate, cut to two decimals; 0 unless both are above 0.
Currency valorIcms(Currency base, Currency aliquota);

// The MVA column of tabelastncm for the invoice's ICMS rate: 4, 7, 12 and 17 % only, else empty.
QString colunaMva(Currency aliquota);
// The MVA of a tabelastncm row for the rate; 0 when none applies.
Currency mvaDaLinha(const DataSet& tabela, int linha, Currency aliquota);

// ICMS-ST base and value, when mva > 0.
void CalculaIcmsST(Item& it);

// The switches of the calculated cost.
struct Opcoes {
    bool empresaLucroReal = false; // the company's regime (zeroes the ICMS difference)
    bool calculoLucroReal = false; // chkLucroReal
    bool rateioDesconto = true;    // chkRateioDesconto
};
struct CustoCalculado {
    Exato cc;
    bool avisoDiferencaIcms = false; // Lucro Real with the product's ICMS above the invoice's
};
// The calculated unit cost. The quantity must not be 0 (the dialog refuses it before).
CustoCalculado calcularCusto(const Item& it, const Produto& p, const Rateios& r, const Opcoes& o);

// The sale price for a margin: inside the price (nullopt for a margin of 100 % or more), or on top of
// the cost and then raised by the financing rate.
std::optional<Currency> precoDaMargem(const Exato& cc, Currency m, bool porDentro, Currency taxaFinanciamento);
// The margin of a price over the calculated cost; nullopt when the cost is 0. Below 0 gives 0.
std::optional<Currency> margemDoPreco(const Exato& cc, Currency preco);
// The Lucro Real gross margin for a product with a net margin; nullopt otherwise.
std::optional<Currency> margemLucroReal(bool empresaLucroReal, const Produto& p);
// The average cost written with a new item.
Currency customedioNovo(const Produto& p, Currency q, Currency c);

} // namespace custo_item
