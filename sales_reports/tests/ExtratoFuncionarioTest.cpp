// The employee's account statement without its window: the balances of a period, the settlement of
// exactly the advances selected (one already settled elsewhere undoes it; two workstations at once
// settle once), and the statement printed with 53 movements.
#include "platform/testkit/Concorrencia.h"
#include "sales_reports/ExtratoFuncionario.h"
#include "sales_reports/screens/ListagensFuncionarios.h"
#include "sales_reports/tests/FuncionariosTestBase.h"

namespace {

using funcionariostest::FuncionariosTest;

// Puts the five balances in a fixed order (previous balance, credits, debits, debt, final
// balance), each as text with two decimals, so that one comparison covers them all and a failure
// shows the whole set.
QStringList saldos(const funcionarios::Extrato& e)
{
    return {e.saldoAnterior.toString(2), e.creditos.toString(2), e.debitos.toString(2), e.debito.toString(2),
            e.saldo.toString(2)};
}

TEST_F(FuncionariosTest, StatementOfAPeriodWithItsBalances)
{
    // LIA's rows fall on both sides of 1 to 14 December. The 100 and the 50 of November make the
    // previous balance of -150, and the 50 counts although its branch is 00002, because the
    // statement follows the employee.
    const qint64 f = funcionario(QStringLiteral("LIA"));
    movimento(f, QDate(2026, 11, 3), "100");
    movimento(f, QDate(2026, 11, 20), "50", "0", "Vale", "N", "00002"); // posted at another branch
    movimento(f, QDate(2026, 12, 2), "0", "100", "Abatimento de vales");
    movimento(f, QDate(2026, 12, 10), "30");
    movimento(f, QDate(2026, 12, 20), "99"); // after the period
    // Another employee's movement inside the period: if the calculation did not filter by
    // employee, the debits would be 530 instead of 30.
    movimento(funcionario(QStringLiteral("OUTRO")), QDate(2026, 12, 5), "500");
    const funcionarios::Extrato e = funcionarios::calcularExtrato(testkit::db(), f, Currency::fromUnits(1500),
                                                                  QDate(2026, 12, 1), QDate(2026, 12, 14));
    // Worked through: -150 + 100 - 30 = -80 is the debt, and the salary of 1500 added to it gives
    // 1420.
    EXPECT_EQ(saldos(e), (QStringList{QStringLiteral("-150.00"), QStringLiteral("100.00"), QStringLiteral("30.00"),
                                      QStringLiteral("-80.00"), QStringLiteral("1420.00")}));
    // The movements of 2 and 10 December; the November rows enter through the previous balance
    // alone, and the 99 of 20 December does not enter at all.
    EXPECT_EQ(e.movimentos.recordCount(), 2);
    // A period without movements: the previous balance carried, and that plus the salary.
    const funcionarios::Extrato vazio = funcionarios::calcularExtrato(testkit::db(), f, Currency::fromUnits(1500),
                                                                      QDate(2026, 12, 15), QDate(2026, 12, 16));
    // The 99 of 20 December is still in the future of this period, so the balance carried is the
    // -80 reached on 10 December.
    EXPECT_EQ(saldos(vazio), (QStringList{QStringLiteral("-80.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                          QStringLiteral("-80.00"), QStringLiteral("1420.00")}));
}

TEST_F(FuncionariosTest, SettlementCreditsTheSumOfExactlyTheSelectedAdvances)
{
    // The settlement has to go by the keys in vales and not by the marcado column: v40 is marked
    // in the table but is not in the list, v60 the reverse.
    const qint64 f = funcionario(QStringLiteral("LIA"));
    const qint64 v40 = movimento(f, QDate(2026, 12, 1), "40");
    const qint64 v60 = movimento(f, QDate(2026, 12, 2), "60");
    // Marked on another statement window: left alone by this settlement.
    testkit::db().exec(QStringLiteral("update movfuncionarios set marcado = 'S' where inc = :i"), {{QStringLiteral("i"), v40}});
    funcionarios::Abatimento a;
    a.filial = QStringLiteral("00001");
    a.operador = QStringLiteral("ANA");
    a.funcionario = f;
    a.nome = QStringLiteral("LIA");
    a.horaEstacao = QStringLiteral("10:20:30");
    a.vales = {v60};
    // The value returned is the sum credited: 60.00, where following the marks would have given
    // 40.00 and settling everything 100.00.
    EXPECT_EQ(funcionarios::abater(testkit::db(), a).toString(2), QStringLiteral("60.00"));
    // The 40 stays unsettled with its mark, the 60 becomes marked and settled, and one credit row
    // of 60 appears. That row carries horaEstacao in interpolador and the database's current date.
    EXPECT_EQ(linhas(QStringLiteral("select debito, credito, marcado, quitado, historico, interpolador,"
                                    " data = current_date from movfuncionarios order by inc")),
              (QStringList{QStringLiteral("40.0000|0.0000|S|N|Vale||0"), QStringLiteral("60.0000|0.0000|S|S|Vale||0"),
                           QStringLiteral("0.0000|60.0000|N|N|Abatimento de vales|10:20:30|1")}));
    // Settling it again (another window had it selected) writes nothing.
    try {
        // The same request again must end in a DbError with the text of ValeJaQuitado; FAIL is
        // reached if the call returns normally.
        funcionarios::abater(testkit::db(), a);
        FAIL() << "settled twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), funcionarios::ValeJaQuitado());
    }
    // Two advances and one credit: the refused call left no second credit row behind.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from movfuncionarios")), QStringList{QStringLiteral("3")});
}

TEST_F(FuncionariosTest, TwoWorkstationsSettlingTheSameAdvanceAtOnceCreditOnce)
{
    const qint64 f = funcionario(QStringLiteral("LIA"));
    const qint64 v = movimento(f, QDate(2026, 12, 1), "45");
    // Both runs ask for the same advance, each through the connection it is handed. The lambda
    // catches nothing, so the refusal of the losing run has to show in its ok flag.
    const auto d = testkit::aoMesmoTempo(2, [&](int i, Connection& c) {
        funcionarios::Abatimento a;
        a.filial = QStringLiteral("00001");
        a.operador = QStringLiteral("ANA");
        a.funcionario = f;
        a.nome = QStringLiteral("LIA");
        // The index gives 10:00:00 and 10:00:01, so the two requests do not share a station time.
        a.horaEstacao = QStringLiteral("10:00:0%1").arg(i);
        a.vales = {v};
        funcionarios::abater(c, a);
    });
    // Which run wins is left open; the test asks just that one succeeds and the other does not.
    EXPECT_EQ(int(d[0].ok) + int(d[1].ok), 1) << testkit::descrever(d).toStdString();
    // Checked in the table as well, since the flags alone would not reveal a duplicate: two
    // credits would read 2|90.0000.
    EXPECT_EQ(linhas(QStringLiteral("select count(*), sum(credito) from movfuncionarios where credito > 0")),
              QStringList{QStringLiteral("1|45.0000")});
}

TEST_F(FuncionariosTest, AStatementOf53MovementsPutsItsTotalsOnPage2)
{
    const qint64 f = funcionario(QStringLiteral("LIA"));
    // The number is padded to two digits, which gives Vale 01 to Vale 53. The temporary byte array
    // lives until the end of the full expression, so the pointer from constData is valid during
    // the call.
    for (int i = 1; i <= 53; ++i)
        movimento(f, QDate(2026, 12, 1), "10", "0", QStringLiteral("Vale %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    const funcionarios::Extrato e = funcionarios::calcularExtrato(testkit::db(), f, Currency::fromUnits(1500),
                                                                  QDate(2026, 12, 1), QDate(2026, 12, 14));
    funcionarios::CabecalhoFuncionarios h;
    h.fantasia = QStringLiteral("CASA DAS VENDAS");
    h.operador = QStringLiteral("ANA");
    // A fixed clock, so that the date printed in the heading can be compared as text.
    h.agora = QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30));
    h.rodapeTitulo = QStringLiteral("TOLV.net");
    h.rodapeVersao = QStringLiteral("1.0");
    const report::TextReport r =
        funcionarios::extratoFuncionario(h, QStringLiteral("LIA"), QDate(2026, 12, 1), QDate(2026, 12, 14), e);
    // An assertion that stops the test, because the checks below read lines of page 2.
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1);
    EXPECT_TRUE(p1.at(1).endsWith(QStringLiteral("Data: 14/12/2026")));
    EXPECT_TRUE(p1.at(2).startsWith(QStringLiteral("Nome :LIA")));
    EXPECT_TRUE(p1.at(3).startsWith(QStringLiteral("Período :01/12/2026 a 14/12/2026 "))) << p1.at(3).toStdString();
    EXPECT_TRUE(p1.at(3).endsWith(QStringLiteral("Op.:ANA")));
    // The body is in 12 cpi on a grid of 10: the text of a line drawn in 80 columns keeps the date's
    // last digit under the history's first letter.
    EXPECT_TRUE(p1.at(7).startsWith(QStringLiteral(" 01/12/202"))) << p1.at(7).toStdString();
    EXPECT_TRUE(p1.at(7).contains(QStringLiteral("Vale 01")));
    EXPECT_TRUE(p1.at(59).contains(QStringLiteral("Vale 53"))) << p1.at(59).toStdString();
    EXPECT_TRUE(p1.at(59).contains(QStringLiteral("10.00")));
    EXPECT_TRUE(p1.at(63).endsWith(QStringLiteral("Página: 001")));
    const QStringList p2 = r.pageLines(2);
    EXPECT_EQ(p2.at(7), QString(80, u'-'));
    EXPECT_EQ(p2.at(8).trimmed(), QStringLiteral("Saldo Anterior(+) ==>            0.00"));
    // 53 movements of 10.00 make 530.00; with no previous balance and no credit, the debt on the
    // last line is 0 + 0 - 530 = -530.00.
    EXPECT_EQ(p2.at(9).trimmed(), QStringLiteral("Total Debito  (-) ==>          530.00"));
    EXPECT_EQ(p2.at(10).trimmed(), QStringLiteral("Total Crédito (+) ==>            0.00"));
    EXPECT_EQ(p2.at(11).trimmed(), QStringLiteral("Débito            ==>         -530.00"));
}

} // namespace
