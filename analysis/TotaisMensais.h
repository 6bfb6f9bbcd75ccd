#pragma once
// The open amounts of one calendar year by month of their date, over every branch: cheques neither
// deposited nor passed on, card receivables not deposited, payables neither paid nor cancelled.

#include "platform/db/Currency.h"

#include <array>

class Connection;

namespace gerencial {

enum class TotaisDoMes { Cheques, Cartoes, ContasPagar };

// Index 0 is January; a month without rows holds zero.
std::array<Currency, 12> totaisMensais(Connection& c, TotaisDoMes tipo, int ano);

} // namespace gerencial
