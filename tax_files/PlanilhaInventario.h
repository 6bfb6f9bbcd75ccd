#pragma once
// The spreadsheet of an inventory's items as the grid shows them: the eight headings, one row per
// item (codes and NCM as text, amounts as numbers), an empty row and the "Soma" row with the
// inventory total and the sum of the exported items' totals.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace inventario {

// Writes the file; throws std::runtime_error when it cannot be written.
void exportarPlanilha(const QString& caminho, const DataSet& itens, Currency totalInventario);

} // namespace inventario
