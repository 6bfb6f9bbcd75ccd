// The cash flow of a month: the realised and forecast rows with their days, the totals and the running
// balance (February's days past the month, receipts only, no movement), rows kept apart by account, the
// cancelled payables left out of the forecast, the branch restriction, the refused months, the
// sub-account detail and two workstations building at once.

#include "analysis/FluxoCaixa.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/testkit/Concorrencia.h"

namespace {

using gerencial::LinhaFluxo;
using gerencial::ModoFluxo;

// Expected amounts are written as text and go through the same Currency type as the results, so
// comparisons are exact.
Currency M(const char* s)
{
    return Currency::fromString(QString::fromLatin1(s));
}

// Fixture on emptied movement tables. Tests fill them, by hand or with movimentoRealizado(), send
// a pedido() to montarFluxo() and look rows up with achar(). In every row dias[0] is day 1.
class FluxoCaixaTest : public receberteste::ReceberTest {
public:
    int ano = 0; // last year, so the realised months are past
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        testkit::clearTables({"fluxocaixa", "caixassoma", "caixa", "dbcartoes", "dbcheques", "movreceitas",
                              "movdespesas", "cheques", "movcartoes", "contaspagar", "despesas", "restricoesfiliais"});
        ano = hoje.year() - 1;
    }
    // A day of last year's February. Keep it from 1 to 28: a day the month lacks gives an invalid
    // QDate.
    QDate fev(int dia) const { return QDate(ano, 2, dia); }

    // A February request for this workstation and operator ANA. A null filial asks for all
    // branches together. The default balance of 1000 makes it easy to see what the month added or
    // took away.
    gerencial::PedidoFluxo pedido(ModoFluxo modo, const QString& filial = QStringLiteral("00001"),
                                  const char* saldo = "1000") const
    {
        gerencial::PedidoFluxo p;
        p.modo = modo;
        p.ano = ano;
        p.mes = 2;
        p.filial = filial;
        p.ip = glb_ip;
        p.operador = QStringLiteral("ANA");
        p.saldoAnterior = M(saldo);
        return p;
    }

    // A small February for branch 00001, by day: 120 received and 305 spent on day 3, 42 + 10 on
    // day 5, 30 on day 10 and 15 on day 28. Branch 00002 adds 7 in cash and a cheque of 99, which
    // show up only when every branch is asked for.
    void movimentoRealizado()
    {
        Connection& c = testkit::db();
        c.exec(
            QStringLiteral("insert into caixassoma (codigofilial, operador, data, saldo, dinheiro, recebimento) values"
                           " ('00001', 'ANA', :d3, 50, 100, 20), ('00002', 'BIA', :d3, 9, 7, 0),"
                           " ('00001', 'ANA', :d10, 0, 0, 30)"),
            {{QStringLiteral("d3"), fev(3)}, {QStringLiteral("d10"), fev(10)}});
        // The sale is on day 1 and the deposit on day 5. The cards count on the day of the
        // deposit, which the test sees as 42 in dias[4].
        c.exec(QStringLiteral("insert into dbcartoes (codigofilial, valor, data, datadeposito) values"
                              " ('00001', 40, :d1, :d5), ('00001', 2, :d1, :d5)"),
               {{QStringLiteral("d1"), fev(1)}, {QStringLiteral("d5"), fev(5)}});
        c.exec(QStringLiteral("insert into movreceitas (codigofilial, valor, data) values ('00001', 10, :d5)"),
               {{QStringLiteral("d5"), fev(5)}});
        // The last day of the month, so a period that stopped one day short would lose this
        // cheque.
        c.exec(QStringLiteral("insert into dbcheques (codigofilial, valor, data) values ('00001', 15, :d28),"
                              " ('00002', 99, :d28)"),
               {{QStringLiteral("d28"), fev(28)}});
        // Two accounts of one name keep a row each; a non-expense and another month count nowhere.
        c.exec(QStringLiteral("insert into movdespesas (codigofilial, conta, descricaoconta, descricaosubconta, valor,"
                              " data, despesa) values"
                              " ('00001', '001', 'ALUGUEL ', ' LOJA ', 300, :d3, 'S'),"
                              " ('00001', '002', 'ALUGUEL', 'DEPOSITO', 5, :d3, 'S'),"
                              " ('00001', '003', 'ENERGIA', 'CONTA', 80, :d3, 'N'),"
                              " ('00001', '001', 'ALUGUEL', 'LOJA', 70, :mar, 'S')"),
               {{QStringLiteral("d3"), fev(3)}, {QStringLiteral("mar"), QDate(ano, 3, 1)}});
    }
};

// Turns each row into type/account/description and keeps the order, so one comparison covers which
// rows exist, how they are sorted and which account they carry. Totals have no account, hence the
// two slashes in a row.
QStringList descricoes(const std::vector<LinhaFluxo>& v)
{
    QStringList l;
    for (const LinhaFluxo& x : v)
        l << x.tipo + u'/' + x.conta + u'/' + x.descricao;
    return l;
}

// Finds the first row of a description, and of an account if one is given; two rows may share a
// description, so ALUGUEL needs its account. The result is a reference into v and lives no longer
// than v does.
const LinhaFluxo& achar(const std::vector<LinhaFluxo>& v, const char* descricaoUtf8, const char* conta = "")
{
    const QString descricao = QString::fromUtf8(descricaoUtf8);
    for (const LinhaFluxo& x : v)
        if (x.descricao == descricao && (!*conta || x.conta == QString::fromLatin1(conta)))
            return x;
    // Static, so the reference returned after a miss stays valid. The failure is recorded and the
    // test goes on with a row of empty cells instead of crashing.
    static const LinhaFluxo nenhuma;
    ADD_FAILURE() << "sem a linha " << descricao.toStdString();
    return nenhuma;
}

// Follows the same month through its rows, its totals and its balance, then builds it again for
// all branches to see that the second run takes the place of the first.
TEST_F(FluxoCaixaTest, RealisedFebruaryRowsTotalsAndBalance)
{
    movimentoRealizado();
    const auto r = gerencial::montarFluxo(testkit::db(), pedido(ModoFluxo::Realizado));
    EXPECT_FALSE(r.filialRecusada);
    // Receipts come first, then the expenses by account, then the totals. The two ALUGUEL accounts
    // stay apart, and the blank stored after one of the names is gone.
    EXPECT_EQ(
        descricoes(r.linhas),
        (QStringList{"RECEITAS/00000/DINHEIRO", "RECEITAS/00000/RECEBIMENTOS", "RECEITAS/00000/CARTÕES",
                     "RECEITAS/00000/OUTRAS RECEITAS", "RECEITAS/00000/CHEQUES", "DESPESAS/001/ALUGUEL",
                     "DESPESAS/002/ALUGUEL", "TOTAIS//TOTAL RECEITAS", "TOTAIS//TOTAL DESPESAS", "TOTAIS//SALDO"}));
    const auto& v = r.linhas;
    EXPECT_EQ(achar(v, "DINHEIRO").dias[2], M("100")); // the other branch's 7 left out
    EXPECT_FALSE(achar(v, "DINHEIRO").dias[9]);        // zero: no cell
    EXPECT_EQ(achar(v, "RECEBIMENTOS").dias[9], M("30"));
    // The two card entries of one day share a cell: 40 + 2.
    EXPECT_EQ(achar(v, "CARTÕES").dias[4], M("42"));
    EXPECT_EQ(achar(v, "CHEQUES").dias[27], M("15"));
    EXPECT_EQ(achar(v, "ALUGUEL", "001").dias[2], M("300"));
    EXPECT_EQ(achar(v, "ALUGUEL", "002").dias[2], M("5"));
    EXPECT_EQ(achar(v, "ALUGUEL", "001").soma(), M("300")); // March is not February
    EXPECT_EQ(achar(v, "TOTAL RECEITAS").dias[2], M("120"));
    // A day without receipts has an empty total, while the balance has a value on that same day,
    // the 1000 brought in.
    EXPECT_FALSE(achar(v, "TOTAL RECEITAS").dias[0]);
    // The expense rows hold positive amounts but their total is negative, -(300 + 5), so the
    // balance is the sum of both totals and the day before.
    EXPECT_EQ(achar(v, "TOTAL DESPESAS").dias[2], M("-305"));
    const LinhaFluxo& saldo = achar(v, "SALDO");
    EXPECT_EQ(saldo.conta, QString());
    EXPECT_EQ(saldo.dias[0], M("1000"));
    EXPECT_EQ(saldo.dias[2], M("815"));  // 1000 + 120 - 305
    EXPECT_EQ(saldo.dias[4], M("867"));  // + 42 + 10
    EXPECT_EQ(saldo.dias[9], M("897"));  // + 30
    EXPECT_EQ(saldo.dias[27], M("912")); // + 15
    for (int d = 28; d < 31; ++d) {      // past February's end: no source cell, the last balance
        EXPECT_FALSE(achar(v, "DINHEIRO").dias[std::size_t(d)]);
        EXPECT_EQ(saldo.dias[std::size_t(d)], M("912"));
    }
    // Every branch: the other branch's closing and cheque join in.
    const auto todas = gerencial::montarFluxo(testkit::db(), pedido(ModoFluxo::Realizado, QString()));
    // 100 of one branch and 7 of the other.
    EXPECT_EQ(achar(todas.linhas, "DINHEIRO").dias[2], M("107"));
    // 15 + 99.
    EXPECT_EQ(achar(todas.linhas, "CHEQUES").dias[27], M("114"));
    // What was written is what a later reading finds, and the rebuild replaced the first run.
    EXPECT_EQ(descricoes(gerencial::lerFluxo(testkit::db(), glb_ip)), descricoes(todas.linhas));
    // Counted without the ip: the two runs together leave ten records, not twenty.
    EXPECT_EQ(testkit::db().scalar(QStringLiteral("select count(*) from fluxocaixa")).toInt(), 10);
}

// Rows with nothing to show are not made. With no movement at all even the balance row is missing,
// although a previous balance of 1000 was given; with receipts alone there is no expense total.
TEST_F(FluxoCaixaTest, ReceiptsOnlyAndNoMovement)
{
    Connection& c = testkit::db();
    EXPECT_TRUE(gerencial::montarFluxo(c, pedido(ModoFluxo::Realizado)).linhas.empty());
    EXPECT_TRUE(gerencial::montarFluxo(c, pedido(ModoFluxo::Previsto)).linhas.empty());
    c.exec(QStringLiteral("insert into movreceitas (codigofilial, valor, data) values ('00001', 200, :d1),"
                          " ('00001', 12.5, :d2)"),
           {{QStringLiteral("d1"), fev(1)}, {QStringLiteral("d2"), fev(2)}});
    const auto r = gerencial::montarFluxo(c, pedido(ModoFluxo::Realizado, QStringLiteral("00001"), "-50"));
    EXPECT_EQ(descricoes(r.linhas),
              (QStringList{"RECEITAS/00000/OUTRAS RECEITAS", "TOTAIS//TOTAL RECEITAS", "TOTAIS//SALDO"}));
    // A negative previous balance is carried like any other: -50 + 200 = 150 on day 1, then + 12.5
    // = 162.5, which lasts to day 31.
    EXPECT_EQ(achar(r.linhas, "SALDO").dias[0], M("150"));
    EXPECT_EQ(achar(r.linhas, "SALDO").dias[30], M("162.5"));
}

// The forecast goes by due date and reads other tables than the realised flow. The amounts within
// a table differ, so a wrong sum tells which record slipped in.
TEST_F(FluxoCaixaTest, ForecastLeavesCancelledPayablesOutAndKeepsPaidOnes)
{
    Connection& c = testkit::db();
    // Two customers due on one day add up to 150. The 7 belongs to the other branch and the 900
    // falls due in March.
    c.exec(QStringLiteral("insert into crmovclientes (codigofilial, codigo, vencimento, valoratual) values"
                          " ('00001', 1, :d4, 100), ('00001', 2, :d4, 50), ('00002', 1, :d4, 7),"
                          " ('00001', 1, :mar, 900)"),
           {{QStringLiteral("d4"), fev(4)}, {QStringLiteral("mar"), QDate(ano, 3, 1)}});
    // Only the cheque of 30 counts: one already deposited or passed on is no longer expected
    // money.
    c.exec(QStringLiteral("insert into cheques (codigofilial, valor, vencimento, depositado, repassado) values"
                          " ('00001', 30, :d6, 'N', 'N'), ('00001', 31, :d6, 'S', 'N'), ('00001', 32, :d6, 'N', 'S')"),
           {{QStringLiteral("d6"), fev(6)}});
    // The same rule for cards: the deposited 26 is left out.
    c.exec(QStringLiteral("insert into movcartoes (codigofilial, valor, vencimento, depositado) values"
                          " ('00001', 25, :d7, 'N'), ('00001', 26, :d7, 'S')"),
           {{QStringLiteral("d7"), fev(7)}});
    // Account 010 exists in both branches, and 020 has the same name. Joined on the code alone,
    // each payable of 010 would meet two accounts and count twice, so the link needs the branch as
    // well.
    c.exec(QStringLiteral("insert into despesas (codigofilial, conta, descricao) values ('00001', '010', 'AGUA'),"
                          " ('00002', '010', 'AGUA'), ('00001', '020', 'AGUA')"));
    // Account 010 of the first branch should reach 60 open + 40 paid = 100. The cancelled 1000 is
    // large enough to stand out if it were counted.
    c.exec(
        QStringLiteral("insert into contaspagar (CodigoFilial, conta, valor, vencimento, quitado, cancelado,"
                       " descricaosubconta) values"
                       " ('00001', '010', 60, :d9, 'N', 'N', 'MATRIZ'), ('00001', '010', 40, :d9, 'S', 'N', 'PAGA'),"
                       " ('00001', '010', 1000, :d9, 'N', 'S', 'CANCELADA'), ('00002', '010', 8, :d9, 'N', 'N', 'SUL'),"
                       " ('00001', '020', 3, :d9, 'N', 'N', 'OUTRA')"),
        {{QStringLiteral("d9"), fev(9)}});
    const auto r = gerencial::montarFluxo(c, pedido(ModoFluxo::Previsto, QStringLiteral("00001"), "0"));
    EXPECT_EQ(descricoes(r.linhas),
              (QStringList{"RECEITAS/00000/PREVISÃO RECEBIMENTOS", "RECEITAS/00000/PREVISÃO CHEQUES",
                           "RECEITAS/00000/PREVISÃO CARTÕES", "DESPESAS/010/AGUA", "DESPESAS/020/AGUA",
                           "TOTAIS//TOTAL RECEITAS", "TOTAIS//TOTAL DESPESAS", "TOTAIS//SALDO"}));
    EXPECT_EQ(achar(r.linhas, "PREVISÃO RECEBIMENTOS").soma(), M("150"));
    EXPECT_EQ(achar(r.linhas, "PREVISÃO CHEQUES").dias[5], M("30"));
    EXPECT_EQ(achar(r.linhas, "PREVISÃO CARTÕES").dias[6], M("25"));
    EXPECT_EQ(achar(r.linhas, "AGUA", "010").dias[8], M("100")); // the paid one stays, the cancelled one not
    EXPECT_EQ(achar(r.linhas, "AGUA", "020").dias[8], M("3"));
    EXPECT_EQ(achar(r.linhas, "SALDO").dias[30], M("102")); // 150 + 30 + 25 - 103
    const auto todas = gerencial::montarFluxo(c, pedido(ModoFluxo::Previsto, QString(), "0"));
    EXPECT_EQ(achar(todas.linhas, "AGUA", "010").dias[8], M("108")); // each payable on its branch's account

    // The call takes no branch, so the 8 of branch 00002 is listed beside the 60 and the 40. The
    // cancelled payable is left out here too, which keeps the detail in step with the row of 108.
    const auto previstas = gerencial::subcontas(c, ModoFluxo::Previsto, QStringLiteral("010"), fev(1), fev(28));
    ASSERT_EQ(previstas.size(), 3u);
    EXPECT_EQ(previstas[0].descricao, QStringLiteral("MATRIZ"));
    EXPECT_EQ(previstas[2].valor, M("8"));
    EXPECT_EQ(previstas[2].data, fev(9));
}

// The detail follows the account code: the 5 of account 002 is missing although its name is also
// ALUGUEL, and the 70 of March lies outside the dates. The blanks stored around LOJA are gone.
TEST_F(FluxoCaixaTest, SubAccountsOfTheRealisedMonthByDate)
{
    movimentoRealizado();
    const auto v = gerencial::subcontas(testkit::db(), ModoFluxo::Realizado, QStringLiteral("001"), fev(1), fev(28));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].descricao, QStringLiteral("LOJA"));
    EXPECT_EQ(v[0].valor, M("300"));
    EXPECT_TRUE(
        gerencial::subcontas(testkit::db(), ModoFluxo::Realizado, QStringLiteral("009"), fev(1), fev(28)).empty());
}

// The same data is read before and after the restriction is inserted, so the restriction alone
// explains the difference.
TEST_F(FluxoCaixaTest, ABarredBranchLeavesTheRegistersOutAndProposesNoBalance)
{
    movimentoRealizado();
    Connection& c = testkit::db();
    EXPECT_EQ(gerencial::propostaSaldoAnterior(c, ano, 2, QStringLiteral("00001"), QStringLiteral("ANA")), M("50"));
    // For all branches the opening balances are added, 50 + 9.
    EXPECT_EQ(gerencial::propostaSaldoAnterior(c, ano, 2, QString(), QStringLiteral("ANA")), M("59"));
    // April has no closing to take a balance from, so zero is proposed.
    EXPECT_EQ(gerencial::propostaSaldoAnterior(c, ano, 4, QString(), QStringLiteral("ANA")), Currency());
    c.exec(QStringLiteral("insert into restricoesfiliais (operador, codigofilial) values ('ANA', '00001')"));
    EXPECT_EQ(gerencial::propostaSaldoAnterior(c, ano, 2, QStringLiteral("00001"), QStringLiteral("ANA")), Currency());
    const auto r = gerencial::montarFluxo(c, pedido(ModoFluxo::Realizado));
    // The refusal is a flag beside the result and doesn't stop the build: the register rows are
    // missing, while the card row still has its 42. A caller has to look at the flag to know that
    // the rows are partial.
    EXPECT_TRUE(r.filialRecusada);
    EXPECT_FALSE(descricoes(r.linhas).join(u',').contains(QStringLiteral("DINHEIRO")));
    EXPECT_EQ(achar(r.linhas, "CARTÕES").dias[4], M("42"));
}

TEST_F(FluxoCaixaTest, FutureMonthsAreRefusedOnlyWhenRealised)
{
    // Hides the fixture's hoje with a fixed day, so the years in the table don't age.
    const QDate hoje(2026, 5, 15);
    struct Caso {
        ModoFluxo modo;
        int ano, mes;
        const char* recusa;
    };
    // The month is compared only within the current year: December 2025 passes although 12 is
    // greater than 5. May 2026, the running month, passes as well, and a forecast may lie in the
    // future.
    const Caso casos[] = {
        {ModoFluxo::Realizado, 2027, 1, "Fluxo de caixa realizado não pode ter um ano com data futura !"},
        {ModoFluxo::Realizado, 2026, 6, "Fluxo de caixa realizado não pode ter mês com data futura !"},
        {ModoFluxo::Realizado, 2026, 5, ""},
        {ModoFluxo::Realizado, 2025, 12, ""},
        {ModoFluxo::Previsto, 2027, 12, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(gerencial::recusaPeriodo(c.modo, c.ano, c.mes, hoje), QString::fromUtf8(c.recusa))
            << c.ano << "/" << c.mes;
}

// Both builds write to one table at the same time, each over its own connection, and the ip is
// what keeps their rows apart.
TEST_F(FluxoCaixaTest, TwoWorkstationsBuildingAtOnceKeepTheirOwnRows)
{
    movimentoRealizado();
    const auto desfechos = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
        auto p = pedido(ModoFluxo::Realizado);
        p.ip = QStringLiteral("10.0.0.%1").arg(i + 1);
        // Different months give results of different shape, ten rows against three, so a mix of
        // the two would show at once.
        p.mes = i == 0 ? 2 : 3;
        gerencial::montarFluxo(c, p);
    });
    // The rows are worth reading only if both builds finished; otherwise the outcome of each is
    // printed.
    ASSERT_TRUE(desfechos[0].ok && desfechos[1].ok) << testkit::descrever(desfechos).toStdString();
    EXPECT_EQ(descricoes(gerencial::lerFluxo(testkit::db(), QStringLiteral("10.0.0.1"))).size(), 10);
    // March has just the 70 of ALUGUEL, so there is no receipt row and no receipt total.
    EXPECT_EQ(descricoes(gerencial::lerFluxo(testkit::db(), QStringLiteral("10.0.0.2"))),
              (QStringList{"DESPESAS/001/ALUGUEL", "TOTAIS//TOTAL DESPESAS", "TOTAIS//SALDO"}));
}

} // namespace
