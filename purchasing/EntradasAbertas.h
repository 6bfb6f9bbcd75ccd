#pragma once
// Entries not yet posted: the branch's list (one row per entry, with the totals head), the deletion of
// an open entry with its items and grade rows, and the copy of an entry from another database of the
// same server (the one the branch's financial configuration names) into a new open entry.

#include "platform/db/Connection.h"

#include <QString>

struct Sessao;

namespace entradas_abertas {

// The branch's open entries (lancada not "X"), in number order.
DataSet listar(Connection& c, const QString& filial);

// Deletes the open entry: header, items and their grade rows in one transaction, only while the header
// is still open. False when the entry is gone or was posted meanwhile (nothing is deleted).
bool excluir(Connection& c, qint64 numero);

// The database named in configfinanc.bdorigemprevenda for the branch; empty when none.
QString bancoOrigemConfigurado(Connection& c, const QString& filial);

// The refusal of a source database: empty when the name is one of the server's databases other than
// the current one.
QString recusaBancoOrigem(Connection& c, const QString& banco);

// The source header; empty when the source has no such entry.
DataSet lerOrigem(Connection& c, const QString& banco, qint64 numero);

// Copies the source entry into a new open entry marked as imported (header and items, in one
// transaction; the items' grade rows are not copied). Returns the new number; 0 when the source has no
// such entry (nothing is written). Throws DbError for a refused database name.
qint64 copiar(Connection& c, const Sessao& s, const QString& banco, qint64 numero);

} // namespace entradas_abertas
