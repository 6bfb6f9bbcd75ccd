/*
 * Drives the till-opening window and the domain call beneath it against a test database, and
 * checks the rows left in caixa and auditoria, the messages shown and the open-till flag. A
 * typical test seeds rows, creates the window, lets FormShow load it, fills in the float and calls
 * the confirm handler, while a Responder answers and records the questions and dialogs. The
 * fixture swaps the printer's day-opening operation for a recorder, so the printer call can be
 * checked by its amounts; one test puts the default operation back to reach the simulated printer.
 * With Iniciar left alone the window opens a till; with Iniciar false it changes the float, or
 * adds a supply when chksup is checked. glb_caixaAberto and the printer operations are global
 * state, so what a test leaves in them matters to the next.
 */
#include "cash/AberturaCaixa.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "core/Sessao.h"
#include "CashFixture.h"
#include "core/access/Access.h"
#include "core/ValorPorExtenso.h"
#include "devices/FiscalPrinter.h"
#include "core/DataModules.h"
#include "platform/testkit/FalhasProvocadas.h"
#include "platform/testkit/Usuario.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace cashtest;

namespace aberturatest {

// Adds an operator with an empty password and sets to 'S' the senhas column named by each entry of
// direitos. The column name is placed in the text because SQL cannot bind an identifier; the
// operator name is bound.
void criarOperador(const QString& nome, const QStringList& direitos = {})
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into senhas (operador, senha) values (:o, '')"), {{QStringLiteral("o"), nome}});
    for (const QString& d : direitos)
        c.exec(QStringLiteral("update senhas set `%1`='S' where operador=:o").arg(d), {{QStringLiteral("o"), nome}});
}

// Reads the operator's caixa rows in id order, which the tests use as positions: row 0 is the
// float, row 1 the difference line, row 2 onwards the supplies. There is no branch filter, so rows
// of other branches would be counted too.
DataSet linhas(const QString& operador = QStringLiteral("ANA"))
{
    return testkit::db().select(
        QStringLiteral("select tipopagamento, dpfinanceiro, valor, CodigoFilial, EnderecoIP, data,"
                       " horaabertura, versao from caixa where operador=:o order by id"),
        {{QStringLiteral("o"), operador}});
}

// Keeps to the audit rows for 'caixa' and 'Saldo', so rows other tables write to auditoria do not
// disturb the counts. Id order lets a test check which row was written first.
DataSet auditoria()
{
    return testkit::db().select(QStringLiteral("select usuario, usuariosolicitante, tabela, acao, documento, observacao"
                                               " from auditoria where tabela in ('caixa','Saldo') order by id"));
}

} // namespace aberturatest

using namespace aberturatest;

// Gives the tests operator ANA without any extra right, so a test that needs rotaltersaldo grants
// it itself, and replaces the day opening on the printer with a recorder.
class AberturaCaixaTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        criarOperador(QStringLiteral("ANA"));
        // Returning true makes the window see a day opening that succeeded. The lambda captures
        // this, so it must not outlive the fixture; TearDown replaces it.
        cash::operacoesEcf().aberturaDia = [this](Currency v) {
            diaAberto.push_back(v);
            return true;
        };
    }
    // The operations are global: without this, later tests would call a lambda that points to a
    // destroyed fixture.
    void TearDown() override { cash::operacoesEcf() = cash::operacoesEcfPadrao(); }
    // The amounts handed to the day opening, in call order; empty means that the printer step was
    // not reached.
    std::vector<Currency> diaAberto;
};

// The full successful path: one question, two caixa rows, one audit row, one call to the printer
// step, and a window that closes as accepted.
TEST_F(AberturaCaixaTest, OpeningWritesFloatDifferenceAndAuditRow)
{
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.FormShow();
    f.txtsaldoinicial->setText(QStringLiteral("150.00"));
    f.BitBtn1Click();

    ASSERT_EQ(resp.messages().size(), 1u);
    // The question repeats the amount in figures and in words, so both must come from the value
    // typed, here 150.00.
    EXPECT_EQ(resp.messages()[0].texto.toStdString(),
              "Confirma realmente o valor inicial de '150.00' " + ValorPorExtenso(moeda("150")).toStdString());
    EXPECT_EQ(resp.messages()[0].tipo, QLatin1Char('Q'));
    DataSet ds = linhas();
    ASSERT_EQ(ds.recordCount(), 2);
    // An opening writes a pair of rows. The first carries the float with type SI, the branch
    // address, the version and the opening time.
    EXPECT_EQ(ds.field(0, "tipopagamento").asString(), QStringLiteral("SI"));
    EXPECT_EQ(ds.field(0, "dpfinanceiro").asString(), QStringLiteral("Saldo inicial"));
    EXPECT_EQ(ds.field(0, "valor").asCurrency(), moeda("150"));
    EXPECT_EQ(ds.field(0, "EnderecoIP").asString(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(ds.field(0, "versao").asString(), QStringLiteral("1.0.0"));
    EXPECT_FALSE(ds.field(0, "horaabertura").isNull());
    EXPECT_EQ(ds.field(0, "data").asDate(), QDate::currentDate());
    // The second row is the difference line: it has no payment type, a zero value and a null
    // opening time, so the opening time sits on the float's row alone.
    EXPECT_EQ(ds.field(1, "tipopagamento").asString(), QString());
    EXPECT_EQ(ds.field(1, "dpfinanceiro").asString(), QStringLiteral("Diferenca"));
    EXPECT_EQ(ds.field(1, "valor").asCurrency(), Currency());
    EXPECT_TRUE(ds.field(1, "horaabertura").isNull());

    DataSet a = auditoria();
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.field(0, "acao").asString(), QStringLiteral("abertura de caixa"));
    // The trailing space is part of the stored text, so the comparison must keep it.
    EXPECT_EQ(a.field(0, "observacao").asString(), QStringLiteral("ANA abriu o caixa "));
    EXPECT_EQ(a.field(0, "usuario").asString(), QStringLiteral("ANA"));
    EXPECT_EQ(glb_caixaAberto, 1);
    ASSERT_EQ(diaAberto.size(), 1u);
    EXPECT_EQ(diaAberto[0], moeda("150"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// The queued No stops the confirmation before any row is written. The button must be enabled
// again, or the operator could not correct the amount and confirm.
TEST_F(AberturaCaixaTest, AnsweringNoWritesNothing)
{
    testkit::Responder resp;
    resp.answer(false);
    T_FrmAberCaixa f;
    f.FormShow();
    f.txtsaldoinicial->setText(QStringLiteral("10"));
    f.BitBtn1Click();
    EXPECT_EQ(linhas().recordCount(), 0);
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_EQ(glb_caixaAberto, 0);
}

TEST_F(AberturaCaixaTest, SecondFloatForAnOpenRegisterIsRefusedAndTheTillStaysOpen)
{
    // Opens the till through the domain call, without the window. It does not go through the
    // recorder, which is why diaAberto can still be expected empty at the end.
    ASSERT_EQ(cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100")),
              cash::ResultadoAbertura::Aberto);
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.FormShow();
    f.txtsaldoinicial->setText(QStringLiteral("80"));
    f.BitBtn1Click();
    EXPECT_EQ(resp.lastText(), QStringLiteral("O caixa deste operador já está aberto nesta filial. Para mudar o saldo "
                                              "inicial use \"Alterar Saldo de Caixa\" !"));
    // The refusal must leave the first opening as it was: still two rows and a float of 100, not
    // 80, and the till still flagged open.
    DataSet ds = linhas();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.field(0, "valor").asCurrency(), moeda("100"));
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_TRUE(diaAberto.empty());
}

// A disabled float field stands for a preset amount. Such an amount is compared with the floats of
// other registers, and a match is refused so that the operator has to type the value.
TEST_F(AberturaCaixaTest, PresetFloatRepeatingAnotherRegisterOfTodayMustBeTyped)
{
    // BETO's row has type SU, not SI, and still counts as a match for 75.
    inserir({.tipopagamento = "SU", .dpfinanceiro = "Saldo inicial", .valor = "75", .operador = "BETO"});
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.FormShow();
    f.txtsaldoinicial->setText(QStringLiteral("75.00"));
    f.txtsaldoinicial->setEnabled(false);
    f.BitBtn1Click();
    EXPECT_EQ(
        resp.lastText(),
        QStringLiteral("Outro caixa já iniciou o movimento com este valor. Por favor digite o saldo de seu caixa !"));
    EXPECT_EQ(resp.messages().back().tipo, QLatin1Char('I'));
    // The refusal enables the field and resets it to 0.00. The enabled field is also what makes
    // the next confirmation count as typed, so the same 75.00 then passes.
    EXPECT_TRUE(f.txtsaldoinicial->isEnabled());
    EXPECT_EQ(f.txtsaldoinicial->text(), QStringLiteral("0.00"));
    EXPECT_EQ(linhas().recordCount(), 0);

    // The typed amount is confirmed with the question and never tested for repeats.
    f.txtsaldoinicial->setText(QStringLiteral("75.00"));
    f.BitBtn1Click();
    EXPECT_EQ(linhas().recordCount(), 2);
}

// A preset amount that no other register repeats is saved at once. The empty message list shows
// that the question belongs to typed amounts, and zero is a valid float.
TEST_F(AberturaCaixaTest, PresetFloatIsAcceptedWithoutQuestion)
{
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.FormShow();
    f.txtsaldoinicial->setText(QStringLiteral("0.00"));
    f.txtsaldoinicial->setEnabled(false);
    f.BitBtn1Click();
    EXPECT_TRUE(resp.messages().empty());
    EXPECT_EQ(linhas().recordCount(), 2);
}

// A supply adds one row to an open till and leaves the opening pair alone: two rows become three.
TEST_F(AberturaCaixaTest, SupplyWithTheRightAddsASupplyLine)
{
    testkit::db().exec("update senhas set rotaltersaldo='S' where operador='ANA'");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    testkit::Responder resp;
    T_FrmAberCaixa f;
    // Iniciar and chksup are set before FormShow, so the window is already in supply mode when it
    // loads.
    f.Iniciar = false;
    f.chksup->setChecked(true);
    f.FormShow();
    f.txtsaldoinicial->setText(QStringLiteral("40.50"));
    f.BitBtn1Click();
    DataSet ds = linhas();
    ASSERT_EQ(ds.recordCount(), 3);
    // Supplies and the opening float share the text 'Saldo inicial', so tipopagamento, SU against
    // SI, is what tells them apart.
    EXPECT_EQ(ds.field(2, "tipopagamento").asString(), QStringLiteral("SU"));
    EXPECT_EQ(ds.field(2, "dpfinanceiro").asString(), QStringLiteral("Saldo inicial"));
    EXPECT_EQ(ds.field(2, "valor").asCurrency(), moeda("40.50"));
    EXPECT_EQ(glb_caixaAberto, 1);
    ASSERT_EQ(diaAberto.size(), 1u);
    // The printer step receives the supply's own amount, 40.50, and not the till's new total of
    // 140.50.
    EXPECT_EQ(diaAberto[0], moeda("40.50"));
    // This row comes from the window's confirmation: abrirCaixa called directly leaves none, as
    // the refused change below shows with a count of zero.
    EXPECT_EQ(auditoria().recordCount(), 1);
}

// ANA lacks rotaltersaldo here, so confirming a change asks for a release. With the release
// rejected, the float stays at 100 and no audit row is written.
TEST_F(AberturaCaixaTest, ChangeWithoutRightAndRefusedReleaseChangesNothing)
{
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    testkit::Responder resp; // the release dialog is rejected
    T_FrmAberCaixa f;
    f.Iniciar = false;
    f.FormShow();
    f.txtsaldoinicial->setText(QStringLiteral("300"));
    f.BitBtn1Click();
    EXPECT_EQ(resp.dialogCount(), 1);
    EXPECT_EQ(linhas().field(0, "valor").asCurrency(), moeda("100"));
    EXPECT_EQ(auditoria().recordCount(), 0);
}

// The same float type exists in two branches. Changing 100 to 120 in 00001 must leave the 55 of
// 00002 alone, so the update has to filter by branch as well as by type.
TEST_F(AberturaCaixaTest, FloatChangeTouchesThisBranchOnly)
{
    testkit::db().exec("update senhas set rotaltersaldo='S' where operador='ANA'");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    inserir({.tipopagamento = "SI", .dpfinanceiro = "Saldo inicial", .valor = "55", .filial = "00002"});
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.Iniciar = false;
    f.FormShow();
    // The current float is loaded from this branch's row; 55 here would mean that the other
    // branch's row was read.
    EXPECT_EQ(f.Saldo, moeda("100"));
    f.txtsaldoinicial->setText(QStringLiteral("120.00"));
    f.BitBtn1Click();
    EXPECT_TRUE(resp.messages().empty()); // a float change asks no question
    EXPECT_EQ(
        testkit::db().scalar("select valor from caixa where tipopagamento='SI' and CodigoFilial='00001'").toString(),
        QStringLiteral("120.00"));
    EXPECT_EQ(
        testkit::db().scalar("select valor from caixa where tipopagamento='SI' and CodigoFilial='00002'").toString(),
        QStringLiteral("55.00"));
    DataSet a = auditoria();
    // A float change leaves two audit rows, in this order: the one under 'Saldo' with the old and
    // new values, then the general 'abertura de caixa' row.
    ASSERT_EQ(a.recordCount(), 2);
    EXPECT_EQ(a.field(0, "tabela").asString(), QStringLiteral("Saldo"));
    EXPECT_EQ(a.field(0, "acao").asString(), QStringLiteral("Alt.saldo. Anterior R$: 100.00 Novo R$: 120.00"));
    EXPECT_EQ(a.field(0, "usuario").asString(), QStringLiteral("ANA"));
    EXPECT_EQ(a.field(0, "usuariosolicitante").asString(), QStringLiteral("ANA"));
    EXPECT_EQ(a.field(1, "acao").asString(), QStringLiteral("abertura de caixa"));
}

// A supply that fails must not be treated like a failed opening: the till was open before it and
// has to stay flagged open.
TEST_F(AberturaCaixaTest, FailedSupplyLeavesTheTillOpen)
{
    testkit::db().exec("update senhas set rotaltersaldo='S' where operador='ANA'");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    glb_caixaAberto = 1;
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.Iniciar = false;
    f.chksup->setChecked(true);
    f.FormShow();
    // Eleven digits are more than the server accepts for the value, so the insert itself is
    // refused and the error path runs.
    f.txtsaldoinicial->setText(QStringLiteral("99999999999"));
    f.BitBtn1Click();
    EXPECT_TRUE(resp.lastText().startsWith(QStringLiteral("Erro ao inserir no caixa. Tente novamente !\r\r") +
                                           testkit::fraseDaFalha(db::TipoFalha::Recusa)))
        << resp.lastText().toStdString();
    EXPECT_EQ(linhas().recordCount(), 2);
    EXPECT_EQ(glb_caixaAberto, 1);
}

// Leaving the window sets the flag from the stored rows rather than trusting its earlier value: a
// flag of 1 without an opening drops to 0, while a till that has its rows stays at 1.
TEST_F(AberturaCaixaTest, IgnoreClosesOnlyATillThatIsNotOpen)
{
    testkit::Responder resp;
    {
        glb_caixaAberto = 1;
        T_FrmAberCaixa f;
        f.BitBtn2Click();
        EXPECT_EQ(glb_caixaAberto, 0);
    }
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("10"));
    {
        T_FrmAberCaixa f;
        f.BitBtn2Click();
        EXPECT_EQ(glb_caixaAberto, 1);
    }
}

TEST_F(AberturaCaixaTest, SupplyListAndDeletion)
{
    testkit::db().exec("update senhas set rotaltersaldo='S' where operador='ANA'");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("10"));
    // The two supplies differ in amount and hour, so the row that remains shows which one was
    // deleted.
    inserir({.tipopagamento = "SU", .dpfinanceiro = "Saldo inicial", .valor = "5", .horaabertura = "09:00:00"});
    inserir({.tipopagamento = "SU", .dpfinanceiro = "Saldo inicial", .valor = "6", .horaabertura = "10:00:00"});
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.Iniciar = false;
    f.FormShow();
    f.SpeedButton1Click();
    // The window itself is not shown, so isVisible would be false for the panel; isVisibleTo asks
    // whether it would appear with its parent.
    ASSERT_TRUE(f.pnlSuprimentos->isVisibleTo(&f));
    f.grdSuprimentos->setCurrentIndex(f.grdSuprimentos->model()->index(0, 0));
    f.BitBtn3Click();
    EXPECT_EQ(resp.lastText(), QStringLiteral("Excluir suprimento ?"));
    DataSet ds = linhas();
    ASSERT_EQ(ds.recordCount(), 3);
    // The first listed supply, 5, is gone. Of the four rows, the float, the difference line and
    // the supply of 6 remain, the last at position 2.
    EXPECT_EQ(ds.field(2, "valor").asCurrency(), moeda("6"));
}

// The float opens the fiscal day on the printer; a supply later in the day ("Alterar Saldo de Caixa",
// "&Suprimento") prints as a supply, not as a second opening of the day.
TEST_F(AberturaCaixaTest, OpeningOnABematechWorkstationOpensTheFiscalDayWithTheFloat)
{
    testkit::db().exec("update senhas set rotaltersaldo='S' where operador='ANA'");
    // Undoes the fixture's recorder for this test, so the opening runs through to the simulated
    // printer.
    cash::operacoesEcf() = cash::operacoesEcfPadrao();
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    ecf.reset();
    testkit::clearTables({"ecf"});
    testkit::db().exec("insert into ecf (id, modelo) values ('10.0.0.1', '1 - Bematech')");
    _dm5().ClientDataSetECF = testkit::db().select("select * from ecf where id='10.0.0.1'");
    testkit::Responder resp;
    T_FrmAberCaixa f;
    f.FormShow();
    EXPECT_TRUE(f.btabrir->isEnabled());
    f.txtsaldoinicial->setText(QStringLiteral("150.00"));
    f.BitBtn1Click();
    // The data module is shared with other tests, so the printer configuration is removed as soon
    // as the click is done; the second half of the test loads it again.
    _dm5().ClientDataSetECF = DataSet();
    EXPECT_EQ(ecf.suprimentos(), moeda("150"));
    EXPECT_EQ(glb_caixaAberto, 1);
    EXPECT_EQ(linhas().recordCount(), 2);
    EXPECT_EQ(ecf.tapeText().count(QStringLiteral("ABERTURA DO DIA")), 1) << ecf.tapeText().toStdString();

    _dm5().ClientDataSetECF = testkit::db().select("select * from ecf where id='10.0.0.1'");
    T_FrmAberCaixa g;
    g.Iniciar = false;
    testkit::mostrar(g);
    testkit::clicar(g.chksup);
    testkit::clicarEm(g.txtsaldoinicial);
    // Selecting the existing text makes the typed 20 replace it instead of being inserted into it.
    g.txtsaldoinicial->selectAll();
    testkit::digitar(QStringLiteral("20"));
    testkit::clicar(g.BitBtn1);
    _dm5().ClientDataSetECF = DataSet();
    // The printer's supplies add up: 150 from the opening plus 20 from the supply. The day-opening
    // text must still appear once, since the supply has its own receipt.
    EXPECT_EQ(ecf.suprimentos(), moeda("170"));
    EXPECT_EQ(ecf.tapeText().count(QStringLiteral("ABERTURA DO DIA")), 1) << ecf.tapeText().toStdString();
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("COMPROVANTE NÃO FISCAL - SUPRIMENTO")))
        << ecf.tapeText().toStdString();
}

// An opening the server stops (another workstation holding the till's rows past the wait, the session
// killed while it waits, a row the server refuses) tells the operator the window's text, then in
// Portuguese what happened and what to do, with the server's text after it; no till is opened, and
// "&Confirmar" pressed again opens it once.
TEST_F(AberturaCaixaTest, AnOpeningTheServerStopsIsToldInPortugueseAndOpensOnceWhenConfirmedAgain)
{
    for (const testkit::FalhaProvocada& falha :
         testkit::falhasProvocadas(_dm3().ConnecDm3, QStringLiteral("caixa"), QStringLiteral("valor < 0"))) {
        SCOPED_TRACE(falha.nome);
        // The same test body runs for every failure, so rows, flag and recorder are reset;
        // otherwise the till opened by one pass would make the next one a refused second opening.
        testkit::clearTables({"caixa", "auditoria"});
        glb_caixaAberto = 0;
        diaAberto.clear();
        testkit::Responder resp;
        T_FrmAberCaixa f;
        testkit::mostrar(f);
        // The amount is typed without clicking a field first, so the window must give the float
        // field the focus when it opens.
        testkit::digitar(QStringLiteral("120"));
        falha.provocar();
        testkit::clicar(f.BitBtn1);
        // Released before the assertions: a failing ASSERT leaves the function at once and would
        // otherwise leave the provoked failure in force.
        falha.liberar();
        // Two texts are expected, the confirmation question and then the error.
        ASSERT_EQ(resp.texts().size(), 2) << resp.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(resp.lastText().startsWith(QStringLiteral("Erro ao inserir no caixa. Tente novamente !\r\r") +
                                               testkit::fraseDaFalha(falha.tipo) +
                                               QStringLiteral("\r\rMensagem do servidor (")))
            << resp.lastText().toStdString();
        EXPECT_EQ(linhas().recordCount(), 0);
        EXPECT_EQ(glb_caixaAberto, 0);
        EXPECT_TRUE(diaAberto.empty());
        // The window must stay open with its amount, because the second attempt clicks confirm
        // without typing 120 again.
        ASSERT_TRUE(f.isVisible());

        resp.clear();
        testkit::clicar(f.BitBtn1);
        EXPECT_EQ(resp.texts().size(), 1) << resp.texts().join(QLatin1Char('|')).toStdString();
        // Exactly one pair of rows shows that the first attempt left nothing behind, not even the
        // float without its difference line.
        EXPECT_EQ(testkit::linhas(testkit::db(), QStringLiteral("select dpfinanceiro, valor from caixa where"
                                                                " operador = 'ANA' and CodigoFilial = '00001'"
                                                                " order by id")),
                  (QStringList{QStringLiteral("Saldo inicial 120.00"), QStringLiteral("Diferenca 0.00")}));
        EXPECT_EQ(glb_caixaAberto, 1);
        EXPECT_FALSE(f.isVisible());
    }
}
