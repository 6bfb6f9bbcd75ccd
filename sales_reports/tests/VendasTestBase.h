/*
 * Gives each test the same starting point in the database and in the program's globals. SetUp
 * connects the data modules, empties the tables it owns, sets the globals and the clock, and then
 * inserts the branches and operators. The static helpers work on the same testkit connection, so
 * what they write is seen at once by the code under test. TearDown resets the clock alone: globals
 * and rows stay until the next SetUp replaces them.
 */
#pragma once
// The fixture of the seller-register tests: the data modules on this executable's database, two
// branches, the operator ANA (seller register right, every branch) and the supervisor GERENTE who
// releases with the password "ger", and small writers and readers of seller rows.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vendastest {

class VendasTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        acesso::setSenhaRapidaParaTestes(true);
        // Cleared before the inserts below, so that rows left by an earlier test or an aborted run
        // cannot mix with the new ones.
        testkit::clearTables({"vendedores", "filiais", "senhas", "ecf", "auditoria"});
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("192.168.0.10");
        glb_titulo = QStringLiteral("TOLV.net - Enterprise");
        glb_versao = QStringLiteral("1.0");
        glb_data = QDate(2026, 12, 14);
        // Built from glb_data, so the clock and the program's date agree on the day.
        relogio::fixarAgora(QDateTime(glb_data, QTime(10, 20, 30)));
        Connection& c = testkit::db();
        c.exec(QStringLiteral("INSERT INTO filiais (codigofilial, descricao, fantasia) VALUES "
                              "('00001', 'Matriz', 'CASA DAS VENDAS'), ('00002', 'Loja Sul', 'LOJA SUL')"));
        operador(QStringLiteral("ANA"), QStringLiteral("ana"), {QStringLiteral("rotcadvendedor")});
        operador(QStringLiteral("GERENTE"), QStringLiteral("ger"), {QStringLiteral("gerente")});
    }
    // The fixed moment outlives the fixture object, so it is replaced by a null QDateTime here.
    void TearDown() override { relogio::fixarAgora(QDateTime()); }

    static void operador(const QString& nome, const QString& senha, const QStringList& direitos,
                         const QString& filialacesso = QStringLiteral("Todas"))
    {
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into senhas (operador, senha, filialacesso, grupo) values (:o, :s, :f, 'Todos')"),
               {{QStringLiteral("o"), nome},
                {QStringLiteral("s"), acesso::hashSenha(senha)},
                {QStringLiteral("f"), filialacesso}});
        // A column name cannot be a bound value, so the right's name goes into the text itself and
        // has to be an existing column of senhas. The row must have been inserted first, as the
        // update finds it by operator.
        for (const QString& d : direitos)
            c.exec(QStringLiteral("update senhas set `%1` = 'S' where operador = :o").arg(d),
                   {{QStringLiteral("o"), nome}});
    }

    static void vendedor(const char* filial, const char* codigo, const char* nome, const char* cidade = "",
                         const char* categoria = "Vendedor")
    {
        // Writes five columns and leaves the others to the table's defaults. Tests that need more
        // fields filled go through vendedores::inserir.
        testkit::db().exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome, cidade, categoria) "
                                          "values (:f, :c, :n, :ci, :ca)"),
                           {{QStringLiteral("f"), QString::fromUtf8(filial)},
                            {QStringLiteral("c"), QString::fromUtf8(codigo)},
                            {QStringLiteral("n"), QString::fromUtf8(nome)},
                            {QStringLiteral("ci"), QString::fromUtf8(cidade)},
                            {QStringLiteral("ca"), QString::fromUtf8(categoria)}});
    }

    // Rows of a statement, fields joined by '|'.
    static QStringList linhas(const QString& sql)
    {
        // Rows keep the statement's order, so a test that compares several needs an "order by".
        const DataSet d = testkit::db().select(sql);
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i) {
            QStringList campos;
            for (int k = 0; k < d.fieldCount(); ++k)
                campos << d.value(i, k).toString();
            l << campos.join(u'|');
        }
        return l;
    }

    // The release dialog answered by the supervisor through its keys; with a wrong password it is
    // cancelled after the refusal.
    static int liberar(QDialog& d, const QString& senha = QStringLiteral("ger"))
    {
        // The password "ger" in the default argument must match the one SetUp stores for GERENTE.
        // Passing another one takes the refusal path.
        return accesstest::liberarPorTeclas(d, QStringLiteral("GERENTE"), senha);
    }
};

} // namespace vendastest
