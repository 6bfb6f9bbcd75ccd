#pragma once
// The LMC fuel book's day rows (lmccontrole): one per fuel and date.

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace postos {

// VerificaLMC: makes sure the day row of that fuel and date exists and returns its id. The row is
// looked up in lmccontrole alone (a fuel without a product row still has one day row), and its unique
// key makes two workstations creating it at once end with one row.
int VerificaLMC(Connection& c, const QString& codigoProduto, const QDate& data);

} // namespace postos
