#pragma once
// The interest tables' rules that need no window: the fifteen tables of a branch, when a table has its
// own name, and the numbers typed in the register's boxes (fixed point, never through double).

#include "platform/db/Currency.h"

#include <QString>
#include <optional>

namespace config {

constexpr int TabelasJuros = 15;
// The key of table i (1..15) in juros.numero: "TabSheet<i>".
QString numeroTabelaJuros(int i);
// The caption of its tab: "Tabela&1" .. "Tabela&10", then "Tabela11" .. "Tabela15".
QString legendaTabelaJuros(int i);
// A table still named after its tab takes the name typed for its first row; one with its own name
// (not beginning with "Tabel") gives it to every new row.
bool tabelaJurosNomeada(const QString& nome);

// A number typed in a box, brought into [minimo, maximo] as the box does, rounded half-up to `casas`
// decimals in fixed point ("1.234567" with 4 gives 1.2346); nothing when it is not a number.
std::optional<Currency> numeroDaCaixa(const QString& texto, Currency minimo, Currency maximo, int casas);

} // namespace config
