#pragma once
// The branch's day claim (core/ReivindicacaoDia.h): the daily closing and the till openings of one
// branch take it, so they never run at the same moment. It is written inside the claimant's own
// transaction and held until that transaction ends: a till opening waits while its branch closes, then
// finds the day closed; a closing waits for an opening in progress, then finds its till open.

#include "core/ReivindicacaoDia.h"
#include "platform/db/Connection.h"

#include <QString>

namespace cash {

using dia::reivindicarDiaDaFilial;

// Whether the branch's movimento row of the server's current date is closed.
bool diaEncerradoHoje(Connection& c, const QString& filial);

} // namespace cash
