#pragma once
// The daily stock balance by the day's sales: for one branch and one day, every sale line of the closed
// tills (stock before, quantity sold, stock after, as the sale recording wrote them) with, per product,
// the goods received, transferred in and transferred out that day and the stock now. Each per-product
// sum is read once, as a grouped query, and looked up by code.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <optional>
#include <vector>

namespace estoque {

struct LinhaVendaDia {
    QString codigo;
    QString produto;
    Currency anterior, quantidade, atualizada;
    Currency atual; // the product's stock now
};

struct BalancoDiario {
    std::vector<LinhaVendaDia> vendas; // in product, then document order
    QHash<QString, Currency> entradas, transfEntradas, transfSaidas;
};

// Whether the operator's senhas.filialacesso is "Todas" (any branch may be chosen).
bool acessaTodasFiliais(Connection& c, const QString& operador);

BalancoDiario lerBalancoDiario(Connection& c, const QString& filial, const QDate& data);

} // namespace estoque
