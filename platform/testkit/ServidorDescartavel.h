#pragma once
// A MariaDB server of one test alone, which the test may kill and start again: its own data folder
// under a temporary folder (mariadb-install-db), mariadbd started with the options of scripts/db.sh,
// and one database created from schema/. The port is the first free one after the shared test
// server's (TOLV_TEST_DB_PORT + 1 ... + 6), so that test servers of several worktrees do not meet.
// The server says it is ready through the service manager's notification socket (NOTIFY_SOCKET,
// "READY=1"), so starting it waits for that message rather than polling with pauses. The server is
// killed when the thread that started it ends (the test's main thread), so a test killed by its timeout
// leaves no server behind.

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

namespace testkit {

class ServidorDescartavel {
public:
    // Creates the data folder, starts the server and creates `banco` from schema/. Throws DbError
    // (with the end of the server's log) when it does not start.
    explicit ServidorDescartavel(const QString& banco = QStringLiteral("tolv"));
    ~ServidorDescartavel(); // kills the server and removes its folder
    ServidorDescartavel(const ServidorDescartavel&) = delete;
    ServidorDescartavel& operator=(const ServidorDescartavel&) = delete;

    unsigned porta() const { return porta_; }
    // The database through the server's socket.
    ConnectionSettings conexao() const;
    // The database through the loopback TCP port.
    ConnectionSettings conexaoTcp() const;

    // SIGKILL, as a power cut of the server process: returns once the process is gone.
    void matar();
    // Starts the server again on the same data folder (after crash recovery) and returns when it
    // takes connections.
    void reiniciar();
    bool ativo() const { return pid_ > 0; }
    // Number of times the server was started.
    int partidas() const { return partidas_; }

private:
    // Starts mariadbd; false when it ended before it was ready (the port taken).
    bool iniciar();
    QString fimDoLog() const;

    QTemporaryDir pasta_;
    QString banco_;
    unsigned porta_ = 0;
    pid_t pid_ = -1;
    int avisos_ = -1; // the notification socket
    int partidas_ = 0;
};

} // namespace testkit
