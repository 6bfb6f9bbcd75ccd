#pragma once
// Points the data modules at this executable's test database and sets a logged-in state.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace configtest {

inline void apontarModulosParaTeste()
{
    definirConexao(testkit::databaseSettings());
    glb_filial = QStringLiteral("00001");
    glb_operador = QStringLiteral("GERENTE");
    glb_ip = QStringLiteral("192.168.0.10");
    glb_grupo = QStringLiteral("01");
    glb_caixaAberto = 0;
    glb_PAF = false;
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarModulosParaTeste();
        testkit::clearTables(
            {"filiais", "configfinanc", "ecf", "empresas", "auditoria", "produtos", "produtosfilial", "produtosgrade"});
    }
};

} // namespace configtest
