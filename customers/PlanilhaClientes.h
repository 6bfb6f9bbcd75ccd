#pragma once
// The customer list exported to a spreadsheet: the headed columns CODIGO, NOME, FANTASIA/APELIDO,
// SITUACAO, CIDADE and TELEFONE, one row per list row, the columns fitted. The file is written whole
// or not at all: a failure leaves any earlier file of that name as it was.

#include "platform/db/DataSet.h"

#include <QString>

namespace clientes {

// Throws std::runtime_error with the reason when the file cannot be written.
void exportarPlanilhaClientes(const QString& caminho, const DataSet& lista);

} // namespace clientes
