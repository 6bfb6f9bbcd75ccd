#pragma once
// The payables list as a spreadsheet: a row of headings, one row per bill, an empty row, and the
// screen's four totals under their captions. The amounts are number cells and the dates date cells, so
// the spreadsheet sums and sorts them; every other cell is a text cell, so a document or a creditor
// that looks like a formula ("=1+1") stays the text it is.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <array>

namespace payables {

struct TotaisPlanilha {
    std::array<QString, 4> rotulos; // the captions as the screen shows them
    std::array<Currency, 4> valores; // general, period, overdue, marked
};

// Writes the sheet to `caminho` whole or not at all; throws std::runtime_error with the reason.
void exportarPlanilha(const QString& caminho, const DataSet& linhas, const TotaisPlanilha& totais);

} // namespace payables
