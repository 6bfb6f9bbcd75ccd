// The daily closing: blocked by open registers; archives, expires, purges, updates customers and
// clears work tables; marks the day closed last; a failure leaves nothing half-done.

#include "cash/FechamentoDiario.h"
#include "cash/tests/CashFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "cash/tests/FechamentoApoio.h"
#include "platform/testkit/ProxyMariaDB.h"

using namespace cash;

namespace {

// Fixture for tests that seed rows, run the closing through fecharDia and then read the tables
// back over the testkit::db() connection. Googletest builds a new object for each test, so SetUp
// puts the same open day and settings in place every time and a test adds just the rows it is
// about.
class FechamentoDiarioTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // Many checks count a whole table with no filter, so rows left by an earlier test would
        // change their results. venda, movimento and auditoria are counted that way too but are
        // not in this list, so they must already be empty at this point.
        testkit::clearTables({"vendaarquivo", "crmovclientes", "crmovclientespagas", "clientes", "situacaocli",
                              "devolucao", "contdevolucao", "vendaprevenda", "contprevendas", "caixaprevenda", "vendas",
                              "caixas", "restricoes", "produtos", "configfinanc"});
        auto& db = testkit::db();
        // The single open day of branch 00001. A blank finalizado means not closed; the tests look
        // for 'X' after the closing.
        db.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado) values (:d, '00001', ' ')"),
                {{QStringLiteral("d"), hoje}});
        // Two levels of lateness: from 10 days a customer becomes ATRASO, from 30 days BLOQUEADO.
        // The tests put due dates exactly on these limits, so changing a number here means
        // changing their dates as well.
        db.exec(QStringLiteral("insert into configfinanc (codigofilial, diasparamudarsituacao, situacaoautomatica,"
                               " diasparamudarsituacaoinferior, situacaoautomaticainferior, abaterestoqueprevenda)"
                               " values ('00001', 30, 'BLOQUEADO', 10, 'ATRASO', 'S')"));
        // The names must match the two in configfinanc. Their restritiva flags differ so that a
        // test can see the flag reach the customer along with the situation.
        db.exec(QStringLiteral(
            "insert into situacaocli (descricao, restritiva) values ('ATRASO', 'N'), ('BLOQUEADO', 'S')"));
    }

    // Returns a fresh set of options by value, so a test can alter its own copy. The totals are
    // picked to give distinct results in movimento: balance 100 - 30 - 1 = 69, cheques 5 + 7 = 12,
    // card 9.
    OpcoesFechamentoDiario opcoes()
    {
        OpcoesFechamentoDiario o;
        o.filial = QStringLiteral("00001");
        o.operador = QStringLiteral("ANA");
        o.ip = QStringLiteral("10.0.0.1");
        o.dataencerr = hoje;
        o.totais.creditos = cashtest::moeda("100");
        o.totais.Debitos = cashtest::moeda("30");
        o.totais.diferenca = cashtest::moeda("-1");
        o.totais.Cheque = cashtest::moeda("5");
        o.totais.Chequepre = cashtest::moeda("7");
        o.totais.cartao = cashtest::moeda("9");
        return o;
    }

    // Goes through toLongLong, so it suits counts and whole numbers only; text columns are
    // compared through scalar and toString instead.
    qint64 contar(const QString& sql) { return testkit::db().scalar(sql).toLongLong(); }

    // Read once per test object, so the seeded dates and dataencerr agree even if midnight passes
    // while a test is running.
    const QDate hoje = QDate::currentDate();
};

TEST_F(FechamentoDiarioTest, RegistroAbertoImpedeOFechamento)
{
    cashtest::inserir({.tipopagamento = QStringLiteral("DH"),
                       .dpfinanceiro = QStringLiteral("Venda"),
                       .valor = QStringLiteral("10")});
    // Confirms that the seeded sale really counts as one open register; without this the refusal
    // below could have some other cause.
    ASSERT_EQ(caixasAbertos(testkit::db(), QStringLiteral("00001")).size(), 1u);
    // An open register is reported as a result value, not as an exception, and the day stays
    // unmarked.
    EXPECT_EQ(fecharDia(testkit::db(), opcoes()), ResultadoFechamentoDiario::CaixasAbertos);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 0);
}

// One run checks all the effects together. Most seeded groups pair a row the closing must change
// with one it must leave alone, so a condition that is too wide fails as surely as one that is too
// narrow.
TEST_F(FechamentoDiarioTest, FechaODiaComTodosOsEfeitos)
{
    auto& db = testkit::db();
    // Document 1 belongs to the branch being closed and is archived; document 2 is of branch 00002
    // and must stay in venda.
    db.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total) values"
                           " (1, '00001', 'ANA', '7', 10), (2, '00002', 'ANA', '7', 20)"));
    // Both rows are flagged as settled. Code 1 owes nothing and was paid at 00001, so it moves to
    // the paid table although its own branch is 00002. Code 2 still owes 5, so it stays, loses the
    // flag and counts as 10 days late.
    db.exec(QStringLiteral(
                "insert into crmovclientes (codigofilial, filialpagamento, codigo, valoratual, vencimento, quitado)"
                " values ('00002', '00001', 1, 0, :v, 'S'), ('00001', '00002', 2, 5, :v, 'S')"),
            {{QStringLiteral("v"), hoje.addDays(-10)}});
    // Code 3 is exactly 30 days late, the upper limit; code 4 falls due today and is not late yet.
    db.exec(QStringLiteral("insert into crmovclientes (codigofilial, codigo, valoratual, vencimento) values"
                           " ('00001', 3, 8, :v30), ('00001', 4, 8, :vh)"),
            {{QStringLiteral("v30"), hoje.addDays(-30)}, {QStringLiteral("vh"), hoje}});
    db.exec(QStringLiteral("insert into clientes (codigo, codigofilial, nome, situacao, restritiva) values"
                           " (1, '00001', 'A', 'Normal', 'N'), (2, '00001', 'B', 'Normal', 'N'),"
                           " (3, '00001', 'C', 'Normal', 'N'), (4, '00001', 'D', 'Normal', 'N')"));
    // P1's promotion ends today, so the closing takes it off; P2's runs until tomorrow and stays.
    // P1 also starts with a negative pre-sale quantity, which must come back to zero.
    db.exec(QStringLiteral("insert into produtos (codigofilial, codigo, descricao, situacao, validadepromoc,"
                           " descontopromocao, qtdprevenda) values"
                           " ('00001', 'P1', 'a', 'Promoção', :h, 5, -2), ('00001', 'P2', 'b', 'Promoção', :a, 5, 10)"),
            {{QStringLiteral("h"), hoje}, {QStringLiteral("a"), hoje.addDays(1)}});
    // Only the 31-day-old pre-sale is purged, and its 3 units leave P2's qtdprevenda: 10 - 3 = 7.
    // The 4 units entered today stay reserved.
    db.exec(QStringLiteral("insert into vendaprevenda (id, codigofilial, codigo, quantidade, data) values"
                           " ('10.0.0.1', '00001', 'P2', 3, :v), ('10.0.0.1', '00001', 'P2', 4, :h)"),
            {{QStringLiteral("v"), hoje.addDays(-31)}, {QStringLiteral("h"), hoje}});
    db.exec(
        QStringLiteral("insert into contdevolucao (codigofilial, finalizada) values ('00001', 'N'), ('00001', 'S')"));
    // Work rows: left by a workstation without a till before the day (gone), of another branch, and
    // of a pre-sale being entered today (both kept).
    db.exec(QStringLiteral("insert into vendas (codigofilial, data, id) values ('00001', :o, 'A'), ('00002', :o, 'B'),"
                           " ('00001', :h, 'C')"),
            {{QStringLiteral("o"), hoje.addDays(-1)}, {QStringLiteral("h"), hoje}});

    ASSERT_EQ(fecharDia(db, opcoes()), ResultadoFechamentoDiario::Fechado);

    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo where documento = 1 and total = 10")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientespagas where codigo = 1")), 1);
    // Together with the count above, this shows that the settled row was moved and not merely
    // copied.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from crmovclientes where codigo = 1")), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select quitado from crmovclientes where codigo = 2")).toString(), "N");
    // Ten days late against a limit of 10, so the limit itself is included.
    EXPECT_EQ(db.scalar(QStringLiteral("select situacao from clientes where codigo = 2")).toString(), "ATRASO");
    // Thirty days late passes both limits, and the upper one must win over ATRASO.
    EXPECT_EQ(db.scalar(QStringLiteral("select situacao from clientes where codigo = 3")).toString(), "BLOQUEADO");
    EXPECT_EQ(db.scalar(QStringLiteral("select restritiva from clientes where codigo = 3")).toString(), "S");
    EXPECT_EQ(db.scalar(QStringLiteral("select situacao from clientes where codigo = 4")).toString(), "Normal");
    EXPECT_EQ(db.scalar(QStringLiteral("select situacao from produtos where codigo = 'P1'")).toString(), "Normal");
    EXPECT_EQ(db.scalar(QStringLiteral("select situacao from produtos where codigo = 'P2'")).toString(), "Promoção");
    EXPECT_EQ(contar(QStringLiteral("select cast(qtdprevenda as signed) from produtos where codigo = 'P1'")), 0);
    EXPECT_EQ(contar(QStringLiteral("select cast(qtdprevenda as signed) from produtos where codigo = 'P2'")), 7);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaprevenda")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from contdevolucao")), 1);
    // Ordering inside group_concat makes the text stable, so one comparison shows which rows
    // survived and not just how many.
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(id order by id) from vendas")).toString(), "B,C");
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'Fechamento diário dos caixas'")), 1);
    const DataSet m = db.select(QStringLiteral("select * from movimento"));
    EXPECT_EQ(m.field(QStringLiteral("finalizado")).asString(), "X");
    // Credits less debits plus the signed difference: 100 - 30 + (-1) = 69. A shortage is negative
    // and lowers the balance.
    EXPECT_EQ(m.field(QStringLiteral("saldocaixa")).asCurrency(), cashtest::moeda("69"));
    // Cheques and post-dated cheques are stored as one sum, 5 + 7.
    EXPECT_EQ(m.field(QStringLiteral("creditoch")).asCurrency(), cashtest::moeda("12"));
    EXPECT_EQ(m.field(QStringLiteral("creditoca")).asCurrency(), cashtest::moeda("9"));
    // The only day of the branch is now closed, so there is no open day to return.
    EXPECT_FALSE(diaAberto(db, QStringLiteral("00001")).has_value());
}

// The closing refused at its COMMIT, as a cluster refuses a transaction that lost certification against
// another node's write (1213, nothing kept): it runs again whole and closes the day once, its items
// archived once, one audit row; the operator is told nothing.
TEST_F(FechamentoDiarioTest, RecusadoNoCommitRodaDeNovoInteiro)
{
    auto& db = testkit::db();
    db.exec(QStringLiteral("insert into venda (documento, codigofilial, operador, codigo, total) values"
                           " (1, '00001', 'ANA', '7', 10), (2, '00001', 'ANA', '8', 20)"));
    // The closing runs on this station's own connection, while the seeding and the counts use db,
    // so the checks see what was really committed.
    cashtest::EstacaoRecusadaNoCommit estacao;
    ASSERT_EQ(fecharDia(estacao.conexao, opcoes()), ResultadoFechamentoDiario::Fechado);

    // Proves that the refusal took place; a closing accepted at the first attempt would satisfy
    // all the other checks too.
    EXPECT_EQ(estacao.proxy.commitsRecusados(), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 0);
    // Two items give two archived rows; work kept from the refused attempt as well would give
    // four.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'Fechamento diário dos caixas'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 1);
}

TEST_F(FechamentoDiarioTest, SemDiasConfiguradosNenhumClienteMuda)
{
    auto& db = testkit::db();
    // Only the upper limit is set to zero; the lower one stays at 10. The debt is 40 days late,
    // past both, yet the customer stays Normal, so a zero here switches off the lower level too.
    db.exec(QStringLiteral("update configfinanc set diasparamudarsituacao = 0"));
    db.exec(QStringLiteral(
                "insert into crmovclientes (codigofilial, codigo, valoratual, vencimento) values ('00001', 3, 8, :v)"),
            {{QStringLiteral("v"), hoje.addDays(-40)}});
    db.exec(QStringLiteral(
        "insert into clientes (codigo, codigofilial, situacao, restritiva) values (3, '00001', 'Normal', 'N')"));
    ASSERT_EQ(fecharDia(db, opcoes()), ResultadoFechamentoDiario::Fechado);
    EXPECT_EQ(db.scalar(QStringLiteral("select situacao from clientes")).toString(), "Normal");
}

// The pre-sale is 40 days old, older than the one purged in the full test, so only the paf option
// can be what keeps it.
TEST_F(FechamentoDiarioTest, ModoPafNaoApagaPreVendas)
{
    auto& db = testkit::db();
    db.exec(QStringLiteral("insert into vendaprevenda (id, codigofilial, codigo, quantidade, data) values"
                           " ('10.0.0.1', '00001', 'P2', 3, :v)"),
            {{QStringLiteral("v"), hoje.addDays(-40)}});
    auto o = opcoes();
    o.paf = true;
    ASSERT_EQ(fecharDia(db, o), ResultadoFechamentoDiario::Fechado);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaprevenda")), 1);
}

TEST_F(FechamentoDiarioTest, FalhaNoMeioNaoDeixaNadaPelaMetade)
{
    auto& db = testkit::db();
    db.exec(QStringLiteral("insert into venda (documento, codigofilial, operador) values (1, '00001', 'ANA')"));
    db.exec(QStringLiteral("insert into vendas (codigofilial) values ('00001')"));
    // Makes the update that marks the day fail. As that is the last step, the archiving and
    // clearing have already run and there is real work to undo.
    db.exec(QStringLiteral("create or replace trigger falha_movimento before update on movimento for each row"
                           " signal sqlstate '45000' set message_text = 'falha simulada'"));
    // An EXPECT and not an ASSERT, because the test must go on to drop the trigger; left in place,
    // it would make every later closing fail.
    EXPECT_THROW(fecharDia(db, opcoes()), DbError);
    // In MariaDB a DDL statement commits any open transaction. Had fecharDia left its own open on
    // this connection, the drop would make the partial work permanent and the counts below would
    // show it.
    db.exec(QStringLiteral("drop trigger if exists falha_movimento"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendas")), 1);
    // The audit row is undone with the rest, so a failed closing leaves no record of having
    // happened.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria")), 0);
    // Run again after the failure: it closes.
    ASSERT_EQ(fecharDia(db, opcoes()), ResultadoFechamentoDiario::Fechado);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 1);
}

// Calls the stored procedure directly, with no transaction opened around it by fecharDia.
TEST_F(FechamentoDiarioTest, ProcedimentoSozinhoAbreEFechaSuaTransacao)
{
    auto& db = testkit::db();
    db.exec(QStringLiteral("insert into venda (documento, codigofilial) values (1, '00001')"));
    db.exec(QStringLiteral("call FechamentoDiario('00001')"));
    // Reads the session's state on the same connection. The count below would also see uncommitted
    // rows, so this check shows that the transaction ended, and the count shows that it was not
    // rolled back.
    EXPECT_EQ(db.scalar(QStringLiteral("select @@in_transaction")).toInt(), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from vendaarquivo")), 1);
}

} // namespace

namespace {

// Passes fixed dates and times, so the result does not depend on when the test runs. With equal
// dates the warning holds up to 17:29:59 and stops at 17:30:00 exactly; with the first date a day
// before the second there is none, even at 9:00.
TEST_F(FechamentoDiarioTest, AvisoDeHorario)
{
    const QDate d = QDate(2026, 5, 4);
    EXPECT_TRUE(avisarHorario(d, d, QTime(17, 29, 59)));
    EXPECT_FALSE(avisarHorario(d, d, QTime(17, 30, 0)));
    EXPECT_FALSE(avisarHorario(d.addDays(-1), d, QTime(9, 0, 0)));
}

TEST_F(FechamentoDiarioTest, TotaisDoDiaSomamOsResumosFechados)
{
    auto& db = testkit::db();
    // Two closed summaries of the branch to add up, plus one of branch 00002 whose 99s would
    // visibly spoil the totals if it were included.
    db.exec(
        QStringLiteral("insert into caixassoma (operador, codigofilial, data, horaabertura, saldo, dinheiro, cheque,"
                       " chequepre, cartao, sangria, diferenca, recebimento, recebimentobl) values"
                       " ('ANA', '00001', :d, '08:00:00', 50, 30, 5, 7, 9, 10, -1, 20, 4),"
                       " ('BIA', '00001', :d, '09:00:00', 20, 10, 0, 0, 0, 0, 0, 0, 0),"
                       " ('CAIO', '00002', :d, '09:00:00', 99, 99, 0, 0, 0, 0, 0, 0, 0)"),
        {{QStringLiteral("d"), hoje}});
    const TotaisPeriodo t = totaisDoDia(db, QStringLiteral("00001"), hoje);
    // float 70 + cash 40 + cheques 12 + card 9 + receipts 20 - slip 4
    EXPECT_EQ(t.creditos, cashtest::moeda("147"));
    // The cash withdrawals (sangria), here only ANA's 10.
    EXPECT_EQ(t.Debitos, cashtest::moeda("10"));
    // The same rule as in the closing: 147 - 10 + (-1) = 136.
    EXPECT_EQ(t.saldoCaixa, cashtest::moeda("136"));
    EXPECT_TRUE(t.caixasencerrados);
}

} // namespace
