/*
 * Defines the department pattern shared by the cash screens; it starts at "%", which LIKE matches
 * to any text.
 */
#include "cash/screens/GlobaisCaixa.h"

namespace cash {

QString glb_filtroDepartamento = QStringLiteral("%");

} // namespace cash
