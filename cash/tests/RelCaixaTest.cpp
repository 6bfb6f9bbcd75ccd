/*
 * Checks the register report on its three outputs: the printed page, the lines sent to a fiscal
 * printer and the T_FrmRelCaixa window. The page and text tests need no ledger rows; they pass a
 * hand-made summary and a fixed header to the cash functions and compare the resulting lines by
 * position. The window tests open a register or write rows first, then create the window, whose
 * constructor argument selects the scope, and read its fields after it has loaded. Questions and
 * dialogs are answered through a Responder, which must have its answers queued before the click
 * that needs them.
 */
#include "cash/AberturaCaixa.h"
#include "cash/screens/RelatorioCaixa.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "core/Sessao.h"
#include "CashFixture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"
#include "devices/FiscalPrinter.h"
#include "fiscal/Servicos.h"
#include "fiscal/tests/CupomDepois.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace cashtest;

namespace relcaixatest {

// Only the scope varies between tests. The fixed date and time make the header line exact:
// 02/03/2026 | 18:30:05.
cash::CabecalhoCaixa cabecalho(cash::TipoEscopo escopo)
{
    cash::CabecalhoCaixa cab;
    cab.escopo = escopo;
    cab.fantasia = QStringLiteral("LOJA CENTRO");
    cab.operador = QStringLiteral("ANA");
    cab.ip = QStringLiteral("10.0.0.1");
    cab.abertura = QStringLiteral("08:00:00");
    cab.agora = QDateTime(QDate(2026, 3, 2), QTime(18, 30, 5));
    cab.titulo = QStringLiteral("TOLV.net - Enterprise");
    cab.versao = QStringLiteral("1.0.0");
    return cab;
}

// Figures chosen so that each derived value is easy to tell apart: the balance is 100 + 1234.50 =
// 1334.50, the average per coupon 300 / 3 = 100, and the profit 300 - 200 = 100, which is 50% of
// the cost. The 10.00 received by bank slip stays out of the balance.
cash::ResumoCaixa exemplo()
{
    cash::ResumoCaixa r;
    r.saldo = moeda("100");
    r.Dinheiro = moeda("1234.5");
    r.ReceitaVenda = moeda("300");
    r.CustosVenda = moeda("200");
    r.QtdCupons = 3;
    r.recebimento = moeda("10");
    r.RecebimentoBL = moeda("10");
    // Derives the balance from the fields above, so it has to come after they are set.
    cash::calcularSaldo(r);
    return r;
}

// Joins label and masked value without a separator, as the page shows them when the label is
// exactly 19 characters long and the value starts on column 20. A longer label is partly
// overprinted and cannot be checked with this helper. The label is decoded as UTF-8 because some
// contain accents.
QString linhaValor(const char* rotulo, const char* valor)
{
    return QString::fromUtf8(rotulo) + report::TextReport::formatMask(QStringLiteral("###,###,##0.00"), moeda(valor));
}

} // namespace relcaixatest

using namespace relcaixatest;

class RelCaixaTest : public CashTest {};

// pageLines counts from 0, so l[1] is the second printed line. The operator's header ends with the
// rule on l[4], and the amounts start right below it. In the terms of the layout, L is 4 and line
// L+n is found at l[L+n-1].
TEST_F(RelCaixaTest, SimpleReportByOperator)
{
    report::TextReport rel;
    cash::imprimirSimples(rel, exemplo(), cabecalho(cash::TipoEscopo::Operador));
    const QStringList l = rel.pageLines(1);
    EXPECT_EQ(l[1], QStringLiteral("CAIXA POR OPERADOR - Simples"));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Op.:ANA")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("Data : 02/03/2026 | 18:30:05")));
    EXPECT_EQ(l[3], QStringLiteral("Abertura do caixa : 08:00:00 -"));
    EXPECT_EQ(l[4], QString(80, QLatin1Char('=')));
    EXPECT_EQ(l[5], linhaValor("Saldo Inicial(+) R$", "100"));
    EXPECT_EQ(l[6], linhaValor("Venda a vista(+) R$", "1234.50"));
    // The label fills columns 1 to 20; the value's mask starts on column 20.
    EXPECT_EQ(l[18], QStringLiteral("Saldo em caixa(=) R") +
                         report::TextReport::formatMask(QStringLiteral("###,###,##0.00"), moeda("1334.50")));
    // Slips exist: the total with slips and deposits on L+17, from column 35.
    EXPECT_TRUE(l[20].contains(QStringLiteral("TOTAL(Bol+Dp.C/C) R$:")));
    // The count ends on column 22: 12 characters of label, 9 blanks and the digit.
    EXPECT_EQ(l[31], QStringLiteral("Qtd cupons :") + QString(9, QLatin1Char(' ')) + QStringLiteral("3"));
    EXPECT_EQ(l[32], linhaValor("Média por cupom R$:", "100"));
    // No page foot: the rest of the page is blank.
    for (int i = 33; i < 66; ++i)
        EXPECT_TRUE(l[i].isEmpty()) << i;
}

// The detailed layout nearly fills the page: with the four header lines of this scope its last
// line is L+60 = 64, out of 66. The page is checked twice, as text lines and as drawing
// operations, because two texts drawn over each other need not show up in the text lines.
TEST_F(RelCaixaTest, TheDetailedReportOfAnOperatorEndsOnItsPageWithNothingPrintedOverItsLastLines)
{
    report::TextReport rel;
    cash::imprimirDetalhe(rel, exemplo(), cabecalho(cash::TipoEscopo::Operador), true);
    ASSERT_EQ(rel.document().pageCount(), 1);
    const QStringList l = rel.pageLines(1);
    const int L = 4;
    EXPECT_EQ(l[L + 56 - 1], linhaValor("Saldo em caixa.. R$", "1334.50"));
    EXPECT_EQ(l[L + 59 - 1], QStringLiteral("Qtd cupons :") + QString(9, QLatin1Char(' ')) + QStringLiteral("3"));
    EXPECT_EQ(l[L + 60 - 1], linhaValor("Média por cupom R$:", "100"));
    EXPECT_TRUE(l[64].isEmpty() && l[65].isEmpty());
    // On the page itself: every text of the last two lines is drawn once, on its own line.
    const double yQtd = rel.yOfLine(L + 59), yMedia = rel.yOfLine(L + 60);
    // Counts the texts drawn below the position of line L+59. The expected 4 includes that line's
    // own label and value, so a text's y lies below the value yOfLine gives for its line. A strict
    // comparison is therefore enough to take in both lines and leave out line L+58.
    int naUltimas = 0;
    // Operations of other kinds than text are passed over.
    for (const auto& op : rel.document().pages.front().ops)
        if (const auto* t = std::get_if<report::TextOp>(&op))
            if (t->y > yQtd)
                ++naUltimas;
    EXPECT_EQ(naUltimas, 4); // label and value of each
    EXPECT_LT(yMedia, rel.document().pages.front().height);
}

// This scope prints no opening time, so its header is one line shorter and every later line moves
// up by one: the first amount is on l[4] instead of l[5], and the average on l[31] instead of
// l[32].
TEST_F(RelCaixaTest, TerminalScopeHasThreeHeaderLinesAndNoAverageWithoutCoupons)
{
    cash::ResumoCaixa r = exemplo();
    // With no coupons there is nothing to divide by; the page then keeps the label of the average
    // and leaves its value out.
    r.QtdCupons = 0;
    report::TextReport rel;
    cash::imprimirSimples(rel, r, cabecalho(cash::TipoEscopo::Terminal));
    const QStringList l = rel.pageLines(1);
    EXPECT_EQ(l[1], QStringLiteral("CAIXAS DESTE TERMINAL - Simples"));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Op.:ANA  Terminal:  10.0.0.1")));
    EXPECT_EQ(l[3], QString(80, QLatin1Char('=')));
    EXPECT_EQ(l[4], linhaValor("Saldo Inicial(+) R$", "100"));
    EXPECT_EQ(l[31], QStringLiteral("Média por cupom R$:"));
}

// The last argument of imprimirDetalhe says whether cost and profit may be shown. Both calls use
// the same figures, so the masks are the only difference being tested. The percentage is hidden
// too, since it would give the cost away.
TEST_F(RelCaixaTest, DetailedReportMasksCostWithoutTheRight)
{
    report::TextReport semDireito;
    cash::imprimirDetalhe(semDireito, exemplo(), cabecalho(cash::TipoEscopo::Filial), false);
    QStringList l = semDireito.pageLines(1);
    EXPECT_EQ(l[1], QStringLiteral("TODOS OS CAIXAS - Detalhado"));
    // The branch scope has a header of three lines, like the terminal's, so L is 3 here and not 4.
    const int L = 3;
    EXPECT_TRUE(l[L + 49 - 1].endsWith(QStringLiteral("Custo       ****")));
    EXPECT_TRUE(l[L + 50 - 1].endsWith(QStringLiteral("Lucro       ****    **,00%")));

    report::TextReport comDireito;
    cash::imprimirDetalhe(comDireito, exemplo(), cabecalho(cash::TipoEscopo::Filial), true);
    l = comDireito.pageLines(1);
    EXPECT_TRUE(l[L + 50 - 1].contains(QStringLiteral("100.00")));
    // The percentage is taken on the cost: 100 / 200 = 50%. On the sales it would be 33.33%.
    EXPECT_TRUE(l[L + 50 - 1].endsWith(QStringLiteral("50.00%")));
    // Compared with startsWith because the detailed layout has a second column to the right on the
    // same lines.
    EXPECT_TRUE(l[L + 3 - 1].startsWith(linhaValor("Venda à vista... R$", "1234.50")));
}

// The fiscal printer gets a plain list of texts instead of a page, with a rule of 30 characters
// instead of 80. It also differs without coupons: here the average is written as 0.00, while the
// page leaves it blank.
TEST_F(RelCaixaTest, ManagementReportTexts)
{
    cash::ResumoCaixa r = exemplo();
    r.QtdCupons = 0;
    const QStringList t = cash::textosGerencial(r, cabecalho(cash::TipoEscopo::Operador));
    EXPECT_EQ(t[0], QStringLiteral("TOLV.net - Enterprise - 1.0.0"));
    EXPECT_EQ(t[1], QStringLiteral("CAIXA POR OPERADOR "));
    EXPECT_EQ(t[4], QString(30, QLatin1Char('=')));
    // The expected amount comes from the summary itself, so this pins the label and the
    // formatting, not the sum.
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL(Bol+Dp.C/C)R$:") + cash::moedaCaixa(r.totalComBoletos())));
    EXPECT_EQ(t.last(), QStringLiteral("Média por cupom R$: 0.00"));
}

// Float 100 + cash 50 + cheque 20 give the balance of 170. The net balance of 150 leaves out the
// cheque, which falls due in five days.
TEST_F(RelCaixaTest, WindowShowsTheOperatorsTotalsAndPreviewsThePrintout)
{
    testkit::db().exec("insert into senhas (operador, senha) values ('ANA', '')");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "50"});
    inserir(
        {.tipopagamento = "CH", .dpfinanceiro = "Venda", .valor = "20", .vencimento = QDate::currentDate().addDays(5)});
    testkit::Responder resp;
    T_FrmRelCaixa f(QStringLiteral("O"));
    // Calls the show handler directly, so the totals are loaded without putting the window on
    // screen.
    f.FormShow();
    EXPECT_EQ(f.Label10->text(), QStringLiteral("OPERADOR: ANA"));
    EXPECT_EQ(f.txtSaldoInicial->text(), QStringLiteral("100.00"));
    EXPECT_EQ(f.txtcheque->text(), QStringLiteral("20.00"));
    EXPECT_EQ(f.txtSaldo->text(), QStringLiteral("170.00"));
    EXPECT_EQ(f.lblSaldoLiq->text(), QStringLiteral("150.00"));
    EXPECT_EQ(f.lblTitulo->text(),
              QStringLiteral("Relatório de caixa   ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.saldoCaixa(), moeda("170"));

    QString legenda;
    int paginas = 0;
    resp.answer(false); // "Imprimir relatório detalhado ?": the simple report
    // The preview exists only while the click below is being handled, so the handler copies out
    // the title and page count for the later checks. The cast to a reference throws if some other
    // dialog appears, which fails the test.
    resp.onDialog([&](QDialog& d) {
        auto& p = dynamic_cast<report::PreviewWindow&>(d);
        legenda = p.windowTitle();
        paginas = int(p.document().pages.size());
        return 0;
    });
    f.SpeedButton1Click();
    EXPECT_EQ(resp.texts(), QStringList{QStringLiteral("Imprimir relatório detalhado ?")});
    EXPECT_EQ(legenda, QStringLiteral("Preview - Relatório de Caixa"));
    EXPECT_EQ(paginas, 1);
}

// Three sales of the day: a coupon of goods, a service order paid at the desk and a fuel sale. The
// window counts the three, and the average divides the sales total by them; a cheque exchange is no sale.
TEST_F(RelCaixaTest, EverySaleOfTheDayCountsAsACoupon)
{
    testkit::db().exec("insert into senhas (operador, senha) values ('ANA', '')");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    // Documents 1 to 3 count, although their departments differ. Document 4 is a cheque exchange
    // and would make the count 4 if departments were not filtered.
    testkit::db().exec(
        "insert into contdocs (documento, data, operador, codigofilial, concluido, estornado, dpfinanceiro) values"
        " (1, current_date, 'ANA', '00001', 'S', 'N', 'Venda'), (2, current_date, 'ANA', '00001', 'S', 'N', 'Servicos'),"
        " (3, current_date, 'ANA', '00001', 'S', 'N', 'postos'), (4, current_date, 'ANA', '00001', 'S', 'N', 'Troca CH')");
    // The totals are line totals and are not multiplied by the quantity, as the third row with
    // quantity 10 shows: 120.50 + 75.28 + 50 = 245.78, and 245.78 / 3 = 81.93 after rounding.
    testkit::db().exec(
        "insert into venda (documento, data, codigofilial, operador, id, quantidade, embalagem, custo, total, ratdesc,"
        " rateioencargos, cancelado) values (1, current_date, '00001', 'ANA', '10.0.0.1', 1, 1, 10, 120.50, 0, 0, 'N'),"
        " (2, current_date, '00001', 'ANA', '10.0.0.1', 1, 1, 0, 75.28, 0, 0, 'N'),"
        " (3, current_date, '00001', 'ANA', '10.0.0.1', 10, 1, 4, 50, 0, 0, 'N')");
    testkit::Responder resp;
    T_FrmRelCaixa f(QStringLiteral("O"));
    f.FormShow();
    EXPECT_EQ(f.txtQtdCupons->text(), QStringLiteral("3"));
    EXPECT_EQ(f.txtMediaCupons->text(), QStringLiteral("81.93"));
    EXPECT_EQ(resp.texts(), QStringList());
}

// Without ledger rows the title says so in place of the date, and the occurrence button is
// disabled.
TEST_F(RelCaixaTest, BranchWithoutRowsShowsNoMovement)
{
    testkit::Responder resp;
    T_FrmRelCaixa f(QStringLiteral("F"));
    f.FormShow();
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Relatório de caixa  sem movimento"));
    EXPECT_FALSE(f.bitOcorrencia->isEnabled());
    EXPECT_EQ(f.txtSaldo->text(), QStringLiteral("0.00"));
}

// Follows a shortage from the typed amount to the ledger. The amount goes to the difference line
// of the branch and the text to the opening line, type SI, and the window's balance is then up to
// date: 100 - 10 = 90.
TEST_F(RelCaixaTest, OccurrenceStoresTheShortageOnThisBranchsDifferenceLine)
{
    testkit::db().exec("insert into senhas (operador, senha, rotsobrafalta) values ('ANA', '', 'S')");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    // A difference line of another branch, which must still be 0.00 at the end. An update that
    // forgot the branch would change it as well.
    inserir({.dpfinanceiro = "Diferenca", .valor = "0", .filial = "00002"});
    testkit::Responder resp;
    T_FrmRelCaixa f(QStringLiteral("O"));
    f.bitOcorrenciaClick();
    f.Memo1->setPlainText(QStringLiteral("Faltou troco"));
    f.txtFalta->setText(QStringLiteral("10"));
    // Leaving the field turns the typed 10 into -10.00. It is left twice on purpose: a second exit
    // must keep the negative amount and not turn it back into 10.00.
    f.txtFaltaExit();
    f.txtFaltaExit();
    EXPECT_EQ(f.txtFalta->text(), QStringLiteral("-10.00"));
    f.bitocorClick();
    Connection& c = testkit::db();
    EXPECT_EQ(c.scalar("select valor from caixa where dpfinanceiro='Diferenca' and CodigoFilial='00001'").toString(),
              QStringLiteral("-10.00"));
    EXPECT_EQ(c.scalar("select ocorrencia from caixa where tipopagamento='SI'").toString(),
              QStringLiteral("Faltou troco"));
    EXPECT_EQ(c.scalar("select valor from caixa where dpfinanceiro='Diferenca' and CodigoFilial='00002'").toString(),
              QStringLiteral("0.00"));
    EXPECT_EQ(f.valores().diferenca, moeda("-10"));
    EXPECT_EQ(f.txtSaldo->text(), QStringLiteral("90.00"));
}

// Sends the report to the simulated printer and reads it back from the paper tape. The printer and
// the ECF data set are shared with other tests, so the first is reset before use and the second
// emptied at the end.
TEST_F(RelCaixaTest, ManagementReportOnTheBematechPrinter)
{
    devices::SimulatedFiscalPrinter& ecf = devices::fiscalPrinter(devices::Vendor::Bematech);
    ecf.reset();
    testkit::clearTables({"ecf"});
    testkit::db().exec("insert into ecf (id, modelo) values ('10.0.0.1', '1 - Bematech')");
    _dm5().ClientDataSetECF = testkit::db().select("select * from ecf where id='10.0.0.1'");
    testkit::db().exec("insert into senhas (operador, senha) values ('ANA', '')");
    cash::abrirCaixa(testkit::db(), sessaoAtual(), glb_versao, moeda("100"));
    testkit::Responder resp;
    // Answers are used in the order the questions appear: yes to the fiscal printer, then no to
    // the non-fiscal one.
    resp.answer(true);  // "Imprimir para ECF ?"
    resp.answer(false); // "Imprimir relatório para impressora não-fiscal ?"
    T_FrmRelCaixa f(QStringLiteral("O"));
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Imprimir"));
    // Only the first two messages are compared, so a later one would not fail this check.
    EXPECT_EQ(resp.texts().mid(0, 2), (QStringList{QStringLiteral("Imprimir para ECF ?"),
                                                   QStringLiteral("Imprimir relatório para impressora não-fiscal ?")}));
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("CAIXA POR OPERADOR"))) << ecf.tapeText().toStdString();
    EXPECT_TRUE(ecf.tapeText().contains(QStringLiteral("Saldo Inicial(+)..")));
    EXPECT_EQ(resp.dialogCount(), 0); // no text report
    // The report was closed: the next coupon sells.
    fiscaltest::venderCupomDepois(fiscal::servicos().impressora(), ecf);
    _dm5().ClientDataSetECF = DataSet();
}

// The report is reached through a static function member, shared by all windows of the class. The
// window decides in its constructor whether the button is enabled, so the member has to be set
// before each window is created.
TEST_F(RelCaixaTest, TheSalesByProductButtonHandsTheWorkingDateToTheInstalledReport)
{
    testkit::Responder resp;
    // Kept so that the installed report can be put back for the tests that follow.
    const auto anterior = T_FrmRelCaixa::vendasPorProduto;
    T_FrmRelCaixa::vendasPorProduto = nullptr;
    {
        T_FrmRelCaixa f(QStringLiteral("F"));
        EXPECT_FALSE(f.SpeedButton23->isEnabled()) << "without the report the button stays disabled";
    }
    QList<QDate> pedidas;
    T_FrmRelCaixa::vendasPorProduto = [&](QWidget*, const QDate& d) { pedidas << d; };
    {
        T_FrmRelCaixa f(QStringLiteral("F"));
        testkit::mostrar(f);
        testkit::clicar(f.SpeedButton23);
    }
    // The lambda holds a reference to the local list, so it must be taken out of the static member
    // before the test returns.
    T_FrmRelCaixa::vendasPorProduto = anterior;
    EXPECT_EQ(pedidas, QList<QDate>{glb_data});
}
