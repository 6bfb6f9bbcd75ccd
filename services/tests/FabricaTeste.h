/*
 * Brings the database, the globals and the clock to one known state around each test, so that
 * results can be compared as exact text. SetUp connects and empties the tables first, then sets
 * the globals and the fixed time, then inserts branches, operators and products. The helpers write
 * and read through the one connection c. A failure trigger lives in the database and not in the
 * fixture object, which is why it is dropped on both sides of a test.
 */
#pragma once
// The fixture of the factory tests: the head office "00001" (FABRICA) and branch "00002", the
// operator ANA without rights and the supervisor GERENTE ("ger"), the raw materials A and B and the
// product MESA in the product register, and small readers of rows.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace fabricateste {

class Fabrica : public ::testing::Test {
public:
    Connection& c = testkit::db();

    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        acesso::setSenhaRapidaParaTestes(true);
        // The inserts further down use fixed codes, so rows left by an earlier test have to be
        // gone before they run.
        testkit::clearTables({"produtosmateriaprima", "produtoscomposicao", "contproducao", "producao",
                              "contentradamateriaprima", "entradamateriaprima", "moventradas", "entradas",
                              "entradagrade", "produtos", "produtosfilial", "produtosgrade", "acerto", "senhas",
                              "filiais", "configfinanc", "auditoria", "fornecedores", "contaspagar"});
        // A trigger outlives the process that created it: one left by a run stopped before
        // TearDown would make statements of this test fail.
        for (const char* t : {"falhar_fabrica"})
            c.exec(QStringLiteral("drop trigger if exists ") + QLatin1String(t));
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("10.0.0.1");
        glb_tabelaProdutos = QStringLiteral("produtos");
        // sessao() writes the same day out again; change both together, or the globals and the
        // session disagree.
        glb_data = QDate(2026, 12, 14);
        glb_titulo = QStringLiteral("TOLV.net");
        glb_versao = QStringLiteral("1.0");
        relogio::fixarAgora(QDateTime(glb_data, QTime(10, 20, 30)));
        relogio::setEsperaInstantanea(true);
        c.exec(QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, empresa, estado) values "
                              "('00001', 'Matriz', 'FABRICA', 'FABRICA DE MOVEIS LTDA', 'SP'), "
                              "('00002', 'Loja Centro', 'FABRICA CENTRO', 'FABRICA DE MOVEIS LTDA', 'RJ')"));
        c.exec(QStringLiteral("insert into configfinanc (codigofilial, serieNF, especieNF, modeloDocFiscal) values "
                              "('00001', '1', 'NF', '55'), ('00002', '2', 'NF', '55')"));
        operador(QStringLiteral("ANA"), QStringLiteral("ana"), {});
        // These strings are column names of senhas, which operador sets to 'S' one by one.
        operador(QStringLiteral("GERENTE"), QStringLiteral("ger"),
                 {QStringLiteral("gerente"), QStringLiteral("estbalanco"), QStringLiteral("fabricafinalizarproducao"),
                  QStringLiteral("fabricaentradamateriaprima")});
        // A starts with 100 units at 1.50 and B with 500 at 0.10, while MESA starts with no cost
        // and no stock.
        produto("A", "MADEIRA PINUS", "1.50", "100", "2 - Mat Prima");
        produto("B", "PARAFUSO 3MM", "0.10", "500", "2 - Mat Prima");
        produto("MESA", "MESA DE PINUS", "0", "0", "0 - Produto");
        responder = std::make_unique<testkit::Responder>();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a failed ASSERT, so this cleaning also follows a
        // test that stopped halfway.
        responder.reset();
        c.exec(QStringLiteral("drop trigger if exists falhar_fabrica"));
        relogio::fixarAgora(QDateTime());
    }

    // Repeats the values of SetUp instead of reading the globals, so a test that changes a glb_
    // variable does not change the session. The station is the one value a caller can vary.
    static Sessao sessao(const QString& estacao = QStringLiteral("10.0.0.1"))
    {
        Sessao s;
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        s.estacao = estacao;
        s.tabelaProdutos = QStringLiteral("produtos");
        s.data = QDate(2026, 12, 14);
        s.matriz = true;
        return s;
    }

    // Stores the hash of the password, while dialogs are answered with the plain text.
    void operador(const QString& nome, const QString& senha, const QStringList& direitos)
    {
        c.exec(QStringLiteral("insert into senhas (operador, senha, filialacesso, grupo) values (:o, :s, 'Todas', 'Todos')"),
               {{QStringLiteral("o"), nome}, {QStringLiteral("s"), acesso::hashSenha(senha)}});
        // A column name cannot be bound as a parameter, so it is put into the SQL text; a right
        // that is not a column of senhas makes the statement invalid.
        for (const QString& d : direitos)
            c.exec(QStringLiteral("update senhas set `%1` = 'S' where operador = :o").arg(d), {{QStringLiteral("o"), nome}});
    }

    // The branch decides both the table written to and the codigofilial of the row. The texts are
    // read as Latin-1, so keep them plain ASCII.
    void produto(const char* codigo, const char* descricao, const char* custo, const char* estoque, const char* tipo,
                 const char* filial = "00001")
    {
        const QString f = QString::fromLatin1(filial);
        c.exec(QStringLiteral("insert into ") + tabelaProdutosDaFilial(f) +
                   QStringLiteral(" (codigo, codigofilial, descricao, custo, quantidade, unidade, tipo, grupo) "
                                  "values (:c, :f, :d, :cu, :q, 'UN', :t, 'MOVEIS')"),
               {{QStringLiteral("c"), QString::fromLatin1(codigo)},
                {QStringLiteral("f"), f},
                {QStringLiteral("d"), QString::fromLatin1(descricao)},
                {QStringLiteral("cu"), QString::fromLatin1(custo)},
                {QStringLiteral("q"), QString::fromLatin1(estoque)},
                {QStringLiteral("t"), QString::fromLatin1(tipo)}});
    }

    QString valor(const QString& sql, const Params& p = {}) { return c.scalar(sql, p).toString(); }
    QStringList linhas(const QString& sql, const Params& p = {}) { return testkit::linhas(c, sql, p); }

    // Makes the next statement of the kind given fail (a trigger that signals), to check that nothing
    // of a posting is left half-done.
    void falharEm(const QString& tabela, const QString& evento)
    {
        // The caller's evento holds time and action, such as "before insert". The trigger fires
        // per row, so a statement that touches no row still succeeds. Its name is fixed: call
        // semFalha before planting a second one.
        c.exec(QStringLiteral("create trigger falhar_fabrica ") + evento + QStringLiteral(" on ") + tabela +
               QStringLiteral(" for each row signal sqlstate '45000' set message_text = 'falha simulada'"));
    }
    void semFalha() { c.exec(QStringLiteral("drop trigger if exists falhar_fabrica")); }

    // The release dialog answered by the supervisor through its keys.
    static int liberar(QDialog& d)
    {
        // Name and password must match the GERENTE row written by SetUp.
        return accesstest::liberarPorTeclas(d, QStringLiteral("GERENTE"), QStringLiteral("ger"));
    }

    std::unique_ptr<testkit::Responder> responder;
};

} // namespace fabricateste
