// A day at the till through the windows: the start-of-day checks offer the opening, the operator
// types a float, adds a supply from the cash report and prints the report into the preview.

#include "cash/AberturaCaixa.h"
#include "cash/screens/InicioDiaTela.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "CashFixture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace cashtest;

class RoteiroCaixaTest : public CashTest {};

TEST_F(RoteiroCaixaTest, OpenTheTillAddASupplyAndSeeTheReport)
{
    Connection& c = testkit::db();
    c.exec("insert into senhas (operador, senha, rotcaixa, rotaltersaldo) values ('ANA', '', 'S', 'S')");
    testkit::clearTables({"ecf"});
    _dm5().ClientDataSetECF = DataSet();
    _dm().ClientDataSetCf = DataSet();
    cash::operacoesEcf() = {};

    testkit::Responder resp;
    // The opening offered at the first show of the main window.
    resp.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
        f.FormShow();
        f.txtsaldoinicial->setEnabled(true);
        f.txtsaldoinicial->setText(QStringLiteral("200.00"));
        f.BitBtn1Click();
        return int(QDialog::Accepted);
    });
    cash::EstadoInicioDia e = cash::iniciarDia(c);
    EXPECT_EQ(e.msgcx, QStringLiteral("Caixa Aberto !"));
    EXPECT_EQ(glb_caixaAberto, 1);

    T_FrmRelCaixa rel(QStringLiteral("O"));
    EXPECT_EQ(rel.saldoCaixa(), moeda("200"));
    // A supply from the cash report.
    resp.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
        EXPECT_TRUE(f.chksup->isChecked());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Alterar Saldo ou Adcionar Suprimento "));
        f.FormShow();
        f.txtsaldoinicial->setText(QStringLiteral("50.00"));
        f.BitBtn1Click();
        return int(QDialog::Accepted);
    });
    rel.SpeedButton7Click();
    EXPECT_EQ(rel.valores().saldo, moeda("250"));
    EXPECT_EQ(rel.valores().suprimento, moeda("50"));
    EXPECT_EQ(rel.txtSaldo->text(), QStringLiteral("250.00"));

    // The detailed printout in the preview.
    resp.answer(true); // "Imprimir relatório detalhado ?"
    QStringList paginas;
    resp.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        for (const auto& pagina : p.document().pages)
            for (const report::Op& op : pagina.ops)
                if (const auto* t = std::get_if<report::TextOp>(&op))
                    paginas << t->text;
        return 0;
    });
    rel.SpeedButton1Click();
    EXPECT_TRUE(paginas.join(' ').contains(QStringLiteral("CAIXA POR OPERADOR - Detalhado")));
    EXPECT_EQ(c.scalar("select count(1) from caixa where operador='ANA'").toInt(), 3);
    EXPECT_EQ(c.scalar("select count(1) from movimento where data=current_date").toInt(), 1);
    cash::operacoesEcf() = cash::operacoesEcfPadrao();
}

// The operator logged in before midnight and opens the register after it: the window shows the day the
// float is written on (not the login's), and the float typed and confirmed by keys opens the till.
TEST_F(RoteiroCaixaTest, OpenedAfterMidnightTheWindowShowsTheDayItOpensOn)
{
    Connection& c = testkit::db();
    c.exec("insert into senhas (operador, senha, rotcaixa, rotaltersaldo) values ('ANA', '', 'S', 'S')");
    testkit::clearTables({"ecf"});
    _dm5().ClientDataSetECF = DataSet();
    _dm().ClientDataSetCf = DataSet();
    cash::operacoesEcf() = {};
    glb_data = QDate(2026, 12, 16);
    relogio::fixarAgora(QDateTime(QDate(2026, 12, 17), QTime(0, 20)));
    struct Volta {
        ~Volta()
        {
            relogio::fixarAgora(QDateTime());
            cash::operacoesEcf() = cash::operacoesEcfPadrao();
        }
    } volta;

    testkit::Responder resp; // "Confirma realmente o valor inicial ..." answered Sim
    T_FrmAberCaixa f;
    testkit::mostrar(f);
    EXPECT_EQ(f.lbldata->text(), QStringLiteral("quinta-feira, 17/12/2026"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("txtsaldoinicial"));
    testkit::digitarEnter(QStringLiteral("80"));
    for (int i = 0; i < 3 && f.isVisible() && testkit::nomeFocado() != QStringLiteral("BitBtn1"); ++i)
        testkit::tecla(Qt::Key_Tab);
    if (f.isVisible())
        testkit::tecla(Qt::Key_Return);
    ASSERT_EQ(resp.texts().size(), 1);
    EXPECT_TRUE(resp.texts().first().startsWith(QStringLiteral("Confirma realmente o valor inicial de '80.00'")));
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_EQ(c.scalar("select valor from caixa where operador='ANA' and tipopagamento='SI'").toString(),
              QStringLiteral("80.00"));
}
