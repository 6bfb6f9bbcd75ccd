#pragma once
// The supplier and manufacturer lists of the program (the main data module's ClientDataSetFor and
// ClientDataSetFab): the register fills them and leaves its current row there, which is what a
// screen that used the register as a picker reads after it closes. They outlive every window.

#include "platform/db/DataSet.h"

#include <functional>

class Connection;

namespace compras {

DataSet& ClientDataSetFor();
DataSet& ClientDataSetFab();

// How each list was last filled by the register (its last search), or how a caller opens the register
// on rows of its choosing: read again each time the register opens, so the list shows its rows as they
// are then (a supplier registered from a bill or an entry included). Empty: the initial list.
using LeituraLista = std::function<DataSet(Connection&)>;
LeituraLista& leituraFor();
LeituraLista& leituraFab();

} // namespace compras
