#pragma once
// Mobile collection: the batches (contrecebimento) and payments (retornorecebimento) the collectors'
// system delivers, listed per branch, and the settlement of the payments still pending through
// QuitarDebitoClientePorValor (see schema/credit.sql), one transaction per payment. Every value bound.
//
//   DataSet l = credito::mobile::lotes(c, filial);
//   DataSet p = credito::mobile::pagamentos(c, lote, filial);
//   int n = credito::mobile::quitarPendentes(c, sessao, lote, p);

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>

class Connection;

namespace credito::mobile {

// Every batch of the branch, by number.
DataSet lotes(Connection& c, const QString& filial);
// One batch of the branch (no row when the number is another branch's).
DataSet lote(Connection& c, qint64 id, const QString& filial);
// The batches of the branch dated within the period, or the open ones.
DataSet lotesPorData(Connection& c, const QString& filial, QDate inicio, QDate fim);
DataSet lotesAbertos(Connection& c, const QString& filial);
// The payments of a batch of the branch.
DataSet pagamentos(Connection& c, qint64 lote, const QString& filial);

// Settles one payment: its amount on the customer's open instalments in due-date order under a receipt
// of the session's branch, workstation and operator. A payment settled meanwhile is left as it is. A
// payment above the customer's open debt (instalments held by a receipt in progress left out) is
// refused: DbError with the routine's message, and the payment stays pending.
void quitarPagamento(Connection& c, const Sessao& s, qint64 codigoCliente, qint64 lote, qint64 inc, Currency valor);

// Settles the listed payments whose baixado is "N", in list order; how many were sent.
int quitarPendentes(Connection& c, const Sessao& s, qint64 lote, const DataSet& pagamentos);

} // namespace credito::mobile
