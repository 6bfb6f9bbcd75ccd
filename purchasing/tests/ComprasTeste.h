/*
 * Resets the test database and the program's global state before each test, so no test depends on
 * what an earlier one left. SetUp first sets the connection and globals, then empties the tables
 * and inserts the starting rows, an order that must hold. Last it clears the supplier and
 * manufacturer lists kept in memory and replaces one service with a stub.
 */
#pragma once
// The small shop every purchasing test starts from: two branches, entry CFOPs, two suppliers.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/testkit/TestDatabase.h"
#include "purchasing/Servicos.h"
#include "purchasing/screens/ListasCompras.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in the test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace compras_teste {

// CNPJs with valid check digits.
inline const QString cnpjAlfa = QStringLiteral("11222333000181");
// Changing a digit means working out the last two again. Here the first twelve give a weighted sum
// of 214, remainder 5 by 11, so 11 - 5 = 6; with that 6 the sum is 230, remainder 10, giving 1.
inline const QString cnpjBeta = QStringLiteral("11444777000161");

class Loja : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("CX01");
        // A fixed date keeps results that depend on it repeatable. sessao() repeats this date,
        // branch, operator and station, so change both together.
        glb_data = QDate(2026, 12, 14);
        glb_tabelaProdutos = QStringLiteral("produtos");
        testkit::clearTables({"fornecedores", "fabricantes", "moventradas", "entradas", "entradagrade", "contaspagar",
                              "filiais", "nfoperacao", "auditoria", "produtos", "produtosfilial", "configfinanc"});
        // Emptying tables leaves triggers in place, so one left behind by an earlier test is
        // dropped here.
        c.exec(QStringLiteral("drop trigger if exists falhar_contaspagar"));
        // Entry numbers start at 1 in every test.
        c.exec(QStringLiteral("alter table moventradas auto_increment=1"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, tipoempresa) values "
                              "('00001', 'MATRIZ', 'LOJA CENTRAL', '1 - Simples'), ('00002', 'FILIAL', 'LOJA 2', '')"));
        c.exec(QStringLiteral(
            "insert into nfoperacao (codigo, descricao) values ('1.102', 'COMPRA PARA COMERCIALIZACAO'), "
            "('2.102', 'COMPRA DE FORA DO ESTADO'), ('5.102', 'VENDA')"));
        // Only branch 00001 gets a row; 00002 has none.
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        c.exec(
            QStringLiteral("insert into fornecedores (codigofilial, empresa, razaosocial, cgc, estado, cidade) values "
                           "('00001', 'ALFA', 'ALFA DISTRIBUIDORA LTDA', :a, 'PE', 'RECIFE'), "
                           "('00001', 'BETA', 'BETA ATACADO SA', :b, 'SP', 'SAO PAULO')"),
            {{QStringLiteral("a"), cnpjAlfa}, {QStringLiteral("b"), cnpjBeta}});
        // These outlive a single test and would otherwise still hold suppliers whose rows were
        // just deleted.
        compras::ClientDataSetFor() = DataSet();
        compras::ClientDataSetFab() = DataSet();
        compras::leituraFor() = {};
        compras::leituraFab() = {};
        // The expired-products list belongs to stock: here the supplier has none.
        compras::servicos().produtosVencidosDoPedido = [](QWidget*, const QString&, const QString&,
                                                          const QString&) { return false; };
    }
    // The inserts give no code, so tests look it up by name instead of assuming a number.
    qint64 codigo(const QString& empresa)
    {
        return c
            .scalar(QStringLiteral("select codigo from fornecedores where empresa=:e"),
                    {{QStringLiteral("e"), empresa}})
            .toLongLong();
    }
    QString s(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toString(); }
    static Sessao sessao()
    {
        Sessao x;
        x.filial = QStringLiteral("00001");
        x.operador = QStringLiteral("ANA");
        x.estacao = QStringLiteral("CX01");
        x.data = QDate(2026, 12, 14);
        return x;
    }
    Connection& c = testkit::db();
};

} // namespace compras_teste
