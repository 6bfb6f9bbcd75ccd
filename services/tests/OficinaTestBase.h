/*
 * Gives every workshop test the same starting state. SetUp connects the program to the test
 * database, empties the tables, sets the globals and the clock, and then inserts rows through the
 * same helpers that the tests can call for more. The order counts: the parameters are loaded after
 * their row exists, and the message responder is created last. A derived fixture therefore has to
 * run this SetUp before its own inserts. TearDown drops the responder and the fixed time but
 * leaves the rows, which the next SetUp clears.
 */
#pragma once
// The fixture of the workshop tests: the data modules on this executable's database, the head office
// with its parameters (limits 10 % on parts and 5 % on services, stock reserved for orders), the
// operator ANA with no rights and the supervisor GERENTE ("ger"), two parts, a product coded like a
// service, two services and a seller; small readers of rows.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace oficinatest {

class OficinaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        // Set before the operador() calls further down, which hash the passwords of ANA and
        // GERENTE.
        acesso::setSenhaRapidaParaTestes(true);
        // Emptied before the inserts, so rows left by an earlier test cannot add to the counts and
        // sums that the tests compare exactly.
        testkit::clearTables({"orcamentomaster", "servicomaster", "orcamentodetail", "orcamentopendencia",
                              "servicodetail", "gerenciaservicos", "produtos", "servicos", "vendedores", "senhas",
                              "configfinanc", "auditoria", "restricoes", "vendas", "filiais", "ecf"});
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.1");
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_data = QDate(2026, 12, 14);
        relogio::fixarAgora(QDateTime(glb_data, QTime(10, 20, 30)));
        relogio::setEsperaInstantanea(true);
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia) values ('00001', 'Matriz', 'OFICINA')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, fatmaiordesvenda, descontoservico, "
                              "abaterestoqueprevenda, textogarantia) values ('00001', 10, 5, 'S', 'Garantia de 90 dias')"));
        // Has to follow the insert into configfinanc: it stores the result of a select, and before
        // the insert that result would have no row.
        carregarParametros();
        operador(QStringLiteral("ANA"), QStringLiteral("ana"), {});
        operador(QStringLiteral("GERENTE"), QStringLiteral("ger"), {QStringLiteral("gerente")});
        produto("P1", "FILTRO DE OLEO", "25.00", "10.00", "5");
        produto("P2", "PASTILHA DE FREIO", "80.00", "50.00", "0");
        produto("S1", "PRODUTO COM CODIGO DE SERVICO", "1.00", "0.50", "10");
        c.exec(QStringLiteral("insert into servicos (codigoservico, descricao, codigofilial, valor, iss, tributacao) "
                              "values ('S1', 'TROCA DE OLEO', '00001', 40, 5, 'SS'), "
                              "('S2', 'REVISAO COMPLETA', '00001', 1250, 0, 'SS')"));
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome) values ('00001', '001', 'JOAO')"));
        responder = std::make_unique<testkit::Responder>();
    }
    void TearDown() override
    {
        responder.reset();
        relogio::fixarAgora(QDateTime());
    }

    // Replaces the data module's parameter set with a fresh select. A test that updates
    // configfinanc can call it again to bring the change into ClientDataSetCf.
    static void carregarParametros()
    {
        _dm().ClientDataSetCf =
            testkit::db().select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
    }

    // Holds the same branch, operator, station, product table and date as the globals in SetUp,
    // written out a second time. Change both together, or code that takes a Sessao and code that
    // reads the globals will work on different data.
    static Sessao sessao()
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = QStringLiteral("10.0.0.1");
        s.tabelaProdutos = QStringLiteral("produtos");
        s.data = QDate(2026, 12, 14);
        s.matriz = true;
        return s;
    }

    // Stores the hash of the password, not its text. Each entry of direitos must be the name of a
    // column of senhas.
    static void operador(const QString& nome, const QString& senha, const QStringList& direitos)
    {
        Connection& c = testkit::db();
        c.exec(QStringLiteral("insert into senhas (operador, senha, filialacesso, grupo) values (:o, :s, 'Todas', 'Todos')"),
               {{QStringLiteral("o"), nome}, {QStringLiteral("s"), acesso::hashSenha(senha)}});
        // A column name cannot be a bound parameter, so it goes into the statement through arg(),
        // while the operator stays bound. For GERENTE this runs one update that sets `gerente` to
        // 'S'; the empty list of ANA runs none.
        for (const QString& d : direitos)
            c.exec(QStringLiteral("update senhas set `%1` = 'S' where operador = :o").arg(d), {{QStringLiteral("o"), nome}});
    }

    // Prices and stock are passed as text such as "25.00", so the database gets the decimals as
    // written and no binary floating point comes between.
    static void produto(const char* codigo, const char* descricao, const char* preco, const char* custo,
                        const char* estoque)
    {
        testkit::db().exec(QStringLiteral("insert into produtos (codigo, codigofilial, descricao, precovenda, custo, "
                                          "quantidade, icms, tributacao, tipo) values (:c, '00001', :d, :p, :cu, :q, 17, "
                                          "'00', '0 - Produto')"),
                           {{QStringLiteral("c"), QString::fromUtf8(codigo)},
                            {QStringLiteral("d"), QString::fromUtf8(descricao)},
                            {QStringLiteral("p"), QString::fromUtf8(preco)},
                            {QStringLiteral("cu"), QString::fromUtf8(custo)},
                            {QStringLiteral("q"), QString::fromUtf8(estoque)}});
    }

    // The first value of a statement, as text.
    static QString valor(const QString& sql, const Params& p = {})
    {
        return testkit::db().scalar(sql, p).toString();
    }
    static QStringList linhas(const QString& sql, const Params& p = {}) { return testkit::linhas(testkit::db(), sql, p); }

    // The release dialog answered by the supervisor through its keys; a wrong password refuses it.
    static int liberar(QDialog& d, const QString& senha = QStringLiteral("ger"))
    {
        return accesstest::liberarPorTeclas(d, QStringLiteral("GERENTE"), senha);
    }

    // Null until SetUp has finished, and null again after TearDown.
    std::unique_ptr<testkit::Responder> responder;
};

} // namespace oficinatest

// Readable texts in the tests' failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
