/*
 * Gives each stock test a known database and known globals, then lets it vary them through small
 * helpers. SetUp fixes the connection and session globals, empties the tables, inserts the base
 * rows, and only then loads the parameters into the shared data module. A derived fixture calls
 * this SetUp first, adds its products and opens the list last. The globals, the data module and
 * produtos::dados() outlive a test, so SetUp assigns them anew each time.
 */
#pragma once
// A small shop for the stock actions of the product register: two branches, an operator whose
// rights each test sets, the register's parameters, and a few products at the head office.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/testkit/TestDatabase.h"
#include "products/ProdutosDados.h"
#include "products/tests/Fixture.h"

#include <gtest/gtest.h>

namespace estoque_teste {

class EstoqueTeste : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_operador = QStringLiteral("ANA");
        glb_grupo = QStringLiteral("1");
        glb_matriz = true;
        glb_data = QDate(2026, 12, 14);
        testkit::clearTables({"produtos", "produtosfilial", "produtosgrade", "senhas", "filiais", "configfinanc",
                              "auditoria", "acerto", "restricoes", "transprd", "produtosretidos",
                              "assistenciaprodutos"});
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial, estacerto, estbalanco, gerente, "
                              "estprovisorio, esttransf, estnegativo, estreter, Estvercustos) values "
                              "('ANA', '00001', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, fantasia, descricao, grupo) values "
                              "('00001', 'MATRIZ', 'LOJA CENTRO', '1'), ('00002', 'FILIAL', 'LOJA 2', '1')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, abaterestoqueprevenda) values ('00001', 'S')"));
        lerParametros();
        // Replaces the register's in-memory state, so nothing a previous test opened or selected
        // carries over.
        produtos::dados() = produtos::DadosProdutos{};
    }
    // The parameters are held as a data set in the data module; a change in configfinanc isn't
    // seen there until this runs again.
    void lerParametros()
    {
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    }
    // The column name becomes part of the SQL text, since a name can't be bound, while the value
    // is bound. Reloading afterwards keeps the data module in step with the table.
    void parametro(const char* coluna, const char* valor)
    {
        c.exec(QStringLiteral("update configfinanc set %1 = :v").arg(QLatin1String(coluna)),
               {{QStringLiteral("v"), QString::fromLatin1(valor)}});
        lerParametros();
    }
    // Changes the right for each row of senhas, as there is no where clause. Unlike parametro, it
    // reloads nothing.
    void direito(const char* coluna, const char* valor)
    {
        c.exec(QStringLiteral("update senhas set %1 = :v").arg(QLatin1String(coluna)),
               {{QStringLiteral("v"), QString::fromLatin1(valor)}});
    }
    void produto(const QString& codigo, const QString& descricao, const char* quantidade,
                 const QString& tabela = QStringLiteral("produtos"), const QString& filial = QStringLiteral("00001"),
                 Params mais = {})
    {
        Params p = {{QStringLiteral("codigo"), codigo},
                    {QStringLiteral("descricao"), descricao},
                    {QStringLiteral("quantidade"), QString::fromLatin1(quantidade)},
                    {QStringLiteral("codigofilial"), filial}};
        // The extra columns follow the four basic ones, so mais is meant for columns not already
        // given.
        p.insert(p.end(), mais.begin(), mais.end());
        produtos_teste::inserirProduto(tabela, p);
    }
    // The register's list: every product of the branch, in code order.
    void listar(const QString& filial = QStringLiteral("00001"))
    {
        // Only 00001 reads from produtos; any other branch reads from produtosfilial.
        const QString t = filial == u"00001" ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
        produtos::abrirLista({QStringLiteral("select * from %1 where codigofilial = :f order by codigo").arg(t),
                              {{QStringLiteral("f"), filial}}},
                             t, filial);
    }
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    Connection& c = testkit::db();
};

} // namespace estoque_teste
