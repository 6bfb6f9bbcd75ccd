#pragma once
// The supplier and manufacturer lists of the program (the main data module's ClientDataSetFor and
// ClientDataSetFab): the register fills them and leaves its current row there, which is what a
// screen that used the register as a picker reads after it closes. They outlive every window.

#include "platform/db/DataSet.h"

namespace compras {

DataSet& ClientDataSetFor();
DataSet& ClientDataSetFab();
// Whether the lists have been filled once (the register does not reload them when it opens).
bool& listasCarregadas();

} // namespace compras
