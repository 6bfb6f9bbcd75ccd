#pragma once
// Backups of the shop's database, run by the workstation that asks for them:
// - a copy of the whole data folder of this machine's private server, stopped meanwhile;
// - an SQL script written by mariadb-dump (complete inserts, one consistent snapshot, the routines,
//   triggers and scheduled events),
//   its password in a private options file, never on the command line;
// - a password-protected zip archive of a folder made by 7z while the private server is stopped.
// The outside programs run with argument lists (never through a shell); their exit codes are read,
// a failure removes the partial file, and the result is written under a temporary name and renamed
// only when complete. The private server is always started again, after a failure too.
//
//   backup::Resultado r = backup::dumpSql(settingsFromGlobals(), arquivo);
//   if (!r.ok) ... r.erro ...

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace backup {

struct Resultado {
    bool ok = true;
    QString erro; // the tool's own message, for the operator
};

// The outside programs (tests replace them).
struct Ferramentas {
    QString dump = QStringLiteral("mariadb-dump");
    QString zip = QStringLiteral("7z");
};
Ferramentas& ferramentas();

// Runs an outside program with an argument list and waits for it; fails when it cannot start, ends
// abnormally or returns a non-zero exit code, with its error output as the message.
Resultado executar(const QString& programa, const QStringList& argumentos);

// This machine's private server as the program's environment names it (scripts/run.sh):
// TOLV_DB_SCRIPT the project's server script, TOLV_DB_NAME and TOLV_DB_PORT the server it runs.
struct ServidorLocal {
    QString script;
    QString pastaDados;
    unsigned porta = 0;
    QString socket;
    bool conhecido() const { return !script.isEmpty(); }
};
ServidorLocal servidorLocal();
// Whether a connection reaches that server (its socket, or this machine's address on its port).
bool apontaPara(const ConnectionSettings& c, const ServidorLocal& s);
// Stops the server, runs the work and starts the server again whatever the work gave; a failed start
// is reported after the work's own failure.
Resultado comServidorParado(const ServidorLocal& s, const std::function<Resultado()>& trabalho);

// "Tipo 2": the database of the connection as an SQL script.
Resultado dumpSql(const ConnectionSettings& c, const QString& arquivo);

// "Tipo 3": the archive name, destination + "/bkp_tolv_" + ddmmyyyy + ".zip".
QString nomeArquivoZip(const QString& destino, const QDate& data);
// A zip archive of the source folder, fastest compression, protected by the password; replaces an
// archive of the same name.
Resultado compactar(const QString& origem, const QString& arquivo, const QString& senha);
// The archive password: the setting [Backup] SenhaArquivo of tolv.ini, else the built-in default.
QString senhaArquivo();
// A folder of the parameters (origembackup, destinobackup) as a local path: a Linux path as stored, a
// Windows form through the path mapper.
QString pastaLocal(const QString& configurada);

// "Tipo 1": copies a folder with everything in it into the destination (created when missing).
Resultado copiarPasta(const QString& origem, const QString& destino);
// The destination name as stored: as typed (capitals kept), with a leading "\".
QString nomeDestino(const QString& digitado);
// The first destination name: "\backup_" + the day's name in full.
QString destinoInicial(const QDate& data);
// Whether a key may be typed into the default name: letters, digits, blank, underscore.
bool caractereNomePadrao(QChar c);
// backup.cnf of the working folder: its last line (empty when missing), and its rewriting.
QString lerNomePadrao();
void gravarNomePadrao(const QString& nome);

} // namespace backup
