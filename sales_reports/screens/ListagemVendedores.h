#pragma once
// "Listagem de Vendedores": the sellers of the register's list as it is shown (branch, category and
// order), in the listing page frame: name at column 2, code at 25, city at 35; "continua..." and a new
// page before a seller due on line 60 or later.

#include "platform/db/DataSet.h"
#include "platform/report/ListReport.h"

namespace vendedores {

report::TextReport listagemVendedores(const DataSet& lista, const report::ListFrame& quadro);
// The frame's titles for the seller listing (the caller fills the trade name, operator, branch box
// text, time and the footer).
report::ListFrame quadroVendedores();

} // namespace vendedores
