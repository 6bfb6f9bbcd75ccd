#pragma once
// What the credit windows' tests share: the session (branch 00001, operator ANA at workstation 10.0.0.5
// with the till open, today), the branch's settings read as the program reads them, customer 7's
// statement window and the rows of a statement as text.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace creditotest {

class CreditoJanelaTeste : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.5");
        glb_caixaAberto = 1;
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
    }
    // The branch's settings row read as the program reads it at login.
    void carregarConfiguracao()
    {
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    }
    // Customer 7's statement window.
    std::unique_ptr<T_frmcrdextrato> janela()
    {
        return std::make_unique<T_frmcrdextrato>(c.select(QStringLiteral("select * from clientes where codigo = 7")));
    }
    // The rows of a statement, one a line.
    QString texto(const QString& sql) { return testkit::linhas(c, sql).join(QLatin1Char('\n')); }

    Connection& c = testkit::db();
};

} // namespace creditotest
