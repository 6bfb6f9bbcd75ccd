#pragma once
// Shared set-up of the core tests: the connection globals pointed at the test database.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"

inline void apontarParaBancoDeTeste()
{
    definirConexao(testkit::databaseSettings());
    glb_porta.clear();
}

#include <ostream>

// Readable QString values in the test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
