/*
 * Gives the payables tests a known start and short ways to write and read rows. A test built on
 * the fixture runs the set-up before its body: it empties the tables, seeds an operator, a company
 * and two branches of one group, then sets the globals to match those rows. The helpers work on
 * the same test database, so a test can insert bills, call the code and compare the stored rows as
 * text.
 */
#pragma once
// Shared set-up of the payables tests: the data modules point at the test database, the payables
// tables start empty, the session is the head office's, and an operator holds the payables rights.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/db/Currency.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace pagartest {

// Amounts are written as text, so a test can state 0.01 without a floating-point literal.
inline Currency moeda(const char* texto)
{
    return Currency::fromString(QString::fromLatin1(texto));
}

// Gives one text per row with the columns joined by a space, so an empty last column leaves a
// trailing space. A query that returns several rows needs an order by to compare reliably.
inline QStringList linhas(const QString& sql, const Params& p = {})
{
    return testkit::linhas(testkit::db(), sql, p);
}

inline qint64 contar(const QString& sql)
{
    return testkit::db().scalar(sql).toLongLong();
}

// A payable row as the entry writes it; unset columns keep the table's defaults.
inline qint64 conta(const char* documento, const char* valor, const QDate& vencimento, const char* filial = "00001",
                    const char* empresa = "ACME", const char* setor = "GERAL", const char* subsetor = "LUZ")
{
    // The due date also fills data and datadocumento, so a bill made here falls due on its own
    // document date.
    testkit::db().exec(QStringLiteral("insert into contaspagar (documento, valor, vencimento, CodigoFilial, empresa,"
                                      " setor, subsetor, grupo, data, datadocumento) values (:d, :v, :venc, :f, :e,"
                                      " :s, :ss, '1', :venc, :venc)"),
                       {{QStringLiteral("d"), QString::fromLatin1(documento)},
                        {QStringLiteral("v"), QString::fromLatin1(valor)},
                        {QStringLiteral("venc"), vencimento},
                        {QStringLiteral("f"), QString::fromLatin1(filial)},
                        {QStringLiteral("e"), QString::fromUtf8(empresa)},
                        {QStringLiteral("s"), QString::fromUtf8(setor)},
                        {QStringLiteral("ss"), QString::fromUtf8(subsetor)}});
    // Read straight after the insert, since a later insert would change the id.
    return qint64(testkit::db().lastInsertId());
}

class PagarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        // There is no clean-up after a test, so a table that a test writes to must be listed here
        // or its rows reach the next test.
        testkit::clearTables({"contaspagar", "setorcp", "subsetorcp", "despesas", "despesasub", "movdespesas", "senhas",
                              "fornecedores", "contasbanco", "empresas", "filiais", "configfinanc", "vendedores",
                              "cobradores", "auditoria"});
        auto& c = testkit::db();
        c.exec(QStringLiteral("insert into senhas (operador, senha, outcontpag, outcadcp, despesasCad, rotcaixaadm,"
                              " outrosvervalorcontaspagar, filialacesso) values ('ANA', '', 'S', 'S', 'S', 'S', 'S',"
                              " 'Todas')"));
        c.exec(QStringLiteral("insert into empresas (id, empresa) values (1, 'LOJAS')"));
        c.exec(QStringLiteral("insert into filiais (codigofilial, grupo, descricao) values ('00001', '1', 'MATRIZ'),"
                              " ('00002', '1', 'CENTRO')"));
        // Globals outlive a test, so they are set again here; branch, group and operator must
        // agree with the rows seeded above.
        glb_filial = QStringLiteral("00001");
        glb_grupo = QStringLiteral("1");
        glb_ip = QStringLiteral("10.0.0.1");
        glb_operador = QStringLiteral("ANA");
        glb_versao = QStringLiteral("1.0.0");
        glb_titulo = QStringLiteral("TOLV.net");
        glb_data = QDate(2026, 3, 10);
        _dm().ClientDataSetCf = DataSet();
        relogio::setEsperaInstantanea(true);
    }
};

} // namespace pagartest
