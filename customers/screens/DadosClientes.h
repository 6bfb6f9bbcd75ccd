#pragma once
// The customer register's data kept between windows (the main data module's customer data sets):
// the list's rows, which a new list opens on, and the full row of the customer last loaded, which the
// record reads and the picker's callers receive.

#include "platform/db/DataSet.h"

namespace clientes {

struct DadosClientes {
    DataSet ClientDataSetCliPesq; // the list's rows (sqlListaClientes columns)
    bool listaAtiva = false;      // the list was loaded once
    DataSet ClientDataSetCli;     // the full row of the customer last loaded
};

DadosClientes& dados();

} // namespace clientes
