#pragma once
// The register's grid as a spreadsheet: headings in row 1, one product per row, seven columns. Codes,
// descriptions and units are text cells (leading zeros kept); quantities and amounts are numbers. The
// cost column stays empty unless the operator may see costs.

#include "platform/db/DataSet.h"

#include <QString>

namespace planilhaProdutos {

// Writes the file; throws std::runtime_error when it cannot.
void exportar(const DataSet& produtos, bool comCusto, const QString& caminho);

} // namespace planilhaProdutos
