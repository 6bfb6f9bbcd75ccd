// Cheques returned unpaid: every row the return writes (the debit answering its deposit's credit, the
// pendency, the batch row, the customer's debt) with the cheque's own amounts, none for a cheque passed
// on, a cheque returned once however many workstations try, a failure at each step leaving nothing,
// the debit deleted on the statement putting everything back, and the panel's opening refusals.

#include "banking/Devolucoes.h"
#include "banking/Extrato.h"
#include "banking/tests/Apoio.h"

#include <thread>

namespace devolucoes_test {

using banking::devolucoes::devolver;
using banking::devolucoes::devolvidos;
using banking::devolucoes::verificarAbertura;

// Calls the return directly, without a window. Every test starts from the same four cheques and
// the same session, and most compare rows or whole snapshots of the tables before and after.
class DevolucoesTest : public bankingtest::BancoTest {
public:
    void SetUp() override
    {
        BancoTest::SetUp();
        testkit::clearTables({"dbcheques", "pendencias", "clientes", "interpoladores"});
        // Also dropped here, since a run that was killed never reached its TearDown.
        c.exec(QStringLiteral("drop trigger if exists falha_devolucao"));
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        s.filial = QStringLiteral("00001");
        s.operador = QStringLiteral("ANA");
        // The same address is written in ip on the cheques, which makes their marks this
        // workstation's.
        s.estacao = QStringLiteral("10.0.0.1");
        s.grupo = QStringLiteral("01");
        s.data = hoje;
        // The debt of 300 is the base of the sums below: 400 after cheque 1 is returned, 350 after
        // cheque 3.
        c.exec(QStringLiteral("insert into clientes (codigo, nome, debitoch) values (7, 'JOAO', 300)"));
        // Cheque 1 deposited into account 100 under key DEP00001 with another cheque (2); cheque 3
        // passed on; cheque 4 still to receive. valorcheque differs from valor to tell which is used.
        c.exec(QStringLiteral("insert into movcontasbanco (conta, movimento, valorcredito, data, historico,"
                              " codigofilial, interpolador) values ('100', 'credito', 300, current_date,"
                              " 'Crédito de cheques', '00001', 'DEP00001')"));
        cheque(1, "100.00", "104.00", "S", "N", "DEP00001");
        cheque(2, "200.00", "200.00", "S", "N", "DEP00001");
        cheque(3, "50.00", "50.00", "N", "S", "REP00001");
        cheque(4, "70.00", "70.00", "N", "N", "");
    }
    void TearDown() override { c.exec(QStringLiteral("drop trigger if exists falha_devolucao")); }

    void cheque(qint64 id, const char* valor, const char* valorcheque, const char* depositado, const char* repassado,
                const char* interp)
    {
        c.exec(QStringLiteral("insert into cheques (id, codigofilial, cheque, valor, valorcheque, codigocliente,"
                              " nomecheque, cpf, marcado, ip, depositado, repassado, interpolador, contabancaria,"
                              " vencimento, data) values (:id, '00001', :id, :v, :vc, 7, 'BANCO 0001 JOSE DA SILVA',"
                              " '111', 'X', '10.0.0.1', :d, :r, :k, :cb, current_date, current_date)"),
               {{QStringLiteral("id"), id},
                {QStringLiteral("v"), QString::fromLatin1(valor)},
                {QStringLiteral("vc"), QString::fromLatin1(valorcheque)},
                {QStringLiteral("d"), QString::fromLatin1(depositado)},
                {QStringLiteral("r"), QString::fromLatin1(repassado)},
                {QStringLiteral("k"), QString::fromLatin1(interp)},
                {QStringLiteral("cb"), QString::fromLatin1(*depositado == 'S' ? "100" : "")}});
    }
    QStringList rows(const char* sql) { return testkit::linhas(c, QString::fromUtf8(sql)); }
    // A snapshot of what a return can touch. The order matters to the tests: the cheques come
    // first, so element 0 is cheque 1, and the count of interpoladores comes last, so removeLast()
    // drops exactly that.
    QStringList tudo()
    {
        QStringList r;
        for (const char* sql :
             {"select id, depositado, repassado, semfundo, interpolador, interpoladorant, datadevolvido from cheques"
              " order by id",
              "select conta, valorcredito, valordebito, historico, interpolador from movcontasbanco order by inc",
              "select descricao, setor, valor, interpolador from pendencias order by Id_inc",
              "select valor, contabancaria, historico, interpolador from dbcheques order by inc",
              "select debitoch from clientes", "select count(*) from interpoladores"})
            r += rows(sql);
        return r;
    }
    // The member s, the session, hides the base's function of the same name, so the tests reach
    // that function through this one.
    QString s_(const char* sql) { return BancoTest::s(QString::fromUtf8(sql)); }
    QDate hoje;
    Sessao s;
};

// Cheque 1 has valor 100.00 and valorcheque 104.00, which shows the source of each amount: the
// debit and the customer's debt take 100, the pendency and the batch row take 104.
TEST_F(DevolucoesTest, ADepositedChequeIsDebitedOnItsDepositsAccountWithItsOwnAmounts)
{
    const auto r = devolver(c, s, 1);
    ASSERT_TRUE(r.devolvido);
    const QString k = r.interpolador;
    EXPECT_EQ(k.size(), 8);
    // The return gets a key of its own; the deposit's key moves to interpoladorant.
    EXPECT_NE(k, QStringLiteral("DEP00001"));
    EXPECT_EQ(r.conta, QStringLiteral("100"));
    const QString d = hoje.toString(Qt::ISODate);
    EXPECT_EQ(rows("select id, depositado, repassado, semfundo, interpolador, interpoladorant, datadevolvido from"
                   " cheques where id = 1"),
              QStringList({"1 N N S " + k + " DEP00001 " + d}));
    EXPECT_EQ(rows("select conta, movimento, valordebito, historico, codigofilial, operador, interpolador from"
                   " movcontasbanco where interpolador = '" +
                   k.toLatin1() + "'"),
              QStringList({"100 debito 100.0000 Cheque devolvido BANCO 0001 JOSE DA SILVA 00001 ANA " + k}));
    // The pendency and the batch row carry the cheque's valorcheque, whatever else is marked.
    EXPECT_EQ(rows("select operador, descricao, data, setor, valor, interpolador, resolvido from pendencias"),
              QStringList({"ANA Cheque devolvido " + d + " Cli: JOSE DA SILVA 104.00 " + k + " N"}));
    EXPECT_EQ(rows("select codigofilial, valor, data, operador, interpolador, contabancaria, historico from dbcheques"),
              QStringList({"00001 104.00 " + d + " ANA " + k + " 100 Devolvido"}));
    // 300 + 100: the debt grows by valor, not by the 104.00 of valorcheque.
    EXPECT_EQ(s_("select debitoch from clientes"), QStringLiteral("400.0000"));
    // The second cheque of the deposit is untouched.
    EXPECT_EQ(rows("select depositado, semfundo, interpolador from cheques where id = 2"),
              QStringList({"S N DEP00001"}));
}

// A cheque passed on never entered a bank account, so no account is reported and no debit made.
// The pendency, the batch row and the debt are written all the same.
TEST_F(DevolucoesTest, APassedOnChequeGetsNoDebit)
{
    const auto r = devolver(c, s, 3);
    ASSERT_TRUE(r.devolvido);
    EXPECT_TRUE(r.conta.isEmpty());
    // The one row is the credit inserted in SetUp.
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco")), 1);
    EXPECT_EQ(rows("select repassado, semfundo, interpoladorant from cheques where id = 3"),
              QStringList({"N S REP00001"}));
    EXPECT_EQ(rows("select valor, historico from dbcheques"), QStringList({"50.00 Devolvido"}));
    EXPECT_EQ(rows("select valor from pendencias"), QStringList({"50.00"}));
    EXPECT_EQ(s_("select debitoch from clientes"), QStringLiteral("350.0000"));
}

TEST_F(DevolucoesTest, AChequeNotOutOrAlreadyReturnedIsNotReturnedAgain)
{
    ASSERT_TRUE(devolver(c, s, 1).devolvido);
    const QStringList antes = tudo();
    // Cheque 1 has just been returned, 4 was neither deposited nor passed on, and 99 does not
    // exist. All three are answered with devolvido false and not with an exception.
    for (qint64 id : {1, 4, 99}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(devolver(c, s, id).devolvido);
    }
    QStringList depois = tudo();
    // Only the counter of keys may have moved.
    depois.removeLast();
    QStringList esperado = antes;
    esperado.removeLast();
    EXPECT_EQ(depois, esperado);
}

// Both threads go for cheque 1 at once. One must win, and the other must be told that nothing was
// returned, without an error.
TEST_F(DevolucoesTest, TwoWorkstationsReturningOneChequeReturnItOnce)
{
    std::atomic<int> devolvidos{0}, erros{0};
    auto estacao = [&](int k) {
        try {
            // Each thread opens a connection under its own name. On a shared one both returns
            // would run in the same database session and would not compete.
            Connection cx(QStringLiteral("devolucao%1").arg(k));
            cx.setSettings(testkit::databaseSettings());
            Sessao sx = s;
            sx.estacao = QStringLiteral("10.0.0.%1").arg(k + 1);
            if (devolver(cx, sx, 1).devolvido)
                ++devolvidos;
        } catch (...) {
            ++erros;
        }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    // Both joins come before any check, because the threads use the counters and the session by
    // reference.
    a.join();
    b.join();
    EXPECT_EQ(erros.load(), 0);
    EXPECT_EQ(devolvidos.load(), 1);
    EXPECT_EQ(n(QStringLiteral("select count(*) from movcontasbanco where valordebito > 0")), 1);
    EXPECT_EQ(n(QStringLiteral("select count(*) from pendencias")), 1);
    EXPECT_EQ(n(QStringLiteral("select count(*) from dbcheques")), 1);
    EXPECT_EQ(s_("select debitoch from clientes"), QStringLiteral("400.0000"));
}

// The five triggers break the return at each table it writes, one at a time. After each failure
// the snapshot must equal the first one.
TEST_F(DevolucoesTest, AFailureAtAnyStepLeavesEverythingAsItWas)
{
    const QStringList antes = tudo();
    for (const char* quando : {"before update on cheques", "before insert on movcontasbanco",
                               "before insert on pendencias", "before insert on dbcheques",
                               "before update on clientes"}) {
        SCOPED_TRACE(quando);
        c.exec(QStringLiteral("create trigger falha_devolucao ") + QString::fromLatin1(quando) +
               QStringLiteral(" for each row signal sqlstate '45000' set message_text = 'falha de teste'"));
        try {
            devolver(c, s, 1);
            // Records the failure without leaving the loop, so the trigger is still dropped below.
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            // The text shows that the error came from the trigger and not from some other fault
            // that would pass for it.
            EXPECT_TRUE(e.message().contains(QStringLiteral("falha de teste"))) << e.message().toStdString();
        }
        // Dropped before the next round, which creates a trigger of the same name.
        c.exec(QStringLiteral("drop trigger falha_devolucao"));
        // Here the whole snapshot is compared, the count of interpoladores included.
        EXPECT_EQ(tudo(), antes);
    }
    // Once the failure is gone the same return goes through.
    EXPECT_TRUE(devolver(c, s, 1).devolvido);
}

TEST_F(DevolucoesTest, DeletingTheDebitOnTheStatementPutsTheChequeBackToItsDeposit)
{
    const QStringList antes = tudo();
    const auto r = devolver(c, s, 1);
    ASSERT_TRUE(r.devolvido);
    // The return's key is on one row of the statement only, the debit, so it leads straight to the
    // inc to delete.
    const qint64 inc = n(QStringLiteral("select inc from movcontasbanco where interpolador = :k"),
                         {{QStringLiteral("k"), r.interpolador}});
    EXPECT_EQ(banking::extrato::excluir(c, s, inc), banking::extrato::Recusa::Nenhuma);
    QStringList depois = tudo();
    // The cheque keeps its return date; everything else is as before the return.
    QStringList esperado = antes;
    // Besides the date, interpoladorant also keeps DEP00001, so the deposit's key now stands in
    // both columns.
    esperado[0] = QStringLiteral("1 S N N DEP00001 DEP00001 ") + hoje.toString(Qt::ISODate);
    depois.removeLast();
    esperado.removeLast();
    EXPECT_EQ(depois, esperado);
}

// Each case is stopped by one condition: an empty listing, a cheque not out, one already returned,
// one without a mark. Cheque 1 passes them all, and an empty text means the panel may open.
TEST_F(DevolucoesTest, OpeningThePanelChecksTheCurrentCheque)
{
    c.exec(QStringLiteral("update cheques set marcado = '' where id = 2"));
    c.exec(QStringLiteral("update cheques set semfundo = 'S' where id = 3"));
    struct Caso {
        bool vazia;
        qint64 id;
        const char* texto;
        char tipo;
    };
    // The first case uses the valid cheque 1, so only the empty listing can refuse it. Cheques 4
    // and 3 still carry their marks, so it is their state that stops them.
    const Caso casos[] = {
        {true, 1, "Nenhum cheque selecionado! ", 'E'},
        {false, 4, "Cheque ainda não foi depositado, nem repasado !", 'C'},
        {false, 3, "Cheque já foi devolvido!", 'C'},
        {false, 2, "Marque um cheque para devolver! ", 'E'},
        {false, 1, "", 'E'},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        const auto r = verificarAbertura(c, QStringLiteral("10.0.0.1"), k.vazia, k.id);
        EXPECT_EQ(r.texto, QString::fromUtf8(k.texto));
        // Without a text there is no message, and the 'E' of the last case is not compared.
        if (!r.texto.isEmpty()) {
            EXPECT_EQ(r.tipo, QLatin1Char(k.tipo));
        }
    }
    // Another workstation's mark is not this one's.
    EXPECT_EQ(verificarAbertura(c, QStringLiteral("10.0.0.2"), false, 1).texto,
              QStringLiteral("Marque um cheque para devolver! "));
}

// Three returned cheques differ in date, cpfcheque and branch, so that each filter leaves out a
// different one.
TEST_F(DevolucoesTest, TheReturnedChequesOfAPeriodByCpfAndBranch)
{
    // 40 days is longer than any month, so cheque 2 falls outside the period that starts one month
    // back.
    c.exec(QStringLiteral("update cheques set semfundo = 'S', datadevolvido = current_date - interval 40 day"
                          " where id = 2"));
    // Only cpfcheque becomes 222; cpf stays 111 as on the others.
    c.exec(QStringLiteral("update cheques set semfundo = 'S', datadevolvido = current_date, cpfcheque = '222',"
                          " codigofilial = '00002' where id = 3"));
    c.exec(QStringLiteral("update cheques set semfundo = 'S', datadevolvido = current_date where id = 1"));
    const QDate i = hoje.addMonths(-1);
    // Gives the ids found, followed by the total and the quantity, so one comparison covers both
    // the rows and the sums.
    auto ids = [&](const QString& cpf, const QString& filial) {
        const banking::cheques::Listagem l = devolvidos(c, i, hoje, cpf, filial);
        QStringList r;
        for (int k = 0; k < l.linhas.recordCount(); ++k)
            r << l.linhas.field(k, QStringLiteral("id")).asString();
        r << l.total.format(u"##0.00") << QString::number(l.quantidade);
        return r;
    };
    // An empty cpf and "Todas" leave the search unrestricted. The total adds valorcheque: 104.00 +
    // 50.00 = 154.00.
    EXPECT_EQ(ids(QString(), QStringLiteral("Todas")), QStringList({"1", "3", "154.00", "2"}));
    // Cheque 3 is found by its cpfcheque, the only column that holds 222.
    EXPECT_EQ(ids(QStringLiteral("222"), QStringLiteral("Todas")), QStringList({"3", "50.00", "1"}));
    // The branch is passed as code and name together, and still matches the rows that hold just
    // 00001.
    EXPECT_EQ(ids(QStringLiteral("111"), QStringLiteral("00001 MATRIZ")), QStringList({"1", "104.00", "1"}));
}

} // namespace devolucoes_test
