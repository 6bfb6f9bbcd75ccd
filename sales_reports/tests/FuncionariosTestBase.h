/*
 * Prepares the database and the shared data module for employee tests. SetUp runs the base set-up
 * first, empties the employee tables, grants ANA the right and loads the configuration row into
 * ClientDataSetCf, which TearDown replaces before the base tear-down. The static writers insert
 * through testkit::db() and return the new key, so an employee's key can be passed on as another's
 * superior or as the owner of a movement.
 */
#pragma once
// The fixture of the employee tests: the seller-register fixture with the employee tables emptied,
// the operator ANA holding outfuncionarios, a minimum wage of 1000.00, and writers of employees and
// of account movements.

#include "sales_reports/Funcionarios.h"
#include "sales_reports/tests/VendasTestBase.h"

namespace funcionariostest {

class FuncionariosTest : public vendastest::VendasTest {
public:
    void SetUp() override
    {
        VendasTest::SetUp();
        testkit::clearTables({"funcionarios", "movfuncionarios", "configfinanc"});
        Connection& c = testkit::db();
        // An update that matches no row changes nothing and raises no error, so ANA's row must
        // already exist when this runs.
        c.exec(QStringLiteral("update senhas set outfuncionarios = 'S' where operador = 'ANA'"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, valorsalario) values ('00001', 1000)"));
        // Selected after the insert, or the data set would be filled without the salary row.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial = '00001'"));
    }
    void TearDown() override
    {
        // The data module outlives the test, so the row loaded here must not stay in it for the
        // next one.
        _dm().ClientDataSetCf = DataSet();
        VendasTest::TearDown();
    }

    // An employee row; returns its key.
    static qint64 funcionario(const QString& nome, const char* nivel = "0", qint64 superior = 0,
                              const char* filial = "00001", const char* funcao = "VENDEDOR", qint64 inc = 0)
    {
        Connection& c = testkit::db();
        // An inc of 0 is bound as null, which leaves the key to the database; another value fixes
        // it. The salary is 1500 for each employee, one and a half times the minimum wage.
        c.exec(QStringLiteral("insert into funcionarios (inc, codigofilial, nome, funcao, nivelhierarquia, idhierarquia,"
                              " salario) values (:i, :f, :n, :fu, :nv, :s, 1500)"),
               {{QStringLiteral("i"), inc == 0 ? QVariant() : QVariant(inc)},
                {QStringLiteral("f"), QString::fromUtf8(filial)},
                {QStringLiteral("n"), nome},
                {QStringLiteral("fu"), QString::fromUtf8(funcao)},
                {QStringLiteral("nv"), QString::fromUtf8(nivel)},
                {QStringLiteral("s"), superior}});
        return qint64(c.lastInsertId());
    }

    // A movement of an employee's account; returns its key.
    static qint64 movimento(qint64 funcionario, QDate data, const char* debito, const char* credito = "0",
                            const char* historico = "Vale", const char* quitado = "N", const char* filial = "00001")
    {
        Connection& c = testkit::db();
        // debito and credito travel as text, so "10.10" reaches the database without passing
        // through a double. The name is a constant 'X': a test has to find the movement by codigo
        // or by the returned key.
        c.exec(QStringLiteral("insert into movfuncionarios (codigofilial, codigo, nome, data, debito, credito, historico,"
                              " quitado) values (:f, :c, 'X', :d, :db, :cr, :h, :q)"),
               {{QStringLiteral("f"), QString::fromUtf8(filial)},
                {QStringLiteral("c"), funcionario},
                {QStringLiteral("d"), data},
                {QStringLiteral("db"), QString::fromUtf8(debito)},
                {QStringLiteral("cr"), QString::fromUtf8(credito)},
                {QStringLiteral("h"), QString::fromUtf8(historico)},
                {QStringLiteral("q"), QString::fromUtf8(quitado)}});
        return qint64(c.lastInsertId());
    }

    // A complete new collaborator, as the form would give it.
    static funcionarios::Funcionario novo(const QString& nome, qint64 superior, const char* nivel = "0")
    {
        // Nothing is written here; fields not set below keep the defaults of Funcionario.
        funcionarios::Funcionario f;
        f.codigofilial = QStringLiteral("00001");
        f.nome = nome;
        f.sexo = QStringLiteral("F");
        f.datanascimento = QDate(1990, 5, 1);
        f.funcao = QStringLiteral("CAIXA");
        f.dataadmissao = QDate(2020, 1, 2);
        f.nivelhierarquia = QString::fromUtf8(nivel);
        f.idhierarquia = superior;
        return f;
    }
};

} // namespace funcionariostest
