#pragma once
// The connection-setup tool of a workstation: writes ip.cnf (one database server, scrambled fixed
// columns) in the program folder, from a small dialog or from the command line of the run script.

#include "core/ConnectionFile.h"

// Writes ip.cnf with one line. The port column repeats the port of "host:port" (3306 when none).
void gravarConexaoUnica(const QString& host, const QString& usuario, const QString& senha, const QString& banco);

// Command line: --host H --usuario U --banco B --senha-arquivo F (the password is read from a file so
// it never shows in the process list). Returns the exit code, or -1 when no option was given (the
// dialog is shown then).
int configurarPelaLinhaDeComando(const QStringList& argumentos, QString* erro);
