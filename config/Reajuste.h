#pragma once
// The tools of the parameters screen that act at once on other tables: the re-pricing of the head
// office's products with the monthly financing rate, and the salaries of the employees paid in
// multiples of the minimum wage.

#include "platform/db/Currency.h"

#include <QtGlobal>

class Connection;
struct Sessao;

namespace config {

// Every row of produtos: the price without financing from cost and margin, the sale price with the
// rate on top, and the profit margin (where the cost is not zero: a zero cost keeps its margin). The
// three updates and the audit row in one transaction. Returns the number of sale prices changed.
// Throws DbError; nothing is changed then.
qint64 reajustarPrecosFinanciamento(Connection& conexao, const Sessao& sessao, Currency taxaMensal);

// The salary of each employee of the session's branch paid in minimum wages (qtdsalario not 0)
// becomes qtdsalario times the new minimum wage, with an audit row, in one transaction. Returns the
// number of employees changed. Throws DbError; nothing is changed then.
qint64 recalcularSalarios(Connection& conexao, const Sessao& sessao, Currency salarioMinimo);

} // namespace config
