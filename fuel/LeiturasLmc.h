#pragma once
// What the station's own records say about an LMC day, put on its sheet before the operator types
// anything: a nozzle line for each nozzle of the fuel that sold on the day (its totaliser readings from
// the day's fuellings) and the nozzles' price per litre when the day has none yet.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

namespace postos {

// For each nozzle of the day's fuel with fuellings on the day (and a totaliser reported by the
// controller):
// - without a line yet, a line is written: tank of the nozzle, 5.3 the highest totaliser of the day,
//   5.4 the totaliser before the day's first fuelling (its reading less its litres), 5.5 zero and 5.6
//   their difference;
// - with a line whose closing is below the day's highest totaliser (fuellings read after it was
//   written), the closing is moved up and 5.6 recomputed, the typed opening and calibrations kept.
// Runs in one transaction holding the day's row, so two workstations opening the sheet at once write
// one line per nozzle. Returns the pump price to show: the day's own when it has one, otherwise the
// price per litre of the fuel's first nozzle that has one (zero when none). Throws DbError when the day
// no longer exists.
Currency completarFolhaLMC(Connection& c, int lmcId);

} // namespace postos
