#pragma once
// "COTAÇÃO DE PRECOS": the quotation on 66 lines by 80 columns. Per product: the column titles, the
// product with its cost and sale price, the quote titles and one line per quote, cheapest first, then
// a rule and an empty line; a product that would start below line 59 goes to a new page after
// "continua...". Every page ends with the "=" rule on line 63 and "Página: 001" on line 64.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <vector>

namespace compras {

struct CabecalhoCotacao {
    QString fantasia, numero, operador;
    QDate data;
};

// cotacoes[i] holds the quotes of produtos' row i.
report::TextReport relatorioCotacao(const DataSet& produtos, const std::vector<DataSet>& cotacoes,
                                    const CabecalhoCotacao& c);

} // namespace compras
