// The daily closing window: the day's summary and open registers at activation, the refusal while a
// register is open, the closing with totals that count a register closed after the window opened,
// the time warning, a failure that leaves the day open for another run, and a day already closed.

#include "cash/FechamentoCaixa.h"
#include "cash/screens/T_FrmFecdiario.h"
#include "cash/tests/CashFixture.h"
#include "platform/db/Connection.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fecdiariotest {

qint64 contar(const QString& sql)
{
    return testkit::db().scalar(sql).toLongLong();
}

// Writes the day's row of branch 00001: "X" in finalizado marks a closed day and a blank an open
// one, and saldocaixa is the balance the day ended with.
void dia(const QDate& data, const char* finalizado, const char* saldocaixa)
{
    testkit::db().exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado, saldocaixa)"
                                      " values (:d, '00001', :f, :s)"),
                       {{QStringLiteral("d"), data},
                        {QStringLiteral("f"), QString::fromLatin1(finalizado)},
                        {QStringLiteral("s"), QString::fromLatin1(saldocaixa)}});
}

// ANA's closed till of a day: its float and supplies (saldo), the supplies alone, cash sales, withdrawals.
void somaDoCaixa(const QDate& data, const char* saldo, const char* suprimento, const char* dinheiro,
                 const char* sangria)
{
    // saldo already contains suprimento, so a till that opened with 192.70 and was supplied with
    // 20 is written as 212.70 and 20.
    testkit::db().exec(QStringLiteral("insert into caixassoma (operador, codigofilial, data, horaabertura, saldo,"
                                      " suprimento, dinheiro, sangria) values ('ANA', '00001', :d, '08:00:00', :s,"
                                      " :su, :dh, :sg)"),
                       {{QStringLiteral("d"), data},
                        {QStringLiteral("s"), QString::fromLatin1(saldo)},
                        {QStringLiteral("su"), QString::fromLatin1(suprimento)},
                        {QStringLiteral("dh"), QString::fromLatin1(dinheiro)},
                        {QStringLiteral("sg"), QString::fromLatin1(sangria)}});
}

QString confirma()
{
    return QStringLiteral("Confirma fechamento diário ANA ?");
}

class FecdiarioTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        testkit::clearTables({"vendaarquivo", "vendas", "caixas", "restricoes", "configfinanc", "processo",
                              "prerecebimento", "caixafechando", "filiais", "restricoesfiliais"});
        // Has to follow the base SetUp, which empties senhas; ANA is given 'S' in both gerente and
        // relcaixa.
        testkit::db().exec(
            QStringLiteral("insert into senhas (operador, senha, gerente, relcaixa) values ('ANA', '', 'S', 'S')"));
        // Counts the calls that would end the program, so a test can check when the window asks
        // for it. The hook is static and holds this fixture's address, which is why TearDown must
        // clear it.
        T_FrmFecdiario::encerrarPrograma = [this] { ++programEnded; };
        // 18:00 lies past the 17:30 limit, so the early closing warning stays out of tests that do
        // not set an earlier time.
        relogio::fixarAgora(QDateTime(hoje, QTime(18, 0)));
    }
    void TearDown() override
    {
        T_FrmFecdiario::encerrarPrograma = nullptr;
        relogio::fixarAgora(QDateTime());
        // A trigger belongs to the database and survives the clearing of tables. If a test stops
        // before dropping its own, inserts into auditoria would go on failing in the tests that
        // follow.
        testkit::db().exec(QStringLiteral("drop trigger if exists falha_auditoria"));
    }

    // Read once per test, so the rows and the expected dates agree even if midnight passes during
    // the run.
    const QDate hoje = QDate::currentDate();
    int programEnded = 0;
};

TEST_F(FecdiarioTest, OpenRegisterBlocksTheClosingAndARegisterClosedMeanwhileIsCounted)
{
    // This closed day accounts for the count of 1 expected after the refused closing below.
    dia(hoje.addDays(-1), "X", "70");
    dia(hoje, " ", "0");
    somaDoCaixa(hoje, "100", "0", "50", "10");
    // BIA's till is still open, so its float of 20 and sale of 30 exist only as caixa rows and are
    // not yet part of the totals in caixassoma.
    cashtest::inserir({.tipopagamento = QStringLiteral("SI"),
                       .dpfinanceiro = QStringLiteral("Saldo inicial"),
                       .valor = QStringLiteral("20"),
                       .operador = QStringLiteral("BIA"),
                       .ip = QStringLiteral("10.0.0.9"),
                       .horaabertura = QStringLiteral("07:00:00")});
    cashtest::inserir({.tipopagamento = QStringLiteral("DH"),
                       .dpfinanceiro = QStringLiteral("Venda"),
                       .valor = QStringLiteral("30"),
                       .operador = QStringLiteral("BIA"),
                       .ip = QStringLiteral("10.0.0.9")});

    testkit::Responder resp;
    T_FrmFecdiario f;
    // Called directly, as the window is not shown in this test.
    f.FormActivate();
    EXPECT_EQ(f.dataencerr, hoje);
    // The float the day opened with, the credits beyond it, the debits: 100 + 50 - 10 = 140.
    EXPECT_EQ(f.lblSaldoAnterior->text(), QStringLiteral("R$100.00"));
    // The credits leave out the float, which has its own label: only the 50 of cash sales counts
    // here.
    EXPECT_EQ(f.lblCreditos->text(), QStringLiteral("R$50.00"));
    EXPECT_EQ(f.lblDebitos->text(), QStringLiteral("R$10.00"));
    EXPECT_EQ(f.lblAcumulado->text(), QStringLiteral("R$140.00"));
    EXPECT_FALSE(f.btConfirmar->isEnabled());
    EXPECT_EQ(f.memCx->toPlainText(), QStringLiteral("BIA 10.0.0.9"));
    EXPECT_EQ(f.Label6->text(), QStringLiteral("Caixas abertos (1)"));

    // Calls the handler although the button is disabled, which shows that the handler itself
    // refuses while a register is open and does not rely on the button's state.
    f.btConfirmarClick();
    EXPECT_EQ(resp.texts(), (QStringList{confirma(), QStringLiteral("Solicite fechamento dos caixas em aberto !")}));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 1);

    // Another workstation closes BIA's register while the window is open.
    cash::OpcoesFechamentoCaixa o;
    o.operador = QStringLiteral("BIA");
    o.filial = QStringLiteral("00001");
    o.ip = QStringLiteral("10.0.0.9");
    ASSERT_EQ(cash::fecharCaixa(testkit::db(), o).recusa, cash::RecusaFechamento::Nenhuma);
    // Stands for one tick of the timer, which looks at the open registers again; without it the
    // button would still show the state found at activation.
    f.Timer1Timer();
    EXPECT_TRUE(f.btConfirmar->isEnabled());
    EXPECT_EQ(f.Label6->text(), QStringLiteral("Caixas abertos : 0"));

    // Empties the recorded texts, so the next comparison sees only the dialogs of the second
    // click.
    resp.clear();
    f.btConfirmarClick();
    EXPECT_EQ(resp.texts(), (QStringList{confirma(), QStringLiteral("Movimento encerrado com sucesso !")}));
    const DataSet m =
        testkit::db().select(QStringLiteral("select finalizado, credito, debito, saldocaixa from movimento"
                                            " where data = :d"),
                             {{QStringLiteral("d"), hoje}});
    EXPECT_EQ(m.field(QStringLiteral("finalizado")).asString(), QStringLiteral("X"));
    // The stored credit includes the floats, unlike the label: ANA's 100 + 50 and BIA's 20 + 30
    // make 200.
    EXPECT_EQ(m.field(QStringLiteral("credito")).asCurrency(), cashtest::moeda("200"));
    // 200 less ANA's withdrawal of 10. The panel showed 140 at activation, so the extra 50 proves
    // that the closing summed BIA's register afresh.
    EXPECT_EQ(m.field(QStringLiteral("saldocaixa")).asCurrency(), cashtest::moeda("190"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from auditoria where acao = 'Fechamento diário dos caixas'")), 1);
    // Covers both clicks: the refused one must not have ended the program.
    EXPECT_EQ(programEnded, 1);
}

TEST_F(FecdiarioTest, EarlyClosingAsksFirstAndAFailureLeavesTheDayOpenToRunAgain)
{
    dia(hoje, " ", "0");
    // One second before the limit, the last moment at which the warning is due; the second run
    // below uses 17:30:00 exactly and must not ask.
    relogio::fixarAgora(QDateTime(hoje, QTime(17, 29, 59)));
    // Makes the server reject the audit row that the closing writes, so the failure comes from
    // inside the closing and not from a check made before it.
    testkit::db().exec(
        QStringLiteral("create or replace trigger falha_auditoria before insert on auditoria for each row"
                       " signal sqlstate '45000' set message_text = 'falha simulada'"));
    testkit::Responder resp;
    T_FrmFecdiario f;
    f.FormActivate();
    ASSERT_TRUE(f.btConfirmar->isEnabled());
    f.btConfirmarClick();
    // Warning, confirmation and error, in that order. The size is asserted first because the lines
    // below index the list.
    ASSERT_EQ(resp.texts().size(), 3);
    EXPECT_EQ(resp.texts()[0], QStringLiteral("Você está encerrando o movimento antes do horário previsto. Após "
                                              "encerramento não será possível fazer lançamento no TOLV.net ! Deseja "
                                              "continuar ? ANA"));
    EXPECT_EQ(resp.texts()[1], confirma());
    // Only the fixed beginning is compared, since what follows describes the error itself.
    EXPECT_TRUE(resp.texts()[2].startsWith(QStringLiteral("Informe o erro abaixo ao suporte : \r\r")));
    // The failed audit row must take the day's mark with it, otherwise the day would count as
    // closed and could not be run again.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 0);
    // The same window has to accept another try, which the second half of the test makes without
    // opening a new one.
    EXPECT_TRUE(f.btConfirmar->isEnabled());
    EXPECT_EQ(programEnded, 0);

    testkit::db().exec(QStringLiteral("drop trigger falha_auditoria"));
    relogio::fixarAgora(QDateTime(hoje, QTime(17, 30, 0)));
    resp.clear();
    f.btConfirmarClick();
    EXPECT_EQ(resp.texts(), (QStringList{confirma(), QStringLiteral("Movimento encerrado com sucesso !")}));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where finalizado = 'X'")), 1);
    EXPECT_EQ(programEnded, 1);
}

TEST_F(FecdiarioTest, NoOpenDayShowsTheLastClosedDay)
{
    // Two closed days and no open one, so the window has to choose the later.
    dia(hoje.addDays(-2), "X", "30");
    dia(hoje.addDays(-1), "X", "70");
    // Agrees with the two day rows: 30 carried over, plus 55, less 15, gives the 70 stored for
    // yesterday.
    somaDoCaixa(hoje.addDays(-1), "30", "0", "55", "15");
    // Created before the window because activation itself raises two messages here.
    testkit::Responder resp;
    T_FrmFecdiario f;
    f.FormActivate();
    EXPECT_EQ(resp.texts(), (QStringList{QStringLiteral("O movimento já foi encerrado ANA !!!"),
                                         QStringLiteral("último movimento encerrado ") +
                                             hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))}));
    // isHidden tells whether the button was hidden explicitly. isVisible would be false in any
    // case, as the window was never shown.
    EXPECT_TRUE(f.btConfirmar->isHidden());
    EXPECT_EQ(f.dataencerr, hoje.addDays(-1));
    EXPECT_EQ(f.lblSaldoAnterior->text(), QStringLiteral("R$30.00"));
    EXPECT_EQ(f.lblCreditos->text(), QStringLiteral("R$55.00"));
    EXPECT_EQ(f.lblDebitos->text(), QStringLiteral("R$15.00"));
    EXPECT_EQ(f.lblAcumulado->text(), QStringLiteral("R$70.00"));
}

// The day's till opened with the previous day's balance (192.70), took a supply of 20.00 and a
// withdrawal of 150.00: the window, shown as the menu shows it, sums 192.70 + 20.00 - 150.00 = 62.70,
// the float not counted twice.
TEST_F(FecdiarioTest, ThePanelsFiguresAddUp)
{
    dia(hoje.addDays(-1), "X", "192.70");
    dia(hoje, " ", "0");
    // The 212.70 holds the float of 192.70 and the supply of 20, so the panel must take the supply
    // out of the balance before listing it under credits.
    somaDoCaixa(hoje, "212.70", "20", "0", "150");
    testkit::Responder resp;
    T_FrmFecdiario f;
    testkit::mostrar(f);
    EXPECT_EQ(f.lblSaldoAnterior->text(), QStringLiteral("R$192.70"));
    EXPECT_EQ(f.lblCreditos->text(), QStringLiteral("R$20.00"));
    EXPECT_EQ(f.lblDebitos->text(), QStringLiteral("R$150.00"));
    EXPECT_EQ(f.lblAcumulado->text(), QStringLiteral("R$62.70"));
    f.close();
}

} // namespace fecdiariotest
