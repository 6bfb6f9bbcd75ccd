// Period totals of closed registers through the window other screens use without showing it: the
// boxes for a table of filters over the same closed registers.

#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/tests/CashFixture.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace caixapertest {

// Two consecutive fixed days. The period is set explicitly in each search, so the results do not
// depend on the date of the run.
const QDate dia1(2026, 3, 2);
const QDate dia2(2026, 3, 3);

// Inserts the summary row of one closed register: its float, cash, withdrawal and number of
// coupons. The closing hour is fixed at 18:00:00, while the opening hour is given so that a test
// can recognise which closing was shown.
void fechado(const char* op, const char* filial, const QDate& data, const char* saldo, const char* dinheiro,
             const char* sangria, int cupons, const char* abertura)
{
    testkit::db().exec(
        QStringLiteral("insert into caixassoma (operador, codigofilial, data, horaabertura, horafechamento,"
                       " saldo, dinheiro, sangria, qtdcupons) values (:o, :f, :d, :a, '18:00:00', :s,"
                       " :dh, :sg, :q)"),
        {{QStringLiteral("o"), QString::fromLatin1(op)},
         {QStringLiteral("f"), QString::fromLatin1(filial)},
         {QStringLiteral("d"), data},
         {QStringLiteral("a"), QString::fromLatin1(abertura)},
         {QStringLiteral("s"), QString::fromLatin1(saldo)},
         {QStringLiteral("dh"), QString::fromLatin1(dinheiro)},
         {QStringLiteral("sg"), QString::fromLatin1(sangria)},
         {QStringLiteral("q"), cupons}});
}

// Inserts one sold item. Sales are taken from these rows and not from the closing: total less
// ratdesc, so 60 with a ratdesc of 10 counts as 50.
void item(const char* op, const char* filial, const QDate& data, const char* total, const char* ratdesc,
          const char* cancelado = "N")
{
    testkit::db().exec(
        QStringLiteral("insert into vendaarquivo (operador, codigofilial, data, total, ratdesc, cancelado)"
                       " values (:o, :f, :d, :t, :r, :c)"),
        {{QStringLiteral("o"), QString::fromLatin1(op)},
         {QStringLiteral("f"), QString::fromLatin1(filial)},
         {QStringLiteral("d"), data},
         {QStringLiteral("t"), QString::fromLatin1(total)},
         {QStringLiteral("r"), QString::fromLatin1(ratdesc)},
         {QStringLiteral("c"), QString::fromLatin1(cancelado)}});
}

// Sets up three closings on the first day and one on the second, with matching items, so that
// branch, operator and period each change the totals.
class CaixaPerTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"vendaarquivo", "restricoesfiliais"});
        fechado("ANA", "00001", dia1, "100", "50", "10", 2, "08:00:00");
        // The name begins with ANA on purpose: a search for "ANA" has to bring both operators.
        fechado("ANABEL", "00001", dia1, "20", "30", "0", 1, "09:00:00");
        fechado("BIA", "00002", dia1, "5", "7", "0", 1, "10:00:00");
        fechado("ANA", "00001", dia2, "100", "40", "0", 1, "08:30:00");
        item("ANA", "00001", dia1, "60", "10");
        // A cancelled item. If it were counted, the first case would show sales of 179.00 instead
        // of 80.00.
        item("ANA", "00001", dia1, "99", "0", "S");
        item("ANABEL", "00001", dia1, "30", "0");
        item("BIA", "00002", dia1, "7", "0");
        item("ANA", "00001", dia2, "40", "0");
    }
    // Removes the branch block that one test inserts, which would otherwise stop ANA's searches in
    // tests that run later.
    void TearDown() override { testkit::clearTables({"restricoesfiliais"}); }
};

TEST_F(CaixaPerTest, BoxesForATableOfFilters)
{
    // One search and the boxes it must fill. The balance is float plus cash less withdrawals, and
    // the average is sales divided by coupons.
    struct Caso {
        QString filial, operador;
        QDate de, ate;
        QString saldoInicial, dinheiro, saldo, vendas, cupons, media;
    };
    const Caso casos[] = {
        // The branch's closings of one day: floats, cash, withdrawal, sales not cancelled.
        {"00001", "Todos", dia1, dia1, "120.00", "80.00", "190.00", "80.00", "3", "26.67"},
        // Two days, an operator prefix (ANA and ANABEL): the float of the first day only.
        {"00001", "ANA", dia1, dia2, "120.00", "120.00", "230.00", "120.00", "4", "30.00"},
        {"Todas", "Todos", dia1, dia1, "125.00", "87.00", "202.00", "87.00", "4", "21.75"},
        // No closing: zero everywhere.
        {"00002", "Todos", dia2, dia2, "0.00", "0.00", "0.00", "0.00", "0", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.filial + QLatin1Char(' ') + c.operador + QLatin1Char(' ') + c.ate.toString()).toStdString());
        testkit::Responder resp;
        T_FrmCaixaPer f;
        f.DataInicial->setDate(c.de);
        f.DataFinal->setDate(c.ate);
        f.CboFilial->setEditText(c.filial);
        f.cbooperador->setEditText(c.operador);
        f.btsomarClick();
        EXPECT_EQ(f.txtSaldoInicial->text(), c.saldoInicial);
        EXPECT_EQ(f.txtDinheiro->text(), c.dinheiro);
        EXPECT_EQ(f.txtSaldo->text(), c.saldo);
        EXPECT_EQ(f.txtTotalVendas->text(), c.vendas);
        EXPECT_EQ(f.txtQtdCupons->text(), c.cupons);
        EXPECT_EQ(f.txtMediaCupons->text(), c.media);
        // No open register was seeded, so the flag stays true and there is nothing to warn about.
        EXPECT_TRUE(f.caixasencerrados);
        EXPECT_TRUE(resp.texts().isEmpty());
    }
}

TEST_F(CaixaPerTest, OperatorSearchShowsTheFirstClosingAndAHiddenWindowDoesNotWarnOfOpenRegisters)
{
    // A movement still in caixa on the first day stands for a register that has not been closed.
    cashtest::inserir({.tipopagamento = QStringLiteral("DH"),
                       .dpfinanceiro = QStringLiteral("Venda"),
                       .valor = QStringLiteral("5"),
                       .data = dia1});
    testkit::Responder resp;
    T_FrmCaixaPer f;
    f.DataInicial->setDate(dia1);
    f.DataFinal->setDate(dia2);
    f.CboFilial->setEditText(QStringLiteral("00001"));
    f.cbooperador->setEditText(QStringLiteral("ANA"));
    f.btsomarClick();
    // Several closings match the search; the status shows the hours of the first one, ANA's of the
    // first day, which opened at 08:00:00.
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Caixa Encerrado: 08:00:00 - 18:00:00"));
    // A hidden window reports open registers through this flag alone, so a caller has to read it;
    // no message appears.
    EXPECT_FALSE(f.caixasencerrados);
    EXPECT_TRUE(resp.texts().isEmpty());
    // The credits of the fields other screens read.
    EXPECT_EQ(f.valores.creditos, cashtest::moeda("240"));
    EXPECT_EQ(f.valores.Debitos, cashtest::moeda("10"));

    // Shown, the same search warns once and still gives the closed registers' totals.
    f.show();
    // The period is set again after showing, so the second search covers the same two days
    // whatever the window does to its dates when it appears.
    f.DataInicial->setDate(dia1);
    f.DataFinal->setDate(dia2);
    f.btsomarClick();
    // (Showing it on the head office's branch without the head-office right says so first.)
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("Você não tem acesso aos relatórios da matriz!"),
                                         QStringLiteral("Existem caixas não encerrados no período escolhido !")}));
    EXPECT_EQ(f.valores.creditos, cashtest::moeda("240"));
    f.hide();
}

// A row in restricoesfiliais for this operator and branch stops the search before anything is
// summed.
TEST_F(CaixaPerTest, BranchBlockedForTheOperatorLeavesTheFieldsAsTheyWere)
{
    testkit::db().exec(
        QStringLiteral("insert into restricoesfiliais (operador, codigofilial) values ('ANA', '00001')"));
    testkit::Responder resp;
    T_FrmCaixaPer f;
    f.DataInicial->setDate(dia1);
    f.DataFinal->setDate(dia1);
    f.CboFilial->setEditText(QStringLiteral("00001"));
    f.btsomarClick();
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Operador com restrição de acesso a filial.!")});
    // The fields keep their initial state, a zero value and an empty box rather than "0.00", so a
    // caller can tell a refused search from one that found nothing.
    EXPECT_EQ(f.valores.creditos, Currency());
    EXPECT_EQ(f.txtSaldo->text(), QString());
}

} // namespace caixapertest
