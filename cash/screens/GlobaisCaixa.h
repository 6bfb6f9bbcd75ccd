#pragma once
// The globals of the cash screens.

#include <QString>

namespace cash {

// The department pattern of the cash report (LIKE on caixa.dpfinanceiro): every department.
extern QString glb_filtroDepartamento;

} // namespace cash
