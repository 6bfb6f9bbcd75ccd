// The open amounts of a year by month: what each kind counts (the month of its date, not of its due
// date; deposited, passed-on, paid and cancelled rows left out), and the three screens driven by keys:
// the year typed, "Processar", the grid, another year that leaves nothing of the first, the one-page
// print, and the rights.

#include "analysis/TotaisMensais.h"
#include "analysis/screens/T_frmTotaisMensais.h"
#include "analysis/tests/ReceberTestBase.h"
#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Each test starts from the same few rows, the fixed clock and ANA's payables right, so the
// figures expected below can be checked by hand against the inserts in SetUp().
class TotaisMensaisTest : public receberteste::ReceberTest {
public:
    void SetUp() override
    {
        receberteste::ReceberTest::SetUp();
        // Cleared before the inserts, because a row left in one of these tables would be added to
        // the sums expected below.
        testkit::clearTables({"cheques", "movcartoes", "contaspagar"});
        auto& c = testkit::db();
        // January 2026 gets 100 + 50.50 = 150.50 from two branches. The 7 is deposited and the 9
        // passed on, which leaves February at 0, and the 30 belongs to December 2025 although it
        // falls due in January 2026.
        c.exec(QStringLiteral(
            "insert into cheques (codigofilial, valorcheque, data, vencimento, depositado, repassado) values"
            " ('00001', 100, '2026-01-10', '2026-03-10', 'N', 'N'), ('00002', 50.5, '2026-01-20', '2026-01-20', 'N', 'N'),"
            " ('00001', 7, '2026-02-01', '2026-02-01', 'S', 'N'), ('00001', 9, '2026-02-02', '2026-02-02', 'N', 'S'),"
            " ('00001', 30, '2025-12-31', '2026-01-05', 'N', 'N')"));
        c.exec(QStringLiteral("insert into movcartoes (codigofilial, valor, data, depositado) values"
                              " ('00001', 40, '2026-05-05', 'N'), ('00001', 60, '2026-05-06', 'S')"));
        c.exec(QStringLiteral("insert into contaspagar (documento, valor, data, quitado, cancelado) values"
                              " ('1', 10, '2026-12-01', 'N', 'N'), ('2', 20, '2026-12-02', 'S', 'N'),"
                              " ('3', 40, '2026-12-03', 'N', 'S')"));
        // Just ANA's row is changed; the last test switches to BIA and expects the payables screen
        // to refuse her.
        c.exec(QStringLiteral("update senhas set outcontpag = 'S' where operador = 'ANA'"));
        // With the clock held here, the year box opens at 2026 and the printed page carries
        // 01/06/2026, whatever day the tests run.
        relogio::fixarAgora(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    }
};

// Amounts sit in column 1. A cell with no item gives a null string, which compares equal to an
// empty one, so a blank month passes whether its item is missing or has no text.
QString celula(QTableWidget* g, int r)
{
    const QTableWidgetItem* i = g->item(r, 1);
    return i ? i->text() : QString();
}

TEST_F(TotaisMensaisTest, EachKindCountsItsOpenRowsByTheMonthOfTheirDate)
{
    using gerencial::TotaisDoMes;
    struct Caso {
        TotaisDoMes tipo;
        int ano, mes;
        const char* total;
    };
    const Caso casos[] = {
        {TotaisDoMes::Cheques, 2026, 1, "150.50"}, // due in March, dated January; another branch too
        {TotaisDoMes::Cheques, 2026, 2, "0"},      // deposited and passed on
        {TotaisDoMes::Cheques, 2026, 3, "0"},      // not by due date
        {TotaisDoMes::Cheques, 2025, 12, "30"},
        {TotaisDoMes::Cartoes, 2026, 5, "40"},     // the deposited one left out
        {TotaisDoMes::ContasPagar, 2026, 12, "10"}, // paid and cancelled left out
    };
    for (const Caso& c : casos) {
        const auto meses = gerencial::totaisMensais(testkit::db(), c.tipo, c.ano);
        // Months are 1 to 12 in the table and 0 to 11 in the result, so December is read at index
        // 11. The streamed values tell which case of the loop failed.
        EXPECT_EQ(meses[size_t(c.mes - 1)], Currency::fromString(QString::fromLatin1(c.total)))
            << int(c.tipo) << " " << c.ano << "/" << c.mes;
    }
}

TEST_F(TotaisMensaisTest, TheChequeScreenByKeysFillsTheGridAndPrintsIt)
{
    testkit::Responder resp;
    QStringList impresso;
    // The page is copied while the preview is open, since the document is reached through the
    // dialog. The reference cast throws if some other kind of dialog appears, which fails the
    // test.
    resp.onDialog([&](QDialog& d) {
        impresso = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Accepted);
    });
    T_frmChequesMen f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cheques a Receber - Mensal"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtAno"));
    EXPECT_EQ(f.txtAno->value(), 2026);
    EXPECT_FALSE(f.btImprimir->isEnabled());
    // No widget is named, so the keys depend on the focus checked above. Nothing is selected by
    // hand first; the 30.00 in December shows that 2025 replaced the 2026 on display.
    testkit::digitar(QStringLiteral("2025"));
    testkit::tecla(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(celula(f.StringGrid1, 12), QStringLiteral("30.00"));
    EXPECT_EQ(f.StringGrid1->item(12, 0)->text(), QStringLiteral("Dezembro:"));
    EXPECT_EQ(testkit::nomeFocado(), QStringLiteral("txtAno"));
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(QStringLiteral("2026"));
    testkit::tecla(Qt::Key_P, Qt::AltModifier);
    // The other year's amounts are gone; months without cheques stay blank.
    EXPECT_EQ(celula(f.StringGrid1, 12), QString());
    EXPECT_EQ(celula(f.StringGrid1, 1), QStringLiteral("150.50"));
    EXPECT_EQ(celula(f.StringGrid1, 2), QString());
    EXPECT_EQ(f.StringGrid1->item(14, 0)->text(), QStringLiteral("Total....:"));
    EXPECT_EQ(celula(f.StringGrid1, 14), QStringLiteral("150.50"));
    ASSERT_TRUE(f.btImprimir->isEnabled());
    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(resp.dialogCount(), 1);
    ASSERT_GE(impresso.size(), 18);
    EXPECT_TRUE(impresso.at(1).startsWith(QStringLiteral("Relatorio de Cheques a receber - Mensal")));
    EXPECT_TRUE(impresso.at(1).endsWith(QStringLiteral("Data : 01/06/2026")));
    EXPECT_EQ(impresso.at(2), QStringLiteral("Operador.  : ANA"));
    EXPECT_EQ(impresso.at(3), QString(80, u'='));
    // Month m is printed on line m + 3: January at 4, March at 6. December is thus at 15, and the
    // total at 17 leaves one line between.
    EXPECT_EQ(impresso.at(4), QStringLiteral("Janeiro  : 150.50"));
    EXPECT_EQ(impresso.at(6), QStringLiteral("Marco    :"));
    EXPECT_EQ(impresso.at(17), QStringLiteral("Total    : 150.50"));
    EXPECT_TRUE(resp.texts().isEmpty());
}

TEST_F(TotaisMensaisTest, ThePayablesScreenShowsTheMonthsAsBarsAndPrints)
{
    testkit::Responder resp;
    QStringList impresso;
    resp.onDialog([&](QDialog& d) {
        impresso = dynamic_cast<report::PreviewWindow&>(d).document().textPages.front();
        return int(QDialog::Accepted);
    });
    T_frmCpMen f;
    testkit::mostrar(f);
    EXPECT_FALSE(f.btGraficos->isEnabled());
    testkit::clicar(f.btProcessar);
    EXPECT_EQ(celula(f.StringGrid1, 12), QStringLiteral("10.00"));
    testkit::tecla(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(f.Grafico->isVisible());
    ASSERT_EQ(f.Grafico->series().size(), 1u);
    EXPECT_EQ(f.Grafico->series()[0].pontos.size(), 12u);
    // The points count from 0 while the grid's month rows count from 1, so December's 10.00 is
    // grid row 12 and point 11.
    EXPECT_DOUBLE_EQ(f.Grafico->series()[0].pontos[11].valor, 10.0);
    testkit::tecla(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(resp.dialogCount(), 1);
    EXPECT_TRUE(impresso.at(1).startsWith(QStringLiteral("Relatorio de Contas a Pagar - Mensal")));
}

TEST_F(TotaisMensaisTest, WithoutTheRightsNothingIsComputed)
{
    // Changed before the screens are created, so that their rights are looked up for BIA.
    glb_operador = QStringLiteral("BIA");
    testkit::Responder resp;
    T_frmcartoesMen cartoes;
    testkit::mostrar(cartoes);
    EXPECT_FALSE(cartoes.btProcessar->isEnabled());
    // Called directly, past the disabled button, to show that the method itself refuses as well.
    EXPECT_FALSE(cartoes.processar());
    T_frmChequesMen cheques;
    testkit::mostrar(cheques);
    EXPECT_FALSE(cheques.btProcessar->isEnabled());
    // Checked before the payables screen is shown, as that is the one expected to give the
    // message.
    EXPECT_TRUE(resp.texts().isEmpty());
    T_frmCpMen pagar;
    testkit::mostrar(pagar);
    EXPECT_FALSE(pagar.btProcessar->isEnabled());
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Você não tem acesso a esta área !")});
    EXPECT_EQ(celula(pagar.StringGrid1, 14), QString());
}

} // namespace
