#pragma once
// Shared set-up of the core tests: the connection globals pointed at the test database.

#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"

inline void apontarParaBancoDeTeste()
{
    const ConnectionSettings s = testkit::databaseSettings();
    glb_host = s.host + ":" + QString::number(s.port);
    glb_usuario = s.user;
    glb_senha = s.password;
    glb_banco = s.database;
    glb_socket = s.unixSocket;
    glb_porta.clear();
}

#include <ostream>

// Readable QString values in the test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
