#pragma once
// Read-only consultations of one product: the movement ruler (quantities received and sold in each
// of the last twelve months), the suppliers' prices of the price surveys, the position of its stock in
// the branches of a company group, and its purchases grouped by supplier and cost. Values are bound.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace consultaProduto {

// "Jan / 2026": the ruler's title of a month.
QString tituloMes(const QDate& d);

struct Regua {
    QStringList titulos;  // the twelve months, oldest first, ending at the working date's month
    QStringList entradas; // quantity received in each month ("0" when none)
    QStringList saidas;   // quantity sold on closed days in each month ("0" when none)
};
// The ruler of the product at the branch for the working date (from a year before it to it).
Regua regua(Connection& c, const QString& codigo, const QString& filial, const QDate& data);

// The price survey rows of the product (every branch), oldest date and lowest final cost first; at
// most 50.
DataSet pesquisaPreco(Connection& c, const QString& codigo);

struct LinhaFilial {
    QString filial;
    Currency quantidade;
    QString descricao;
    Currency precovenda, prateleiras, deposito;
};
struct Posicao {
    std::vector<LinhaFilial> linhas;
    Currency matriz;  // the head office's own quantity
    Currency filiais; // the sum of the branches' quantities
    Currency saldo;   // both
};
// The product's stock at the active branches of the company group (its id; empty: every group) that
// hold a row of it, and at the head office.
Posicao posicaoNasFiliais(Connection& c, const QString& codigo, const QString& grupo);
// The company groups as the combo lists them: id " - " name in upper case.
QStringList gruposDeEmpresas(Connection& c);

// The posted purchases of the product at the branch, one row per supplier and cost, each with the
// date of its latest purchase (data), the most recent first: fornecedor, custo, icmsentrada, ipi,
// frete, custocalculado, data.
DataSet historicoCompras(Connection& c, const QString& codigo, const QString& filial);

} // namespace consultaProduto
