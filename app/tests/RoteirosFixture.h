#pragma once
// The main window of a new shop for the tests that take the README's roads literally: one branch (the
// head office), an operator with every right (as ADMIN), one product with 50 in stock, and the windows
// the roads open shown and driven one after the other through the modal hook.

#include "app/tests/JanelaPrincipalFixture.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/testkit/ProximaJanela.h"
#include "platform/testkit/Usuario.h"

#include <QMenuBar>

class RoteirosTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"produtos", "produtosfilial", "produtosgrade", "conttransf", "movtransf", "contacerto",
                              "acerto", "contbalanco", "balanco", "contperdas", "produtosperdas", "nfoperacao",
                              "fornecedores", "contaspagar", "setorcp", "subsetorcp"});
        Connection& c = testkit::db();
        // One branch, as a new shop has it; the operator with every right, as ADMIN.
        c.exec(QStringLiteral("delete from filiais where codigofilial<>'00001'"));
        c.exec(QStringLiteral("delete from configfinanc where codigofilial<>'00001'"));
        const DataSet cols = c.select(QStringLiteral(
            "select column_name from information_schema.columns where table_schema=database() "
            "and table_name='senhas' and column_type='char(1)'"));
        QStringList sets;
        for (int i = 0; i < cols.recordCount(); ++i)
            sets << cols.value(i, 0).toString() + QStringLiteral("='S'");
        c.exec(QStringLiteral("update senhas set ") + sets.join(QLatin1Char(',')) +
               QStringLiteral(" where operador='ANA'"));
        c.exec(QStringLiteral("update senhas set trocarsenha='N' where operador='ANA'"));
        c.exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, custo, precovenda) "
                              "values ('789', '00001', 'ARROZ 5KG', 50, 8, 10.50)"));
        responder = std::make_unique<testkit::Responder>();
    }
    void TearDown() override
    {
        responder.reset();
        JanelaPrincipalTest::TearDown();
    }

    void proxima(const char* classe, std::function<void(QDialog&)> passos)
    {
        testkit::proximaJanela(*responder, classe, std::move(passos));
    }
    QStringList mensagens() { return testkit::mensagensLidas(*responder); }
    static QString texto(const QString& sql) { return testkit::db().scalar(sql).toString(); }

    std::unique_ptr<testkit::Responder> responder;
};
