#pragma once
// Creating and updating the database from the schema files of schema/, one per owning subsystem (a
// subsystem may split its file as <name>_<part>.sql). Each table is created by exactly one file, its
// owner's. The files are applied in one fixed order in which a file comes after every file whose tables
// it uses while it is applied (CREATE TABLE ... LIKE, ALTER TABLE, statements run at load); routines
// may name tables of files applied later. Every file is idempotent (IF NOT EXISTS, ADD COLUMN IF NOT
// EXISTS, CREATE OR REPLACE), so applying them again brings an older database up to date.

#include <QString>
#include <QStringList>

class Connection;
struct ConnectionSettings;

namespace schema {

// Every schema file ("core.sql", ...) in the order they are applied.
const QStringList& fileOrder();

// The schema files the program carries ("core.sql", ...), by name.
QStringList files();
// The text of one schema file ("core.sql"); empty when absent.
QString fileText(const QString& fileName);

// Applies every file to the connection's current database in fileOrder(), then records the files'
// digest (last, so that a run cut short is applied again by the next start). Throws DbError on the
// first failed statement, naming the file and the statement, and before applying anything when a file
// the program carries is missing from the order (it would otherwise never be applied).
void apply(Connection& connection);

// The digest of the program's schema files (SHA-256 of their names and texts in fileOrder()), as hex.
QString digest();

struct Atualizacao {
    bool aplicado = false; // false: the database already had the program's schema, nothing was run
    QStringList avisos;    // what the update could not do on the data it found, for the start-up log
};

// The start-up's update: nothing but one read when the database records the program's digest.
// Otherwise one workstation at a time applies the files (the claim "esquema", held on a second
// connection to the same database, `mesmaBase`, since the files' statements end transactions; the others
// wait, then find the digest written and do nothing), a conflict with other sessions makes the whole
// apply run again (its statements are repeatable), and the notices written meanwhile are returned.
Atualizacao atualizar(Connection& connection, const ConnectionSettings& mesmaBase);

// Creates the database when missing (utf8mb4), selects it and applies the files.
void createDatabase(Connection& serverConnection, const QString& database);

} // namespace schema
