#pragma once
// Cost, margin and price of a product computed from one another, as the product forms do when a
// field is left, and the margin formation that builds a gross margin from a net margin and the taxes
// weighing on the sale. Plain functions on Currency (ten-thousandths); no floating point.
//
// Two margin modes:
//   margin on cost         price = cost x (1 + margin / 100)
//   margin inside the price price = cost / ((100 - margin) / 100)
// A margin inside the price of 100 % or more has no price (the divisor is zero or negative): the
// functions give no value and the forms refuse it with mensagemMargemPorDentro().
//
//   auto r = precos::saidaMargem({.custo = c, .margem = m, .porDentro = false});
//   if (r.preco) txtpreco = r.preco->format("##0.00");

#include "platform/db/Currency.h"

#include <optional>

namespace precos {

// The refusal shown when a margin inside the price reaches 100 %.
QString mensagemMargemPorDentro();

// --- The single formulas ---

// cost + margin x cost / 100, to two decimals (halves away from zero).
Currency precoSobreCusto(Currency custo, Currency margem);
// cost / ((100 - margin) / 100), to four decimals; nothing when the margin is 100 or more.
std::optional<Currency> precoPorDentro(Currency custo, Currency margem);
// (price / cost - 1) x 100, to two decimals; nothing when the cost is zero.
std::optional<Currency> margemDoPreco(Currency custo, Currency preco);
// value x (1 + percent / 100), to four decimals.
Currency acrescimo(Currency valor, Currency percentual);

// --- Leaving the fields of the product forms ---

struct Valores {
    Currency custo;
    Currency margem;
    Currency preco;
    bool porDentro = false; // "Margem de Lucro por Dentro"
};

struct Resultado {
    std::optional<Currency> margem; // new margin, when the rule sets one
    std::optional<Currency> preco;  // new price, when the rule sets one
    bool erro = false;              // the computation failed: cost and margin are painted red
    QString mensagem;               // refusal to show (kind 'C'), empty when none
};

// Leaving the margin: the price from cost and margin (on cost: two decimals; inside: four).
Resultado saidaMargem(const Valores& v);
// Leaving the price: inside the price the typed price is replaced by the one of the margin; on cost
// the margin follows the price (two decimals) and the price is rounded to two decimals. A zero cost
// cannot give a margin: erro, no message.
Resultado saidaPreco(const Valores& v);

// The cost as the forms keep it after leaving it: rounded to the five decimals it shows (the value
// itself holds four). "Item Geral" with a cost above zero gives the message and a cost of zero.
struct ResultadoCusto {
    Currency custo;
    QString mensagem;
};
ResultadoCusto saidaCusto(Currency custo, const QString& situacao);

// --- Prices without financing (configfinanc.taxafinanciamento above 0) ---

struct Financiamento {
    Currency custo;
    Currency margemSemFinanc;
    Currency precoSemFinanc;
    Currency taxa; // financing rate f, %
};

struct ResultadoFinanc {
    std::optional<Currency> margemSemFinanc;
    std::optional<Currency> precoSemFinanc;
    std::optional<Currency> margem;
    std::optional<Currency> preco;
    QString mensagem;   // kind 'C'
    bool parar = false; // the focus returns to the field
};

// Leaving the margin without financing: price without financing = cost x (1 + m / 100) (two decimals),
// price = that x (1 + f / 100), margin = (price / cost - 1) x 100. A negative margin is refused.
ResultadoFinanc saidaMargemSemFinanc(const Financiamento& f);
// Leaving the price without financing: margin without financing from it (only with a cost above zero),
// then the price and margin as above; a negative margin gives its message and the rest still runs.
// (A cost the form cannot read is the form's "Custo zero, verifique !".)
ResultadoFinanc saidaPrecoSemFinanc(const Financiamento& f);

// --- Margin formation ---

struct Formacao {
    Currency custo;
    Currency margemLiquida; // m
    Currency icms;          // i
    Currency cofins;        // k
    Currency pis;           // p
    Currency despesas;      // d
    bool porDentro = false;
};

struct ResultadoFormacao {
    bool valido = false; // false: zero cost, or a gross margin inside the price of 100 % or more
    Currency margemBruta;
    Currency venda;
};

// On cost: v = r(c x m / 100 + c), then r(v x i / 100 + v) for each of i, k, p, d in turn (r: four
// decimals, ties to even); gross margin = (v / c - 1) x 100.
// Inside the price: gross margin = m + i + k + p + d; q = r((100 - gross) / 100); price = c / q.
ResultadoFormacao formarMargem(const Formacao& f);

} // namespace precos
