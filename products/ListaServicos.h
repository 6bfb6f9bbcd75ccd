#pragma once
// The federal list of services subject to the municipal service tax (items 1.01 to 40.01) as the
// product forms offer it: each entry the item number without its dot, a tab and the description.
#include <QStringList>

namespace produtos {

const QStringList& listaServicos();

} // namespace produtos
