/*
 * Puts the test database in a known state before each test, then lets a test stage a sale, record
 * it and read back the rows. Work items and payment lines go in under one workstation address, a
 * header is built with matching totals, and the test hands that header and address to
 * pos::gravarVenda. The writers take the connection as a parameter, so a test can stage rows on
 * one it will later drop; the readers use the shared test connection.
 */
#pragma once
// The recording tests' fixture: empty work and sale tables, the branch's financial parameters and two
// products, and helpers that write work items and payment lines as the desk leaves them.

#include "pos/GravacaoVenda.h"

#include "platform/db/Connection.h"
#include "platform/testkit/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace gravacaotest {

// Some tests spell this address out in their expected rows, and the SQL below spells out the
// branch, so changing either constant alone breaks them.
inline const QString kIp = QStringLiteral("10.0.0.21");
inline const QString kFilial = QStringLiteral("00001");

class GravacaoVendaTest : public ::testing::Test {
protected:
    // Tests that loop over cases also call this directly to start each case from full stock.
    void SetUp() override
    {
        testkit::clearTables({"vendas", "caixas", "vendascupom", "contdocs", "venda", "caixa", "processo", "produtos",
                              "produtosfilial", "produtosgrade", "movcartoes", "cheques", "crmovclientes", "clientes",
                              "configfinanc", "devolucao"});
        // A step hook left by an earlier test would fire inside this test's recordings.
        pos::definirPassoGravacaoParaTestes({});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into configfinanc (codigofilial) values ('00001')"));
        produtoTeste("A1", "100", "5.00");
        produtoTeste("B2", "50", "2.00");
    }
    // Hooks capture locals of the test body by reference, so one left set by an early exit would
    // outlive them.
    void TearDown() override { pos::definirPassoGravacaoParaTestes({}); }

    // One figure fills both stock columns and one cost both cost columns, so a test sees either
    // column drift from its pair.
    static void produtoTeste(const QString& codigo, const QString& estoque, const QString& custo)
    {
        testkit::db().exec(
            QStringLiteral("insert into produtos (codigo, codigofilial, descricao, quantidade, "
                           "qtdprateleiras, custo, customedio, grupo) values (:c, '00001', :c, :q, :q, "
                           ":k, :k, 'MERCEARIA')"),
            {{QStringLiteral("c"), codigo}, {QStringLiteral("q"), estoque}, {QStringLiteral("k"), custo}});
    }

    // The total is stored as given, not computed from quantity and price. Stock falls by quantity
    // times embalagem: two rows of 1 with embalagem 6 take A1 from 100 to 88.
    static void item(Connection& c, const QString& ip, int nr, const QString& codigo, const QString& qtd,
                     const QString& preco, const QString& total, int embalagem = 1)
    {
        c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                              "total, embalagem) values (:ip, :nr, '00001', :c, :c, :q, :p, :t, :e)"),
               {{QStringLiteral("ip"), ip},
                {QStringLiteral("nr"), nr},
                {QStringLiteral("c"), codigo},
                {QStringLiteral("q"), qtd},
                {QStringLiteral("p"), preco},
                {QStringLiteral("t"), total},
                {QStringLiteral("e"), embalagem}});
    }

    static void pagamento(Connection& c, const QString& ip, const QString& tipo, const QString& valor,
                          const QString& historico = QString())
    {
        c.exec(
            QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, operador, historico) "
                           "values (:ip, :t, :v, current_date, current_date, 'ANA', :h)"),
            {{QStringLiteral("ip"), ip},
             {QStringLiteral("t"), tipo},
             {QStringLiteral("v"), valor},
             {QStringLiteral("h"), historico}});
    }

    // The total is derived: "100.00" and "10.00" give 90.00. A test that overwrites totalBruto
    // must set total again too. The sale key stays unset.
    static pos::CabecalhoVenda cabecalho(const char* bruto, const char* desconto)
    {
        pos::CabecalhoVenda cab;
        cab.totalBruto = Currency::fromString(QString::fromLatin1(bruto));
        cab.desconto = Currency::fromString(QString::fromLatin1(desconto));
        cab.total = cab.totalBruto - cab.desconto;
        cab.vendedor = QStringLiteral("001");
        return cab;
    }

    // Each row becomes one string with its columns parted by spaces, and an empty last column
    // leaves a trailing space, as in "B2 0 ".
    static QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }

    // The text is appended to the query as is, so it may carry a where clause after the table
    // name.
    static int contar(const QString& tabela)
    {
        return int(testkit::db().scalar(QStringLiteral("select count(*) from ") + tabela).toLongLong());
    }
};

} // namespace gravacaotest
