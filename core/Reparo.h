#pragma once
// The administrator's repair after a power cut or a crash on the server: the markers of operations
// left half done (processo) are cleared, the schema update is made to run again at the next start
// (versao and modistru emptied) and, when asked, today's closed daily movement of the branch reopened.

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace reparo {

// A marker of an operation in progress, as the question shows it.
struct Marcador {
    qint64 inc = 0;
    QString ip, operador, processo;
    qint64 documento = 0;
};

// Every marker, oldest first.
std::vector<Marcador> marcadores(Connection& conexao);
// One line per marker: workstation, operator, operation and document.
QStringList descrever(const std::vector<Marcador>& lista);

// In one transaction: deletes exactly the given markers (those the operator was shown), empties versao
// and modistru, and with reabrirMovimento clears the closed mark of today's movement of the branch.
// Throws DbError; nothing changes then.
void corrigirProcessos(Connection& conexao, const std::vector<Marcador>& lista, bool reabrirMovimento,
                       const QString& filial);

} // namespace reparo

struct ConnectionSettings;

namespace reparo {

// The client options file of the table repair: the server's address, user and password in a file only
// this user can read, so the password never shows on a command line. Returns its path; throws
// std::runtime_error when it cannot be written.
QString gravarOpcoesCliente(const ConnectionSettings& conexao);
// The arguments of mariadb-check repairing every table of the database with that options file.
QStringList argumentosReparo(const QString& arquivoOpcoes, const QString& banco);

} // namespace reparo
