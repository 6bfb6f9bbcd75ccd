#pragma once
// The accumulated stock cost: the stock valued at cost, per product group of one branch or per branch
// of the company, with the two columns of the shared stock-value head (sqlValorEstoque) the reports
// print. A product's cost counts its retained units ((quantidade + qtdretida) x custo, truncated to the
// cent in SQL), its quantity does not; products "Inativo" or "Excluído" count in no figure. The
// product tables' cost index (branch, group, situation, quantity, retained, cost) holds every column
// these statements read.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <optional>
#include <vector>

namespace estoque {

struct LinhaCusto {
    QString nome; // the group, or the branch code
    Currency quantidade;
    Currency custo;
};

struct CustoAcumulado {
    std::vector<LinhaCusto> linhas;
    Currency total;
};

// The branch's groups in group order; the total is the branch's cost.
CustoAcumulado custoPorGrupo(Connection& c, const QString& filial);
// "SELECT `coluna`, <the head's custo>, <the head's quantidade> FROM ": the statement's head, to which
// the table, its WHERE and its GROUP BY are appended.
QString cabecaCusto(const QString& coluna);
// The head office first (when it has active products), then the other branches in code order; the
// total is the head office's cost plus the other branches' cost.
CustoAcumulado custoPorFilial(Connection& c);

// The average unit cost, custo / quantidade; nothing for a zero quantity.
std::optional<Currency> mediaUnitaria(const LinhaCusto& l);
// The share of the total in percent, custo / total x 100; nothing for a zero total.
std::optional<Currency> participacao(Currency custo, Currency total);

} // namespace estoque
