#pragma once
// Sale-price changes of the product register without opening the product form: one product (by value
// or percentage, at the head office optionally at every branch too), one product per grid click with a
// percentage, every product of the register's filter (optionally with its cost), and the reversal of the
// branch's changes of the day. Each change keeps the previous price in ultpreco, stamps dataaltpreco
// with the server's date and recomputes margemlucro, and writes its audit row in the same transaction.
// A product of cost 0 has no margin over cost: the one-product change writes 100, the filter change 0,
// and the all-branches copy and the reversal keep the margin the row had.

#include "platform/db/Currency.h"
#include "products/FiltroProdutos.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;
struct Sessao;

namespace precos {

enum class Modo { Valor, Percentual };

// The amount typed in the panel ("12,50", "10.00", "-5"); nothing when it is not a number.
std::optional<Currency> lerValor(const QString& texto);

struct AlteracaoProduto {
    QString codigo;
    QString descricao;
    QString filial; // the filter's branch, whose table is changed
    Modo modo = Modo::Valor;
    Currency valor;            // new price, or percentage
    bool todasFiliais = false; // also every branch row of the product that is not inactive
};
// The selected product's change with its audit row ("Alteração de preço"). Returns the price before it.
Currency alterarProduto(Connection& c, const Sessao& s, const AlteracaoProduto& a);

// The click change: the new price of a product of that price with a percentage, rounded to the cent half
// away from zero, and its margin over cost from the rounded price (nothing when the cost is 0).
struct PrecoCalculado {
    Currency preco;
    Currency margem;
};
std::optional<PrecoCalculado> calcularPercentual(Currency preco, Currency custo, Currency percentual);
// Writes the computed price of one product of the logged-in branch, marks it, and writes the same
// "Alteração de preço" audit row as the one-product change. False when the product is not there.
bool gravarPrecoClicado(Connection& c, const Sessao& s, const QString& codigo, const QString& descricao,
                        const PrecoCalculado& p);

// Every product of the filter gets the value or the percentage (with "comCustos" the cost too); the audit
// row names the releasing supervisor and the caption and amount the panel showed. Returns the rows changed.
struct AlteracaoFiltro {
    Modo modo = Modo::Valor;
    Currency valor;
    bool comCustos = false; // percentage only
    QString legenda;        // the amount's caption ("Alterar para (R$):" / "Alterar para (%)")
    QString liberador;      // operator who released the change
};
qint64 alterarFiltro(Connection& c, const Sessao& s, const produtos::FiltroProdutos& f, const AlteracaoFiltro& a);

// The server's date, which the reversal's statement uses.
QDate dataServidor(Connection& c);
// Every price of the logged-in branch changed on the server's date goes back to the price before the
// change; the audit row ("Reversão de preços") names the operator who released it and the selected
// product. Returns the rows changed.
qint64 reverterDoDia(Connection& c, const Sessao& s, const QString& liberador, const QString& codigo,
                     const QString& descricao);

} // namespace precos
