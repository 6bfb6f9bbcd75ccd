#pragma once
// The private test database of one test executable: created from schema/ on first use, dropped when
// the executable ends. The server is the one scripts/test.sh starts; its address comes from the
// environment (TOLV_TEST_DB_SOCKET, or TOLV_TEST_DB_HOST and TOLV_TEST_DB_PORT; TOLV_TEST_DB_USER,
// TOLV_TEST_DB_PASSWORD).

#include "platform/db/Connection.h"

namespace testkit {

// Settings that reach the server without a database selected.
ConnectionSettings serverSettings();
// Settings of this executable's database (created on first call).
ConnectionSettings databaseSettings();
// A connection kept open on this executable's database.
Connection& db();
// Empties the given tables (DELETE, so AUTO_INCREMENT keeps going), to isolate tests.
void clearTables(std::initializer_list<const char*> tables);
// The rows of a query as the test compares them: each row's values as text, joined by blanks.
QStringList linhas(Connection& c, const QString& sql, const Params& params = {});
// Drops the database if it was created (called at exit by the test main).
void dropDatabase();
// Drops a database a test created under a name of its own. The server may still be removing the files
// of a table it dropped a moment ago ("Directory not empty", 1010): the drop is then taken again.
void dropDatabaseNamed(Connection& c, const QString& name);

} // namespace testkit
