#pragma once
// Shared set-up of the product tests: the data modules point at the test database, the branch's
// parameters are set by hand, and the product tables are emptied.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"
#include "products/ProdutosDados.h"

#include <gtest/gtest.h>

namespace produtos_teste {

inline void apontarBanco()
{
    definirConexao(testkit::databaseSettings());
}

// The branch's general maximum sale discount, as the login leaves it in ClientDataSetCf.
inline void definirConfig(const QString& fatmaiordesvenda, const QString& qtditenstabela = QStringLiteral("100"))
{
    DataSet cf({{QStringLiteral("fatmaiordesvenda"), FieldType::Decimal, 2},
                {QStringLiteral("qtditenstabela"), FieldType::Integer, 0},
                {QStringLiteral("mostraqtddisponivel"), FieldType::String, 0},
                {QStringLiteral("mostrarprecominimo"), FieldType::String, 0},
                {QStringLiteral("mostrarprecoatacado"), FieldType::String, 0},
                {QStringLiteral("buscaautomaticaprd"), FieldType::String, 0}});
    cf.appendRow({fatmaiordesvenda, qtditenstabela.toInt(), QStringLiteral("S"), QStringLiteral("S"),
                  QStringLiteral("N"), QStringLiteral("S")});
    _dm().ClientDataSetCf = cf;
}

// Inserts a product row with the given columns (others take the table's defaults).
inline void inserirProduto(const QString& tabela, const Params& colunas)
{
    QStringList nomes, valores;
    for (const auto& [n, v] : colunas) {
        nomes << QLatin1Char('`') + n + QLatin1Char('`');
        valores << QLatin1Char(':') + n;
    }
    testkit::db().exec(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(tabela, nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
                       colunas);
}

class ProdutosTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarBanco();
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("TESTE");
        definirConfig(QStringLiteral("10"));
        testkit::clearTables({"produtos", "produtosfilial", "produtosgrade", "grupos", "subgrupos", "secao"});
        produtos::dados() = produtos::DadosProdutos{};
    }
};

} // namespace produtos_teste
