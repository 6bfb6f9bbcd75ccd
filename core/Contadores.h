#pragma once
// Stored running numbers taken atomically (table contadores): the counter's row is moved on with
// LAST_INSERT_ID(n + 1) in one statement, so workstations taking numbers at the same moment never get
// the same one. Inside the caller's transaction the row stays locked until it ends (a rollback gives
// the number back); outside one the statement commits by itself.

#include <QString>

class Connection;

namespace contadores {

// The next number of the counter (nome, chave), never below `piso`: the first number of a counter that
// does not exist yet is `piso`, and a counter that fell behind rows written by other roads jumps to it.
qint64 proximo(Connection& c, const QString& nome, const QString& chave, qint64 piso = 1);

} // namespace contadores
