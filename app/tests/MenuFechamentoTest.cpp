// The main window's closing entries: open registers, period totals and the daily closing open their
// windows; the operator's cash report (F6) with the till closed shows the totals of the operator's
// registers closed on the working day; a till closed on this workstation shows the till closed.
#include "app/tests/JanelaPrincipalFixture.h"
#include "cash/screens/T_FrmCaixaPer.h"
#include "core/access/screens/MenuPrincipal.h"
#include "platform/testkit/Messages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

// Drives the main window's closing entries by their menu action names and checks which window
// opens, what it shows and how the menu reacts to the till's state. The setup empties the cash
// tables, gives operator ANA the cash report and manager flags, and fixes the working day at 2
// March 2026, the date the report test's rows are built around. That state lives in globals such
// as glb_caixaAberto, so each test sets it before the step that depends on it.
class MenuFechamentoTest : public JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        testkit::clearTables({"movimento", "caixa", "caixassoma", "vendaarquivo", "restricoes", "restricoesfiliais"});
        testkit::db().exec("update senhas set relcaixa='S', gerente='S', trocarsenha='N' where operador='ANA'");
        glb_data = QDate(2026, 3, 2);
    }
};

TEST_F(MenuFechamentoTest, ClosingEntriesOpenTheirWindows)
{
    glb_caixaAberto = 1;
    const std::vector<std::pair<QString, QString>> casos = {
        {"Action28", "T_FrmCaixAber"}, {"Action44", "T_FrmCaixaPer"}, {"Action43", "T_FrmFecdiario"}};
    T_main m;
    m.iniciarAoMostrar = false;
    for (const auto& [acao, tela] : casos) {
        SCOPED_TRACE(acao.toStdString());
        bool executada = false;
        EXPECT_EQ(telaAberta([&] { executada = m.menu->executar(acao); }), tela);
        EXPECT_TRUE(executada);
    }
}

TEST_F(MenuFechamentoTest, OperatorsReportWithTheTillClosedShowsTheDaysClosedRegisters)
{
    // Only the first row is ANA's on the working day. The second differs by date and the third by
    // operator, so either one leaking into the totals would change the balance.
    testkit::db().exec(
        "insert into caixassoma (operador, codigofilial, data, horaabertura, horafechamento, saldo, dinheiro)"
        " values ('ANA', '00001', '2026-03-02', '08:00:00', '17:00:00', 100, 25),"
        " ('ANA', '00001', '2026-03-01', '08:00:00', '17:00:00', 900, 900),"
        " ('BIA', '00001', '2026-03-02', '09:00:00', '17:00:00', 50, 50)");
    T_main m;
    m.iniciarAoMostrar = false;
    glb_caixaAberto = 0; // this workstation's till is closed
    testkit::Responder r;
    QString saldo, status;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmCaixaPer&>(d);
        saldo = f.txtSaldo->text();
        status = f.lblStatus->text();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(m.menu->executar("caixa"));
    // 125.00 is the first row's saldo of 100 plus its dinheiro of 25.
    EXPECT_EQ(saldo, QString("125.00"));
    EXPECT_EQ(status, QString("Caixa Encerrado: 08:00:00 - 17:00:00"));
}

TEST_F(MenuFechamentoTest, TillClosedOnThisWorkstationShowsTheTillClosed)
{
    glb_caixaAberto = 1;
    T_main m;
    m.iniciarAoMostrar = false;
    m.msgcx = "CAIXA ABERTO";
    m.aplicarMenu();
    // Calling an empty callback would break the run, so the test stops here if none is installed.
    ASSERT_TRUE(T_FrmRelCaixa::aoFecharCaixaDaEstacao);
    glb_caixaAberto = 0;
    T_FrmRelCaixa::aoFecharCaixaDaEstacao();
    EXPECT_EQ(m.lblStatus3->text(), QString("CAIXA FECHADO"));
    const QList<QAction*> pdv = m.menu->acoes("Action45");
    ASSERT_FALSE(pdv.isEmpty());
    EXPECT_FALSE(pdv.first()->isEnabled());
}
