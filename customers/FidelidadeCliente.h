#pragma once
// A customer's loyalty standing as the record's loyalty page shows it: the value accumulated with his
// card and its points, counted by the database's own rule (the stored function pontosfidelidade).

#include "platform/db/Currency.h"

#include <QString>
#include <optional>

class Connection;

namespace clientes {

struct FidelidadeCliente {
    Currency acumulado;
    std::optional<Currency> pontos; // none while the rule is not set
    QString cartao;
};

// The stored customer's standing; throws DbError.
FidelidadeCliente fidelidadeDoCliente(Connection& c, qint64 codigo, Currency valorPorPasso, Currency pontosPorPasso);

} // namespace clientes
