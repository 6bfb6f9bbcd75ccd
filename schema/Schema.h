#pragma once
// Creating and updating the database from the schema files of schema/, one per owning subsystem,
// applied in the fixed order of the subsystems. Every file is idempotent (IF NOT EXISTS, ADD COLUMN IF
// NOT EXISTS, CREATE OR REPLACE), so applying them again brings an older database up to date.

#include <QString>
#include <QStringList>

class Connection;

namespace schema {

// The subsystem files in the order they are applied.
const QStringList& fileOrder();

// The text of one schema file (empty when that subsystem has none yet).
QString fileText(const QString& subsystem);

// Applies every file to the connection's current database. Throws DbError on the first failed
// statement, naming the file and the statement.
void apply(Connection& connection);

// Creates the database when missing (utf8mb4), selects it and applies the files.
void createDatabase(Connection& serverConnection, const QString& database);

} // namespace schema
