// The account statement's balances and the deletion of a posting by its batch key; the batch lists and
// the reversal of a pass-on batch, once.

#include "banking/Depositos.h"
#include "banking/Contas.h"
#include "banking/Extrato.h"
#include "banking/Lotes.h"
#include "banking/tests/Apoio.h"

namespace {

namespace extrato = banking::extrato;
namespace lotes = banking::lotes;

// Runs the statement and batch functions against a real database and checks them by reading the
// tables back as text. The tests write rows with SQL, tying those of one operation together by a
// shared interpolador, then call the function with the session s and compare. Set-up gives each
// test emptied tables, a session of operator ANA at branch 00001 and the day in hoje. A failure is
// provoked by a trigger of one fixed name, which set-up and tear-down both remove.
class ExtratoLotesTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        // The tests also read cheques and movcontasbanco without a filter, so those two must be
        // empty by this point as well.
        testkit::clearTables({"dbcheques", "dbcartoes", "pendencias", "movdespesas", "movreceitas", "contaspagar",
                              "clientes", "interpoladores"});
        // The day comes from the server because the rows are dated with its current_date. A client
        // clock on another day would turn expected deletions into OutroDia refusals.
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        // The same text as the ip column of the marked cheques that the deposit tests insert.
        s.estacao = QStringLiteral("10.0.0.1");
        s.grupo = QStringLiteral("01");
        s.data = hoje;
        // A trigger outlives the connection that made it, so an interrupted run could leave one
        // behind to break this test's writes.
        c.exec(QStringLiteral("drop trigger if exists falha_extrato"));
    }
    // A throw in the test body skips the drop written there, so the trigger is removed here too;
    // "if exists" covers the usual case where it is already gone.
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists falha_extrato")); }
    // Takes timing, event and table, e.g. "before update on cheques". The trigger fires per row,
    // so the table must hold a row the tested operation touches, or nothing fails. The name is
    // fixed: drop one trigger before creating the next.
    void falharEm(const char* quando)
    {
        c.exec(QStringLiteral("create trigger falha_extrato ") + QString::fromLatin1(quando) +
               QStringLiteral(" for each row signal sqlstate '45000' set message_text = 'falha de teste'"));
    }
    // Everything a deletion or a reversal may change, as text.
    QStringList tudo()
    {
        // Taken before and after a failed operation, the two lists must be equal. The order by
        // clauses keep row order from causing a difference; contaspagar goes without one because
        // the test that calls this puts a single row in it.
        QStringList r;
        for (const char* sql : {"select id, depositado, repassado, semfundo, interpolador from cheques order by id",
                                "select inc, valorcredito, interpolador from movcontasbanco order by inc",
                                "select valor, interpolador, estornado from dbcheques order by inc",
                                "select valor, interpolador from movdespesas order by id_inc",
                                "select quitado, usuario from contaspagar", "select count(*) from movreceitas"})
            r += rows(QString::fromLatin1(sql));
        return r;
    }
    // The kind of movement follows from the credit alone: "500" and "0" give 'credito', "0" and
    // "900" give 'debito'. The bank column is not set here; the test that needs it updates it
    // afterwards.
    void mov(const QDate& d, const char* cred, const char* deb, const char* hist = "", const char* k = "",
             const char* conta = "100")
    {
        c.exec(
            QStringLiteral("insert into movcontasbanco (conta, movimento, valorcredito, valordebito, data, historico,"
                           " interpolador) values (:c, if(:cr > 0, 'credito', 'debito'), :cr, :db, :d, :h, :k)"),
            {{QStringLiteral("c"), QString::fromLatin1(conta)},
             {QStringLiteral("cr"), QString::fromLatin1(cred)},
             {QStringLiteral("db"), QString::fromLatin1(deb)},
             {QStringLiteral("d"), d},
             {QStringLiteral("h"), QString::fromLatin1(hist)},
             {QStringLiteral("k"), QString::fromLatin1(k)}});
    }
    // One string per row with the columns joined by a space, so an empty column shows up as an
    // extra space in the expected text.
    QStringList rows(const QString& sql) { return testkit::linhas(c, sql); }
    Sessao s;
    QDate hoje;
};

TEST_F(ExtratoLotesTest, BalancesCountMovementsBeforeInsideAndAfterThePeriod)
{
    const QDate i(2026, 3, 1), f(2026, 3, 31);
    mov(QDate(2026, 2, 10), "500", "0");               // before: previous and final
    mov(QDate(2026, 3, 5), "100", "0");                // inside
    mov(QDate(2026, 3, 31), "0", "900");               // inside, on the last day
    mov(QDate(2026, 4, 1), "1000", "0");               // after: nowhere
    mov(QDate(2026, 3, 6), "999", "0", "", "", "200"); // another account
    // Previous is the 500 of February; final is 500 + 100 - 900 = -300; the real balance adds the
    // 1000 passed in, giving 700. The 1000 of April and the 999 of account 200 enter no figure.
    const extrato::Extrato e = extrato::calcular(c, QStringLiteral("100"), i, f, Currency::fromUnits(1000));
    EXPECT_EQ(e.saldoAnterior.toString(), QStringLiteral("500.00"));
    EXPECT_EQ(e.creditos.toString(), QStringLiteral("100.00"));
    EXPECT_EQ(e.debitos.toString(), QStringLiteral("900.00"));
    EXPECT_EQ(e.saldoFinal.toString(), QStringLiteral("-300.00"));
    EXPECT_EQ(e.saldoReal.toString(), QStringLiteral("700.00"));
    EXPECT_EQ(e.movimentos.recordCount(), 2);
    // Another 100 inside the period takes the final balance from -300 to -200, and so the real one
    // to 800.
    mov(QDate(2026, 3, 7), "100", "0");
    EXPECT_EQ(extrato::calcular(c, QStringLiteral("100"), i, f, Currency::fromUnits(1000)).saldoReal.toString(),
              QStringLiteral("800.00"));
    // With no movement in the period, the sums must come out as zero rather than null, and the
    // previous balance carries over as the final one.
    const extrato::Extrato vazio =
        extrato::calcular(c, QStringLiteral("100"), QDate(2025, 1, 1), QDate(2025, 1, 2), {});
    EXPECT_TRUE(vazio.creditos.isZero());
    EXPECT_EQ(vazio.saldoAnterior, vazio.saldoFinal);
    // A period typed backwards: nothing listed, the final balance still every movement up to its end.
    const extrato::Extrato invertido = extrato::calcular(c, QStringLiteral("100"), f, i, {});
    EXPECT_EQ(invertido.movimentos.recordCount(), 0);
    // Previous counts what lies before 31 March: 500 + 100 + 100 = 700, without the 900 debited on
    // that day. Final counts up to 1 March, only the 500. It therefore cannot be worked out as
    // previous plus credits minus debits.
    EXPECT_EQ(invertido.saldoAnterior.toString(), QStringLiteral("700.00"));
    EXPECT_EQ(invertido.saldoFinal.toString(), QStringLiteral("500.00"));
}

// One number at two banks is two accounts: each statement and balance holds its own bank's movements
// and those that name the number only (written before the bank was kept, or by a road that names none).
TEST_F(ExtratoLotesTest, TheStatementOfAnAccountIsOfItsBankAndNumber)
{
    const QDate i(2026, 3, 1), f(2026, 3, 31);
    mov(QDate(2026, 3, 5), "40", "0");
    mov(QDate(2026, 3, 6), "25", "0");
    mov(QDate(2026, 3, 7), "10", "0");
    // The amounts serve to pick the rows: 40 goes to bank 1, 25 to bank 104, and 10 gets 0, which
    // stands for no bank named.
    c.exec(QStringLiteral("update movcontasbanco set codigobanco = case valorcredito when 40 then 1 when 25 then 104"
                          " else 0 end"));
    // Bank 1 gets 40 + 10 = 50 and bank 104 gets 25 + 10 = 35: the row without a bank counts in
    // both statements.
    EXPECT_EQ(extrato::calcular(c, QStringLiteral("100"), i, f, {}, 1).creditos.toString(), QStringLiteral("50.00"));
    EXPECT_EQ(extrato::calcular(c, QStringLiteral("100"), i, f, {}, 104).creditos.toString(), QStringLiteral("35.00"));
    EXPECT_EQ(extrato::calcular(c, QStringLiteral("100"), i, f, {}, 104).movimentos.recordCount(), 2);
    EXPECT_EQ(banking::saldo(c, QStringLiteral("100"), 1).toString(), QStringLiteral("50.00"));
    // Without a bank argument the balance takes every row of the number: 40 + 25 + 10 = 75.
    EXPECT_EQ(banking::saldo(c, QStringLiteral("100")).toString(), QStringLiteral("75.00"));
}

TEST_F(ExtratoLotesTest, DeletingADepositCreditOpensItsChequesAndRemovesItsBatch)
{
    c.exec(QStringLiteral("insert into cheques (id, codigofilial, valor, valorcheque, marcado, ip) values"
                          " (1, '00001', 80, 80, 'X', '10.0.0.1'), (2, '00001', 20, 20, 'X', '10.0.0.1')"));
    const auto r = banking::depositos::depositarCheques(c, s, {QStringLiteral("100"), {}, false, {}});
    // These rows borrow the deposit's key so that the deletion has something to find in each
    // table. The 'OUTRA' row must survive, which shows that the key decides what goes.
    c.exec(QStringLiteral("insert into movdespesas (valor, interpolador) values (1, :k), (2, 'OUTRA')"),
           {{QStringLiteral("k"), r.interpolador}});
    c.exec(QStringLiteral("insert into movreceitas (valor, interpolador) values (1, :k)"),
           {{QStringLiteral("k"), r.interpolador}});
    // A paid bill with the batch's key is not deleted but opened again: quitado goes back to 'N'
    // and usuario takes the session's operator.
    c.exec(QStringLiteral("insert into contaspagar (documento, quitado, interpolador) values ('A', 'S', :k)"),
           {{QStringLiteral("k"), r.interpolador}});
    mov(hoje, "5", "0"); // a manual entry without a key
    // The manual entry has an empty key, so this finds the deposit's credit alone.
    const qint64 inc = c.scalar(QStringLiteral("select inc from movcontasbanco where interpolador <> ''")).toLongLong();
    EXPECT_EQ(extrato::excluir(c, s, inc), extrato::Recusa::Nenhuma);
    EXPECT_EQ(rows(QStringLiteral("select depositado, repassado, semfundo from cheques")),
              QStringList({"N N N", "N N N"}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from dbcheques")), QStringList({"0"}));
    EXPECT_EQ(rows(QStringLiteral("select interpolador from movdespesas")), QStringList({"OUTRA"}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from movreceitas")), QStringList({"0"}));
    EXPECT_EQ(rows(QStringLiteral("select quitado, usuario from contaspagar")), QStringList({"N ANA"}));
    EXPECT_EQ(rows(QStringLiteral("select valorcredito from movcontasbanco")), QStringList({"5.0000"}));
}

TEST_F(ExtratoLotesTest, DeletionRefusals)
{
    mov(hoje.addDays(-1), "5", "0");
    // Dated today and keyed, so neither of those can cause the refusal. No contaspagar row carries
    // K1 either: ContaPaga is answered without one.
    mov(hoje, "0", "7", "CP: Pagamento", "K1");
    mov(hoje, "9", "0"); // no key: alone
    // Shares the empty key of the manual entry. Deleting that entry must not treat an empty key as
    // a batch, or unrelated rows like this one would go with it.
    c.exec(QStringLiteral("insert into pendencias (descricao, interpolador) values ('x', '')"));
    const extrato::Extrato e = extrato::calcular(c, QStringLiteral("100"), hoje.addDays(-1), hoje, {});
    // verificar judges a row of an already loaded list against a given day, while excluir, further
    // down, gets only the inc and reaches the same refusal itself. An empty list gives
    // SemMovimento.
    EXPECT_EQ(extrato::verificar(e.movimentos, 0, hoje), extrato::Recusa::OutroDia);
    EXPECT_EQ(extrato::verificar(DataSet(), 0, hoje), extrato::Recusa::SemMovimento);
    EXPECT_EQ(extrato::mensagem(extrato::Recusa::OutroDia),
              QStringLiteral("Não é possível excluir com data diferente do dia !"));
    // The row numbers rely on the statement listing yesterday's movement first and today's two in
    // the order they were entered.
    const qint64 ontem = e.movimentos.field(0, QStringLiteral("inc")).asInteger();
    const qint64 cp = e.movimentos.field(1, QStringLiteral("inc")).asInteger();
    const qint64 manual = e.movimentos.field(2, QStringLiteral("inc")).asInteger();
    EXPECT_EQ(extrato::excluir(c, s, ontem), extrato::Recusa::OutroDia);
    EXPECT_EQ(extrato::excluir(c, s, cp), extrato::Recusa::ContaPaga);
    EXPECT_EQ(extrato::excluir(c, s, manual), extrato::Recusa::Nenhuma);
    EXPECT_EQ(rows(QStringLiteral("select valorcredito, valordebito from movcontasbanco order by inc")),
              QStringList({"5.0000 0.0000", "0.0000 7.0000"}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pendencias")), QStringList({"1"}));
}

TEST_F(ExtratoLotesTest, DeletingAReturnedChequesDebitPutsItBackToItsDeposit)
{
    // The cheque carries the key of its return, with the deposit's key kept in interpoladorant.
    // Deleting the debit moves that older key back and restores 'S' for deposited, unlike deleting
    // a deposit, which leaves the cheque open.
    c.exec(QStringLiteral("insert into cheques (id, codigofilial, valor, depositado, semfundo, interpolador,"
                          " interpoladorant) values (1, '00001', 80, 'N', 'S', 'DEV00001', 'DEP00001')"));
    mov(hoje, "0", "80", "Cheque devolvido nr 1", "DEV00001");
    const qint64 inc = c.scalar(QStringLiteral("select inc from movcontasbanco")).toLongLong();
    EXPECT_EQ(extrato::excluir(c, s, inc), extrato::Recusa::Nenhuma);
    EXPECT_EQ(rows(QStringLiteral("select depositado, semfundo, interpolador from cheques")),
              QStringList({"S N DEP00001"}));
}

TEST_F(ExtratoLotesTest, APassOnBatchIsReversedOnceByMinusItsOwnValue)
{
    c.exec(QStringLiteral("insert into dbcheques (codigofilial, valor, data, operador, interpolador, historico,"
                          " despesas) values ('00001', 150, current_date, 'ANA', 'REP00001', 'Repassados', 3)"));
    // Two recipients share one batch of 150, so a list filtered by recipient can show a part of
    // it.
    c.exec(QStringLiteral("insert into cheques (id, codigofilial, valor, repassado, destinatario, interpolador) values"
                          " (1, '00001', 100, 'S', 'JOSE', 'REP00001'), (2, '00001', 50, 'S', 'MARIA', 'REP00001')"));
    c.exec(QStringLiteral("insert into movdespesas (valor, interpolador) values (3, 'REP00001')"));
    // "JO" matches JOSE and not MARIA, so the batch is listed with a total of 100 instead of 150.
    lotes::Filtro f{lotes::Tipo::ChequesRepassados, hoje, hoje, QStringLiteral("00001"), true, QStringLiteral("JO")};
    DataSet l = lotes::listar(c, f);
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.field(0, QStringLiteral("total")).asCurrency().toString(), QStringLiteral("100.00"));
    EXPECT_EQ(lotes::analisar(c, s, lotes::Tipo::ChequesRepassados, l, 0).estorno, lotes::Estorno::Confirmar);
    // A copy, so that the reversal below still runs as ANA, the batch's own operator.
    Sessao outro = s;
    outro.operador = QStringLiteral("BIA");
    EXPECT_EQ(lotes::analisar(c, outro, lotes::Tipo::ChequesRepassados, l, 0).estorno, lotes::Estorno::OutroOperador);

    // Here Confirmar means the reversal was carried out; a refusal returns its reason instead.
    EXPECT_EQ(lotes::estornar(c, s, QStringLiteral("REP00001")), lotes::Estorno::Confirmar);
    const QString h = hoje.toString(Qt::ISODate);
    // The counter-row takes the whole batch value, -150, whatever the filtered list showed. It
    // names the reversed batch in estornado and leaves its own interpolador and historico empty,
    // hence the three spaces after ANA. The original row stays unchanged.
    EXPECT_EQ(
        rows(QStringLiteral("select codigofilial, valor, data, operador, interpolador, historico, estornado from"
                            " dbcheques order by inc")),
        QStringList({"00001 150.00 " + h + " ANA REP00001 Repassados ", "00001 -150.00 " + h + " ANA   REP00001"}));
    EXPECT_EQ(rows(QStringLiteral("select repassado, depositado from cheques")), QStringList({"N N", "N N"}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from movdespesas")), QStringList({"0"}));
    // Listed still, known as reversed; a second reversal is refused.
    f.porDestinatario = false;
    // The counter-row neither appears as a batch of its own nor lowers the total, which stays 150
    // rather than 0.
    l = lotes::listar(c, f);
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.field(0, QStringLiteral("total")).asCurrency().toString(), QStringLiteral("150.00"));
    EXPECT_EQ(lotes::analisar(c, s, lotes::Tipo::ChequesRepassados, l, 0).estorno, lotes::Estorno::JaEstornado);
    // estornar checks for an earlier reversal itself, without relying on analisar, and adds no
    // third row.
    EXPECT_EQ(lotes::estornar(c, s, QStringLiteral("REP00001")), lotes::Estorno::JaEstornado);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from dbcheques")), QStringList({"2"}));
}

TEST_F(ExtratoLotesTest, ADepositBatchIsReversedOnTheStatementAndACardBatchWithoutAccountSaysWhy)
{
    // Gives the deposit's contabancaria '100' an account to be matched with, from which id_conta
    // is filled. The card batch below names no account.
    c.exec(QStringLiteral("insert into contasbanco (conta, grupo, banco) values ('100', '01', 'BANCO')"));
    c.exec(QStringLiteral("insert into dbcheques (codigofilial, valor, data, operador, interpolador, contabancaria,"
                          " historico) values ('00001', 10, current_date, 'ANA', 'K1', '100', 'Depositados')"));
    c.exec(QStringLiteral("insert into dbcartoes (codigofilial, valor, data, operador, interpolador, tipopagamento)"
                          " values ('00001', 10, current_date, 'ANA', 'K2', 'DV')"));
    const DataSet d =
        lotes::listar(c, {lotes::Tipo::ChequesDepositados, hoje, hoje, QStringLiteral("00001"), false, {}});
    const auto a = lotes::analisar(c, s, lotes::Tipo::ChequesDepositados, d, 0);
    // A deposit batch is sent to the statement, and id_conta says which account to open there. The
    // id is assigned by the database, so it is only checked to be positive.
    EXPECT_EQ(a.estorno, lotes::Estorno::Extrato);
    EXPECT_GT(a.id_conta, 0);
    const DataSet k = lotes::listar(c, {lotes::Tipo::Cartoes, hoje, hoje, QStringLiteral("00001"), false, {}});
    EXPECT_EQ(lotes::analisar(c, s, lotes::Tipo::Cartoes, k, 0).estorno, lotes::Estorno::CartaoSemConta);
    // An empty list is answered like a batch of another day, not with a reason of its own.
    EXPECT_EQ(lotes::analisar(c, s, lotes::Tipo::Cartoes, DataSet(), 0).estorno, lotes::Estorno::OutroDia);
}

TEST_F(ExtratoLotesTest, AFailureWhileDeletingAPostingOrReversingABatchLeavesEverythingAsItWas)
{
    // The deposit and the keyed rows after it put at least one row in every table named in the
    // trigger lists; without one, a trigger would never fire.
    c.exec(QStringLiteral("insert into cheques (id, codigofilial, valor, valorcheque, marcado, ip) values"
                          " (1, '00001', 80, 80, 'X', '10.0.0.1'), (2, '00001', 20, 20, 'X', '10.0.0.1')"));
    const auto r = banking::depositos::depositarCheques(c, s, {QStringLiteral("100"), {}, false, {}});
    c.exec(QStringLiteral("insert into movdespesas (valor, interpolador) values (1, :k)"),
           {{QStringLiteral("k"), r.interpolador}});
    c.exec(QStringLiteral("insert into movreceitas (valor, interpolador) values (1, :k)"),
           {{QStringLiteral("k"), r.interpolador}});
    c.exec(QStringLiteral("insert into contaspagar (documento, quitado, interpolador) values ('A', 'S', :k)"),
           {{QStringLiteral("k"), r.interpolador}});
    const qint64 inc = c.scalar(QStringLiteral("select inc from movcontasbanco")).toLongLong();
    // Each entry stops the deletion at a different table, so the steps done before it must be
    // undone. As nothing changes, the same inc serves every round.
    for (const char* quando : {"before update on cheques", "before delete on dbcheques", "before update on contaspagar",
                               "before delete on movreceitas", "before delete on movcontasbanco"}) {
        SCOPED_TRACE(quando);
        const QStringList antes = tudo();
        falharEm(quando);
        EXPECT_THROW(extrato::excluir(c, s, inc), DbError);
        // Dropped before comparing, which also frees the name for the next round. In MySQL this
        // statement commits an open transaction, so a half-done deletion left pending would show
        // in the comparison.
        c.exec(QStringLiteral("drop trigger falha_extrato"));
        EXPECT_EQ(tudo(), antes);
    }
    // The batch reversal: the counter-row is written first, the expense deleted last.
    for (const char* quando : {"before insert on dbcheques", "before update on cheques", "before delete on movdespesas"}) {
        SCOPED_TRACE(quando);
        const QStringList antes = tudo();
        falharEm(quando);
        // The key is that of a deposit batch. estornar accepts it directly, although analisar
        // would send such a batch to the statement.
        EXPECT_THROW(lotes::estornar(c, s, r.interpolador), DbError);
        c.exec(QStringLiteral("drop trigger falha_extrato"));
        EXPECT_EQ(tudo(), antes);
    }
    // The same call goes through once no trigger is left, so the failures above came from the
    // triggers and not from the data.
    EXPECT_EQ(lotes::estornar(c, s, r.interpolador), lotes::Estorno::Confirmar);
    EXPECT_EQ(rows(QStringLiteral("select depositado from cheques")), QStringList({"N", "N"}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from movdespesas")), QStringList({"0"}));
}

} // namespace
