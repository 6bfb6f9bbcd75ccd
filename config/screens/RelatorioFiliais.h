#pragma once
// The printed list of branches ("Dados da Filial"): company-form page header with the trade name of
// the first branch and "FILIAIS CADASTRADAS ", column titles on line 5, a rule on line 6, one line
// per branch from line 7.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

namespace config {

// Builds the report over the branch rows in their order (texts without accents).
report::TextReport relatorioFiliais(const DataSet& filiais);

} // namespace config
