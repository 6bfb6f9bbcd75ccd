/*
 * Puts the database and the global state into the shape in which the withdrawal window can be
 * opened and confirmed. SetUp lets the shared cash fixture run first, then clears the tables it
 * fills itself, and ends with an open till and the workstation's ecf row. The helpers write
 * through testkit::db(), so a test can change a right or the printer after SetUp and before it
 * shows a window. The ecf row is also held as a cached data set in _dm5(), which has to follow the
 * table.
 */
#pragma once
// Set-up of the withdrawal window, printout and query tests: an expense chart with an expense, a bank
// deposit and a refund sub-account, a bank account, an employee, the branch's company data, the
// workstation's ecf row (no fiscal printer, no thermal printer unless a test says so), and the
// operators ANA (withdrawals and expenses) and SUP (manager).

#include "core/access/tests/RespostaLiberacao.h"
#include "devices/ThermalPrinter.h"
#include "cash/tests/CashFixture.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"

#include <QLineEdit>

namespace sangriajanela {

using accesstest::liberarComo;

// The entries of direitos are column names of senhas. They are spliced into the SQL because a
// column cannot be a bound parameter, so each must name an existing column.
inline void criarOperador(const QString& nome, const QString& senha, const QStringList& direitos)
{
    Connection& c = testkit::db();
    // The row comes first: the updates of the rights match on operador and would change nothing
    // without it.
    c.exec(QStringLiteral("insert into senhas (operador, codigofilial, senha) values (:o, '00001', '')"),
           {{QStringLiteral("o"), nome}});
    acesso::gravarSenha(c, nome, senha);
    for (const QString& d : direitos)
        c.exec(QStringLiteral("update senhas set `%1` = 'S' where operador = :o").arg(d),
               {{QStringLiteral("o"), nome}});
}

// Overwrites one right of an operator who already exists; the tests pass "S" to grant and "N" to
// withhold.
inline void direito(const QString& operador, const QString& coluna, const char* valor)
{
    testkit::db().exec(QStringLiteral("update senhas set `%1` = :v where operador = :o").arg(coluna),
                       {{QStringLiteral("v"), QString::fromLatin1(valor)}, {QStringLiteral("o"), operador}});
}

// The workstation's devices: fiscal printer model and non-fiscal printer.
inline void dispositivos(const char* modelo, const char* impressora = "1", const char* cupom = "02",
                         const char* avanco = "00")
{
    Connection& c = testkit::db();
    // Emptying the table lets a test replace the row SetUp wrote: after a second call there is
    // again a single row, with the new model.
    c.exec(QStringLiteral("delete from ecf"));
    c.exec(QStringLiteral("insert into ecf (id, modelo, modeloimpressora, modelocupom, avancolinhas) values"
                          " ('10.0.0.1', :m, :i, :c, :a)"),
           {{QStringLiteral("m"), QString::fromLatin1(modelo)},
            {QStringLiteral("i"), QString::fromLatin1(impressora)},
            {QStringLiteral("c"), QString::fromLatin1(cupom)},
            {QStringLiteral("a"), QString::fromLatin1(avanco)}});
    // Without this reread, code that looks at _dm5() would still see the model of the previous
    // call.
    _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id = '10.0.0.1'"));
}

// Keeps the text of a previewed report.
inline std::function<int(QDialog&)> guardarPrevia(QString& texto, QString* legenda = nullptr)
{
    // The returned function keeps a reference to texto and the pointer legenda, so both variables
    // must outlive the responder that calls it.
    return [&texto, legenda](QDialog& d) {
        // The cast to a reference throws if some other dialog turns up, so a wrong window cannot
        // pass for the preview.
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        QStringList paginas;
        for (const QStringList& l : p.document().textPages)
            paginas << l.join(QLatin1Char('\n'));
        texto = paginas.join(QStringLiteral("\n\f\n"));
        if (legenda)
            *legenda = p.windowTitle();
        return int(QDialog::Accepted);
    };
}

// Meant for queries that give one number.
inline qint64 contarSangria(const QString& sql)
{
    return testkit::db().scalar(sql).toLongLong();
}

class SangriaJanelaTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"despesas", "despesasub", "movcontasbanco", "movfuncionarios", "funcionarios",
                              "contasbanco", "ecf", "filiais", "devolucao", "produtos", "restricoes", "clientes"});
        acesso::setSenhaRapidaParaTestes(true);
        criarOperador(QStringLiteral("ANA"), QStringLiteral("ana1"),
                      {QStringLiteral("outretirada"), QStringLiteral("Despesaslancar"), QStringLiteral("despesasrel"),
                       QStringLiteral("despesasmudar")});
        criarOperador(QStringLiteral("SUP"), QStringLiteral("sup1"), {QStringLiteral("gerente")});
        Connection& c = testkit::db();
        c.exec(QStringLiteral(
            "insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS')"));
        // LANCHE is an expense, DEPOSITO takes a bank credit, and DEVOLUCOES has no flag set,
        // which suits a refund because the window refuses an expense sub-account there.
        c.exec(QStringLiteral("insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa,"
                              " creditobancario, debitobancario) values"
                              " ('00001', '00001', '00001', 'LANCHE', 'S', 'N', 'N'),"
                              " ('00001', '00002', '00001', 'DEPOSITO', 'N', 'S', 'N'),"
                              " ('00001', '00003', '00001', 'DEVOLUCOES', 'N', 'N', 'N')"));
        c.exec(QStringLiteral("insert into contasbanco (conta, descricao) values ('BB-1', 'BANCO')"));
        c.exec(QStringLiteral("insert into funcionarios (nome) values ('JOAO')"));
        c.exec(
            QStringLiteral("insert into filiais (codigofilial, fantasia, endereco, bairro, cidade, estado, telefone1)"
                           " values ('00001', 'LOJA CENTRO', 'RUA A 10', 'CENTRO', 'RECIFE', 'PE', '8133330000')"));
        glb_grupo = QStringLiteral("1");
        glb_titulo = QStringLiteral("TOLV.net");
        glb_caixaAberto = 1;
        dispositivos("0");
        devices::termica::limpar();
    }
    // _dm5() outlives the test, so the cached row is dropped here and not left for the next one.
    void TearDown() override { _dm5().ClientDataSetECF = DataSet(); }
};

} // namespace sangriajanela
