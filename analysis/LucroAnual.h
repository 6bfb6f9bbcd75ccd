#pragma once
// One year of closed sales per branch: quantity in base units, sales value, cost of the goods, the
// profit (sales less cost) and the margin (profit as a percentage of the cost), with their totals.

#include "platform/db/Currency.h"

#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace gerencial {

struct LucroFilial {
    QString filial;
    Currency quantidade, venda, custos;
    Currency lucro() const { return venda - custos; }
    // Empty when the cost is zero: a margin over nothing has no figure.
    std::optional<Currency> margem() const;
};

// `filial` empty means every branch; rows in branch-code order.
std::vector<LucroFilial> lucroAnualPorFilial(Connection& c, int ano, const QString& filial);

// "fantasia - cidade" of a branch; "" when there is no such branch.
QString nomeDaFilial(Connection& c, const QString& filial);

} // namespace gerencial
