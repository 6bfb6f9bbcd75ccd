#pragma once
// The rows of the daily cash movement printout taken from the open registers of a scope: the float
// with its supplies, other revenues, then the ledger lines in cash, cheque, card, store credit and
// receipts, the withdrawals and the over/short lines, group after group.

#include "cash/Caixa.h"
#include "cash/MovimentoDiario.h"
#include "cash/ResumoCaixa.h"

class Connection;

namespace cash {

// filtroDepartamento: the department pattern of the cash lines (LIKE on caixa.dpfinanceiro).
void montarMovimento(Connection& c, const EscopoCaixa& escopo, const ResumoCaixa& r, T_frmMovimentoDiarioCaixa& mov,
                     const QString& filtroDepartamento = QStringLiteral("%"));

} // namespace cash
