#pragma once
// The non-fiscal receipt of a recorded sale, printed in the workstation's layout (ecf.modelocupom) from
// the recorded rows copied back into the work tables. The receipts live in the printing subsystem,
// which installs its printer here at start-up (printing::instalarRecibos); without it nothing prints.

#include "platform/db/Currency.h"

#include <QString>
#include <functional>

namespace pos {

using ImpressoraRecibo = std::function<void(const QString& modeloCupom, int documento, Currency valorPago)>;
void instalarImpressoraRecibo(ImpressoraRecibo impressora);
void ImprimirCupomVenda(const QString& modeloCupom, int documento, Currency valorPago);

} // namespace pos
