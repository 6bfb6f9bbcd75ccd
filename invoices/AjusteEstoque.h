#pragma once
// The stock corrections of a period not yet covered by an invoice (acerto rows with notafiscal 0, of
// every branch), of one direction, loaded as this workstation's invoice items: the absolute quantity,
// priced at the branch's product cost and taxed as the branch's product. The invoice recording later
// marks the corrections of the same period and direction with the invoice number.

#include "core/Sessao.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace notas {

enum class TipoAcerto {
    Perdas, // losses found: diferenca < 0 ("Acerto de Perdas ( - Saídas)")
    Ajuste, // surpluses found: diferenca > 0 ("Acerto de Ajuste (+ Entradas)")
};

// "Todos os ajustes": the period 01/01/1980 to 01/01/2100.
inline const QDate inicioTodosAjustes{1980, 1, 1};
inline const QDate fimTodosAjustes{2100, 1, 1};

// Inserts the corrections and completes them from the branch's product table, in one transaction.
// Loading twice inserts them twice. Returns the number of rows inserted.
qint64 carregarAcertos(Connection& c, const Sessao& s, TipoAcerto tipo, const QDate& inicio, const QDate& fim);

} // namespace notas
