#pragma once
// Splitting an SQL script into statements and running them, as the command-line client would:
// statements end at the delimiter (";" unless a "DELIMITER xx" line changes it) outside quotes and
// comments, so routine bodies holding ";" stay whole.

#include <QString>
#include <QStringList>

class Connection;

namespace sqlscript {

QStringList split(const QString& script);

// Runs every statement in order. The first failure stops the run and throws DbError naming the
// script and the statement's number; the statements before it stay applied.
void run(Connection& connection, const QString& script, const QString& scriptName);

} // namespace sqlscript
