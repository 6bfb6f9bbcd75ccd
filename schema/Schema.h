#pragma once
// Creating and updating the database from the schema files of schema/, one per owning subsystem,
// applied in the fixed order of the subsystems; a subsystem may split its file as <name>_<part>.sql. Every file is idempotent (IF NOT EXISTS, ADD COLUMN IF
// NOT EXISTS, CREATE OR REPLACE), so applying them again brings an older database up to date.

#include <QString>
#include <QStringList>

class Connection;

namespace schema {

// The subsystem files in the order they are applied.
const QStringList& fileOrder();

// The files of one subsystem in the order applied: "<subsystem>.sql", then "<subsystem>_*.sql" by name.
QStringList filesOf(const QString& subsystem);
// The text of one schema file ("core.sql"); empty when absent.
QString fileText(const QString& fileName);

// Applies every file to the connection's current database. Throws DbError on the first failed
// statement, naming the file and the statement.
void apply(Connection& connection);

// Creates the database when missing (utf8mb4), selects it and applies the files.
void createDatabase(Connection& serverConnection, const QString& database);

} // namespace schema
