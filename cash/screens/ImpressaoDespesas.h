#pragma once
// The printed list of the expense query.

#include "cash/ConsultaDespesas.h"
#include "platform/report/TextReport.h"

namespace cash {

// "Listagem das despesas": 80 columns, 66 lines.
void imprimirListaDespesas(report::TextReport& rel, const ListaDespesas& lista, const CabecalhoDespesas& cab);

} // namespace cash
