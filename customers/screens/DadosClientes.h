#pragma once
// The customer register's data kept between windows (the main data module's customer data sets):
// the list's rows with the statement that read them, which a new list runs again as it opens (so it
// shows the customers as they are then), and the full row of the customer last loaded, which the
// record reads and the picker's callers receive.

#include "customers/Pesquisa.h"
#include "platform/db/DataSet.h"

#include <optional>

namespace clientes {

struct DadosClientes {
    DataSet ClientDataSetCliPesq;            // the list's rows (sqlListaClientes columns)
    std::optional<Consulta> consultaDaLista; // the statement of those rows; none before the first list
    DataSet ClientDataSetCli;                // the full row of the customer last loaded
};

DadosClientes& dados();

} // namespace clientes
