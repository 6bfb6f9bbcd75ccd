#pragma once
// The history of one product in one branch over a period: every recorded movement of its stock
// (receipts, sales of closed and of the open day, returns from customers and to suppliers,
// adjustments and counts, transfers between branches and between products, losses, retained goods),
// each with its rows and its total, and the summary that adds the totals into entries and exits.
// Everything is read; nothing is written. Code, branch, dates and batch are bound.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace historico {

struct Filtro {
    QString codigo;
    QString filial; // the branch shown; the open day's sales are read from it too
    QDate inicio;
    QDate fim;
    QString lote; // a prefix; empty: every row, whatever its batch
};

struct Historico {
    DataSet entradas;
    Currency qtdEntradas; // posted receipts, not those of transfers between branches
    DataSet acertos;
    Currency qtdAcerto;
    DataSet balancos;    // closed counts by closing date
    Currency qtdBalanco; // differences of every count dated in the period
    DataSet transfSaidas;
    Currency qtdTransfSaidas;
    DataSet transfEntradas;
    Currency qtdTransfEntradas;
    Currency saldoInicial;
    DataSet vendas; // closed days, items not cancelled
    Currency qtdVendasFechadas;
    Currency qtdNaoEncerradas; // the open day
    QString operadorNaoEncerradas;
    Currency qtdVendas; // both
    DataSet transfProdutos;
    Currency qtdTransfProdutos; // leaving as origin, less arriving as destination
    DataSet perdas;
    Currency qtdPerdas;
    DataSet devCliente;
    Currency totalDevCliente;
    Currency qtdDevCliente;
    DataSet devFornecedor;
    std::optional<Currency> qtdDevFornecedor; // empty when no row
    DataSet retidos;
};

Historico pesquisar(Connection& c, const Filtro& f);

struct Resumo {
    Currency saldoInicial, entradas, devCliente, acerto, balanco, transfEntradas, somaEntradas;
    Currency vendas, devFornecedor, perdas, transfSaidas, transfProdutos, retida, somaSaidas;
};
// The summary from the totals; `qtdretida` is the product's current retained quantity.
Resumo resumir(const Historico& h, Currency qtdretida);

// The summary's display: thousands grouping and two decimals ("1,234.50", "-3.00").
QString textoResumo(Currency v);

// A typed batch as a LIKE prefix: '%', '_' and '\' escaped, then '%'.
QString prefixoLote(const QString& texto);

} // namespace historico
