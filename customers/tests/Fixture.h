/*
 * Puts the database and the program's globals into one known state before each test and offers
 * short helpers to add to it. Derived fixtures call SetUp first and then insert their own rows,
 * since it empties the tables. Helpers and tests share the connection c. The branch's parameters
 * live twice, in configfinanc and in a data module's copy, so changes should go through parametro,
 * which refreshes the copy; rights are written to the table alone.
 */
#pragma once
// The customer tests' fixture: the data modules on the test database, a logged-in operator whose rights
// a test grants, the branch's parameters, and emptied customer tables.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "customers/screens/DadosClientes.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <ostream>

// Texts as the failures print them.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace clientes_teste {

class ClientesTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_data = QDate(2026, 12, 14);
        testkit::clearTables({"clientes", "clientesfoto", "consultaclientes", "tipocliente", "listanegra", "auditoria",
                              "senhas", "configfinanc", "filiais", "profissao", "areas", "vendedores", "servicos"});
        // This row must exist before direito is called: updating an operator who is not there
        // would grant nothing.
        c.exec(QStringLiteral("insert into senhas (operador, codigofilial) values ('ANA', '00001')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, cpfobrigatorio, cliusafatorlimite) "
                              "values ('00001', 'N', 'N')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao) values ('00001', 'LOJA CENTRO')"));
        // This table is trimmed, not emptied: LIBERADO stays, and removing the rest avoids a
        // second BLOQUEADO on the next run.
        c.exec(QStringLiteral("delete from situacaocli where descricao <> 'LIBERADO'"));
        c.exec(QStringLiteral("insert into situacaocli (descricao, restritiva) values ('BLOQUEADO', 'S')"));
        lerParametros();
        // Drops whatever the previous test left in the module's shared state.
        clientes::dados() = clientes::DadosClientes{};
    }
    void lerParametros()
    {
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    }
    void parametro(const char* coluna, const QString& valor)
    {
        // A column name cannot be bound, so it goes into the text; the value is bound.
        c.exec(QStringLiteral("update configfinanc set `%1`=:v").arg(QLatin1String(coluna)),
               {{QStringLiteral("v"), valor}});
        lerParametros();
    }
    void direito(const char* coluna, const char* valor = "S")
    {
        c.exec(QStringLiteral("update senhas set `%1`=:v where operador='ANA'").arg(QLatin1String(coluna)),
               {{QStringLiteral("v"), QString::fromUtf8(valor)}});
    }
    // A customer with the given columns; returns its code.
    qint64 cliente(const Params& colunas)
    {
        // One loop fills both lists, so names and placeholders stay aligned: `nome`,`ativo` with
        // :nome,:ativo.
        QStringList nomes, valores;
        for (const auto& [n, v] : colunas) {
            nomes << QLatin1Char('`') + n + QLatin1Char('`');
            valores << QLatin1Char(':') + n;
        }
        c.exec(QStringLiteral("insert into clientes (%1) values (%2)")
                   .arg(nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
               colunas);
        return qint64(c.lastInsertId());
    }
    QString s(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toString(); }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }
    Connection& c = testkit::db();
};

} // namespace clientes_teste
