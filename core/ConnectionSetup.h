#pragma once
// The connection-setup tool of a workstation: writes ip.cnf (one database server, scrambled fixed
// columns) in the program folder, from a small dialog or from the command line of the run script.

#include "core/ConnectionFile.h"

// Writes ip.cnf with one line. `host` is "host:port", or the nodes of a cluster separated by commas
// ("no1:3306,no2:3306,no3:3306"), tried in that order. The port column repeats the first server's port
// (3306 when none); a list too long for the host field leaves out ports equal to it. Throws
// std::runtime_error when the line does not fit.
void gravarConexaoUnica(const QString& host, const QString& usuario, const QString& senha, const QString& banco);

// Command line: --host H --usuario U --banco B --senha-arquivo F (the password is read from a file so
// it never shows in the process list). Returns the exit code, or -1 when no option was given (the
// dialog is shown then).
int configurarPelaLinhaDeComando(const QStringList& argumentos, QString* erro);
