// The calendar, driven with the mouse and the keyboard.
#include "core/Relogio.h"
#include "core/screens/T_frmCalendario.h"
#include "core/tests/Apoio.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Stops the clock on 31 January 2026, a day that many months lack, so that changing the month or
// year meets the edge cases.
class CalendarioTest : public ::testing::Test {
protected:
    void SetUp() override { relogio::fixarAgora(QDateTime(QDate(2026, 1, 31), QTime(10, 0))); }
    void TearDown() override { relogio::fixarAgora(QDateTime()); }
};

TEST_F(CalendarioTest, AbreNoDiaDeHojeComSemanasDesdeODomingo)
{
    T_frmCalendario f;
    testkit::mostrar(f);
    EXPECT_EQ(f.windowTitle(), "Calendário");
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.cbMes->currentText(), "Janeiro");
    // The month is written without its cedilla, and the test holds it to that.
    EXPECT_EQ(f.cbMes->itemText(2), "Marco");
    EXPECT_EQ(f.edAno->text(), "2026");
    QStringList cabecalho;
    for (int c = 0; c < 7; ++c)
        cabecalho << f.Calendario->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalho, QStringList({"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"}));
    // 1 January 2026 is a Thursday; the 31st a Saturday, marked.
    EXPECT_EQ(f.dia(0, 3), "");
    EXPECT_EQ(f.dia(0, 4), "1");
    // With the 1st in column 4, a cell shows row * 7 + column - 3: for row 4 and column 6 that is
    // 28 + 6 - 3 = 31.
    EXPECT_EQ(f.dia(4, 6), "31");
    EXPECT_EQ(f.Calendario->currentItem()->text(), "31");
}

TEST_F(CalendarioTest, MesSemODiaMarcaOPrimeiro)
{
    T_frmCalendario f;
    testkit::mostrar(f);
    testkit::escolherComMouse(f.cbMes, "Abril");
    // April has no 31st, so the date falls back to the 1st and not to the 30th.
    EXPECT_EQ(f.data(), QDate(2026, 4, 1));
    EXPECT_EQ(f.Calendario->currentItem()->text(), "1");
    EXPECT_EQ(f.dia(0, 3), "1"); // Wednesday
}

TEST_F(CalendarioTest, AnoDigitadoValeAoSairDoCampoEOBotaoContaDele)
{
    testkit::Responder r;
    T_frmCalendario f;
    testkit::mostrar(f);
    testkit::clicarEm(f.edAno);
    f.edAno->selectAll();
    testkit::digitar("2030");
    // Not taken yet: the spin button counts from the stored year.
    testkit::clicar(f.spnAcima);
    // 2026 + 1 gives 2027; had the typed 2030 been taken, the result would be 2031.
    EXPECT_EQ(f.data(), QDate(2027, 1, 31));
    EXPECT_EQ(f.edAno->text(), "2027");
    f.edAno->selectAll();
    testkit::digitarEnter("2030");
    EXPECT_EQ(f.data(), QDate(2030, 1, 31));
    // Enter has stored 2030, so the button now counts down from it to 2029.
    testkit::clicar(f.spnAbaixo);
    EXPECT_EQ(f.data(), QDate(2029, 1, 31));
    EXPECT_EQ(f.edAno->text(), "2029");

    testkit::clicarEm(f.edAno);
    f.edAno->selectAll();
    // A year of 0 is refused without a message: the focus stays in the field and the date is kept.
    testkit::digitarEnter("0");
    EXPECT_EQ(testkit::nomeFocado(), "edAno");
    EXPECT_EQ(f.data(), QDate(2029, 1, 31));
    EXPECT_TRUE(r.texts().isEmpty());
}

TEST_F(CalendarioTest, VinteENoveDeFevereiroNaoVaiParaAnoComum)
{
    // 2028 is a leap year and 2029 is not, so one step up has no 29 February to land on. The step
    // is refused with an error, and date and field keep 2028.
    relogio::fixarAgora(QDateTime(QDate(2028, 2, 29), QTime(10, 0)));
    testkit::Responder r;
    T_frmCalendario f;
    testkit::mostrar(f);
    testkit::clicar(f.spnAcima);
    EXPECT_EQ(f.data(), QDate(2028, 2, 29));
    EXPECT_EQ(f.edAno->text(), "2028");
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_EQ(r.messages()[0].tipo, QChar('E'));
}

} // namespace
