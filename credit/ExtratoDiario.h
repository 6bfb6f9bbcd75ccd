#pragma once
// The daily receivables statement: the open store-credit instalments of a branch falling due in a
// period, one row per instalment in due-date and name order, with what the report prints and sums.
//
//   DataSet d = credito::extratoDiario(c, filial, inicio, fim);
//   // vencimento, codigo, nome, documento, datacompra, total, capital, juros

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace credito {

// total = vrjuros + valoratual; capital = valoratual - jurosacumulado; juros = vrjuros + jurosacumulado.
// Both limits included; an initial date after the final one gives no row.
DataSet extratoDiario(Connection& c, const QString& filial, QDate inicio, QDate fim);

} // namespace credito
