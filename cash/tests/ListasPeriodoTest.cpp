// The period lists over both archives of closed registers: each payment-type list for a fixture of
// two branches, two operators and every payment type (rows, heading, period total), the page break
// after line 59, the operator matched exactly, occurrences and reversals, the printouts of the
// totals, and the same lists after the yearly archiving.

#include "cash/ArquivoMorto.h"
#include "cash/screens/ImpressaoPeriodo.h"
#include "cash/screens/ListasPeriodo.h"
#include "cash/screens/T_FrmCaixaPer.h"
#include "cash/tests/CashFixture.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>

namespace listasperiodotest {

// Both dates are derived from the current year and lie on either side of New Year, so a period
// from the first to the second spans both archive tables whenever the tests run.
const QDate ontemAno = QDate(QDate::currentDate().year() - 1, 12, 30);
const QDate hojeAno = QDate(QDate::currentDate().year(), 1, 2);

// One line of a closed register, with defaults for whatever a test doesn't care about. Tests fill
// it with designated initialisers, which C++ accepts only in declaration order, so moving a field
// breaks the callers that name it out of order.
struct Arq {
    QString tabela = QStringLiteral("caixaarquivo");
    QString tp, dp;
    QString valor;
    int documento = 0;
    QString nome;
    QString operador = QStringLiteral("ANA");
    QString filial = QStringLiteral("00001");
    QDate data = hojeAno;
    QString historico;
    QString ocorrencia;
};

// Inserts one row into the archive named in a.tabela. A table name can't be a bound parameter, so
// it goes in through arg(), while the values are bound. The due date repeats the row's date, and
// the client code is fixed at 7, which the receipt discount test later expects in front of the
// name.
void arq(const Arq& a)
{
    testkit::db().exec(QStringLiteral("insert into %1 (tipopagamento, dpfinanceiro, valor, documento, nome, operador,"
                                      " CodigoFilial, data, vencimento, historico, ocorrencia, codigocliente)"
                                      " values (:tp, :dp, :v, :doc, :n, :op, :f, :d, :d, :h, :oc, 7)")
                           .arg(a.tabela),
                       {{QStringLiteral("tp"), a.tp},
                        {QStringLiteral("dp"), a.dp},
                        {QStringLiteral("v"), a.valor},
                        {QStringLiteral("doc"), a.documento},
                        {QStringLiteral("n"), a.nome},
                        {QStringLiteral("op"), a.operador},
                        {QStringLiteral("f"), a.filial},
                        {QStringLiteral("d"), a.data},
                        {QStringLiteral("h"), a.historico},
                        {QStringLiteral("oc"), a.ocorrencia}});
}

// The values are positional and must follow the field order of CabecalhoPeriodo. The issue date is
// fixed and independent of the period, so the heading can be compared as literal text.
cash::CabecalhoPeriodo cab()
{
    return {QStringLiteral("LOJA CENTRO"),
            QStringLiteral("ANA"),
            QStringLiteral("Todos"),
            QStringLiteral("TOLV"),
            QStringLiteral("1.0.0"),
            QDate(2026, 3, 2),
            ontemAno,
            hojeAno};
}

cash::FiltroListas filtro(const QString& operador = QStringLiteral("Todos"))
{
    return {ontemAno, hojeAno, QStringLiteral("00001 - Matriz"), operador};
}

// Builds the expected total line: the label padded to coluna - 1 characters, then the masked
// value, so the value starts at the 1-based column coluna. "Total R$ :" has 10 characters and gets
// 4 spaces for the default 15. A longer label isn't cut and would push the value to the right.
QString total(const char* rotulo, const char* mascara, const char* valor, int coluna = 15)
{
    // Padding counts characters, not bytes, so the UTF-8 must be decoded first: "Média por cupom
    // R$:" is 19 characters but 20 bytes.
    QString t = QString::fromUtf8(rotulo);
    t = t.leftJustified(coluna - 1, QLatin1Char(' '));
    return t + report::TextReport::formatMask(QString::fromUtf8(mascara), cashtest::moeda(valor));
}

// Common data for the period lists: rows spread over the two archives plus the period totals that
// the printouts receive. Document numbers identify the rows in the assertions, so changing one
// here means changing the expected sequences below.
class ListasPeriodoTest : public cashtest::CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // Rows left over in these tables would show up as extra lines and shift the indexes that
        // the tests check.
        testkit::clearTables({"caixaarquivo_arq", "vendaarquivo"});
        const QString old = QStringLiteral("caixaarquivo_arq");
        // One line of each list in each archive; another branch's line and a receipt in cash that
        // the money list leaves out.
        arq({.tp = "DH", .dp = "Venda", .valor = "10", .documento = 101, .nome = "JOAO", .historico = "Venda"});
        arq({.tabela = old,
             .tp = "DH",
             .dp = "Venda",
             .valor = "11",
             .documento = 102,
             .nome = "ZECA",
             .operador = "BIA",
             .data = ontemAno,
             .historico = "Venda"});
        // Matches the cash list in everything but the branch, so 103 turning up in the output
        // would mean the branch filter failed.
        arq({.tp = "DH", .dp = "Venda", .valor = "99", .documento = 103, .nome = "OUTRA", .filial = "00002"});
        // Expected in the receipts list instead, where the kind of movement decides and not the
        // payment type.
        arq({.tp = "DH", .dp = "Recebimento", .valor = "5", .documento = 104, .nome = "RITA"});
        arq({.tp = "CH", .dp = "Venda", .valor = "20", .documento = 201, .nome = "JOAO"});
        arq({.tabela = old,
             .tp = "CH",
             .dp = "Venda",
             .valor = "21",
             .documento = 202,
             .nome = "ZECA",
             .data = ontemAno});
        arq({.tp = "CA", .dp = "Venda", .valor = "30", .documento = 301, .nome = "JOAO"});
        // The card list has to collect type FN together with CA, so 302 and 301 are expected in
        // the same list.
        arq({.tabela = old, .tp = "FN", .dp = "Venda", .valor = "31", .documento = 302, .data = ontemAno});
        arq({.tp = "CR", .dp = "Crediario", .valor = "40", .documento = 401, .nome = "BRUNO"});
        arq({.tabela = old,
             .tp = "CR",
             .dp = "Crediario",
             .valor = "41",
             .documento = 402,
             .nome = "ALICE",
             .data = ontemAno});
        // Paid by cheque, yet expected among the receipts and not in the cheque list. Its kind
        // also differs from plain "Recebimento", so the receipts list must accept both spellings.
        arq({.tp = "CH", .dp = "Recebimento est", .valor = "50", .documento = 501, .nome = "RUI"});
        arq({.tp = "DV", .dp = "Venda", .valor = "60", .documento = 601, .nome = "DORA"});
        arq({.tp = "RN", .dp = "Recebimento", .valor = "70", .documento = 701, .nome = "RENE"});
        arq({.tp = "PD", .dp = "Recebimento", .valor = "80", .documento = 801, .nome = "PEDRO"});
        arq({.tp = "DH", .dp = "Venda", .valor = "-3", .documento = 901, .nome = "ESTORNO"});
        // Has no payment type, so it stays out of the payment lists. It serves two other
        // printouts: the occurrences, and the reversals because its value is negative.
        arq({.tabela = old, .dp = "Diferenca", .valor = "-2", .data = ontemAno, .ocorrencia = "faltou troco"});
        // A difference of zero must not be printed as an occurrence even though it carries a text.
        arq({.dp = "Diferenca", .valor = "0", .ocorrencia = "nada"});
        // These figures are unrelated to the rows on purpose. The cash rows add up to 10 + 11 - 3
        // = 18, so a printed 1000 shows that the total comes from here.
        t.Dinheiro = cashtest::moeda("1000");
        t.Cheque = cashtest::moeda("2000");
        t.cartao = cashtest::moeda("3000");
        t.CrediarioVenda = cashtest::moeda("4000");
        t.recebimento = cashtest::moeda("5000");
        t.Devolucao = cashtest::moeda("6000");
        t.Renegociacao = cashtest::moeda("7000");
        t.Perdao = cashtest::moeda("8000");
    }

    // Prints one list and returns the lines of its pages joined end to end, so the indexes of page
    // 1 stay valid for the caller. With mov given, the lists that feed the summary also add their
    // rows to it.
    QStringList lista(cash::ListaPeriodo l, const cash::FiltroListas& f = filtro(), bool porNome = false,
                      T_frmMovimentoDiarioCaixa* mov = nullptr)
    {
        report::TextReport rel;
        cash::imprimirListaPeriodo(rel, testkit::db(), l, f, t, cab(), porNome, mov);
        QStringList todas;
        for (int p = 1; p <= rel.page(); ++p)
            todas << rel.pageLines(p);
        return todas;
    }

    // Filled in SetUp and passed to the printouts. A test may change it before printing, because
    // GoogleTest creates a new fixture object for each test.
    cash::TotaisPeriodo t;
};

// Runs the eight lists against the same data, so every case also checks that rows of the other
// types stay out. In the lists that draw on both archives, last year's document comes first.
TEST_F(ListasPeriodoTest, EachPaymentListReadsBothArchivesOfTheBranchAndTotalsThePeriodFigure)
{
    using L = cash::ListaPeriodo;
    const QString mascara = QStringLiteral("###,###,##0.00");
    struct Caso {
        L lista;
        QString titulo;
        // For cash, 102 leads because it is dated last year, 901 and 101 follow, and the receipt
        // 104 and the other branch's 103 are absent.
        QStringList documentos; // in order
        QString totalLinha;
    };
    const QString dinheiro = QStringLiteral("Total R$ :");
    // The total lines differ on purpose: store credit and receipts use other labels and the
    // shorter mask, so their values end further left than in the other lists.
    const std::vector<Caso> casos = {
        {L::Dinheiro, "Entradas em Dinheiro", {"102", "901", "101"}, total("Total R$ :", "###,###,##0.00", "1000")},
        {L::Cheque, "Entradas em Cheque", {"202", "201"}, total("Total R$ :", "###,###,##0.00", "2000")},
        {L::Cartao, "Entradas em Cartão", {"302", "301"}, total("Total R$ :", "###,###,##0.00", "3000")},
        {L::Crediario, "Entradas em Crediário", {"402", "401"}, total("Total : R$", "###,##0.00", "4000")},
        {L::Recebimentos, "Entradas em Recebimentos", {"104", "501"}, total("Total :R$", "###,##0.00", "5000")},
        {L::Devolucoes, "Devoluções", {"601"}, total("Total R$ :", "###,###,##0.00", "6000")},
        {L::Renegociacoes, "Renegociações", {"701"}, total("Total R$ :", "###,###,##0.00", "7000")},
        {L::Perdoes, "Perdões", {"801"}, total("Total R$ :", "###,###,##0.00", "8000")},
    };
    for (const Caso& caso : casos) {
        // Names the list in a failure message; without it, a failed line in the loop wouldn't tell
        // which case was running.
        SCOPED_TRACE(caso.titulo.toStdString());
        const QStringList l = lista(caso.lista);
        EXPECT_TRUE(l[1].startsWith(QStringLiteral("Caixas encerrados - ") + caso.titulo));
        EXPECT_TRUE(l[1].endsWith(QStringLiteral("Data : 02/03/2026")));
        EXPECT_TRUE(l[2].endsWith(QStringLiteral("Emitido por : ANA")));
        EXPECT_EQ(l[3], QStringLiteral("operador:Todos"));
        EXPECT_EQ(l[4], QString(80, QLatin1Char('=')));
        EXPECT_TRUE(l[5].contains(QStringLiteral("[ DOC") + QString()) || l[5].contains(QStringLiteral("DOC.")));
        const int n = int(caso.documentos.size());
        // Rows begin at index 6, with the document number after one leading character. The rule
        // and the total then follow at 6 + n and 7 + n: for the three cash rows, indexes 9 and 10.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(l[6 + i].mid(1, 3), caso.documentos[i]) << l[6 + i].toStdString();
        EXPECT_EQ(l[6 + n], QString(80, QLatin1Char('-')));
        EXPECT_EQ(l[7 + n], caso.totalLinha);
        // The footer has a fixed place at the bottom of the page, whatever the number of rows.
        EXPECT_EQ(l[62], QString(80, QLatin1Char('=')));
        EXPECT_TRUE(l[63].endsWith(QStringLiteral("Página: 001")));
    }
    // Rows as the Part's columns put them.
    const QStringList d = lista(L::Dinheiro);
    // Row 102 carries history and name, and both share the column that starts at character 26. The
    // value takes 14 characters from position 9, right-aligned.
    EXPECT_EQ(d[6].mid(26), QStringLiteral("Venda ZECA"));
    EXPECT_EQ(d[6].mid(9, 14), QStringLiteral("         11.00"));
}

TEST_F(ListasPeriodoTest, OperatorIsMatchedExactlyAndTheStoreCreditListOrdersByName)
{
    // "ANABEL" begins with "ANA", so a prefix match would let 111 in. With an exact match ANA has
    // two cash rows, 901 and 101, and the rule must come right after them; 102 belongs to BIA.
    arq({.tp = "DH", .dp = "Venda", .valor = "1", .documento = 111, .operador = "ANABEL"});
    const QStringList l = lista(cash::ListaPeriodo::Dinheiro, filtro(QStringLiteral("ANA")));
    EXPECT_EQ(l[6].mid(1, 3), QStringLiteral("901"));
    EXPECT_EQ(l[7].mid(1, 3), QStringLiteral("101"));
    EXPECT_EQ(l[8], QString(80, QLatin1Char('-')));

    // By date: last year's ALICE first anyway; by name ALICE before BRUNO as well, so move ALICE on.
    testkit::db().exec("update caixaarquivo_arq set nome = 'XAVIER' where documento = 402");
    // By date 402 still leads, since it is from last year, although XAVIER now sorts after BRUNO.
    EXPECT_EQ(lista(cash::ListaPeriodo::Crediario)[6].mid(1, 3), QStringLiteral("402"));
    // The last argument asks for name order, which puts BRUNO's 401 before XAVIER's 402 and
    // ignores the dates.
    EXPECT_EQ(lista(cash::ListaPeriodo::Crediario, filtro(), true)[6].mid(1, 3), QStringLiteral("401"));
}

TEST_F(ListasPeriodoTest, ListsBreakAfterLineFiftyNineIncludingThePardonList)
{
    // Documents 900 to 959 join 801 from the fixture, making 61 rows, more than one page can hold.
    for (int i = 0; i < 60; ++i)
        arq({.tp = "PD", .dp = "Recebimento", .valor = "1", .documento = 900 + i, .nome = "P"});
    report::TextReport rel;
    cash::imprimirListaPeriodo(rel, testkit::db(), cash::ListaPeriodo::Perdoes, filtro(), t, cab());
    ASSERT_EQ(rel.page(), 2);
    const QStringList p1 = rel.pageLines(1);
    const QStringList p2 = rel.pageLines(2);
    // Heading on line 6, rows on lines 7 to 60, then "Continua ..." two lines further.
    // The list has no order of its own: the lines as stored, 801 first.
    EXPECT_EQ(p1[58].mid(1, 3), QStringLiteral("951"));
    EXPECT_EQ(p1[61].mid(59), QStringLiteral("Continua ..."));
    EXPECT_TRUE(p2[1].startsWith(QStringLiteral("Caixas encerrados - Perdões")));
    EXPECT_EQ(p2[5].mid(1, 3), QStringLiteral("952"));
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));
    // Page 2 starts its rows at index 5 and takes the remaining eight, 952 to 959, so the rule
    // lands at index 13.
    EXPECT_EQ(p2[5 + 8], QString(80, QLatin1Char('-')));
}

// Checks what the lists hand to the analytic summary when they receive the mov object. The calls
// share it, so the rows pile up in call order: three from cash, none from returns, one from the
// occurrences.
TEST_F(ListasPeriodoTest, SummaryRowsOfTheFeedingListsAndOccurrences)
{
    T_frmMovimentoDiarioCaixa mov;
    lista(cash::ListaPeriodo::Dinheiro, filtro(), false, &mov);
    lista(cash::ListaPeriodo::Devolucoes, filtro(), false, &mov); // feeds no summary
    report::TextReport rel;
    cash::imprimirOcorrenciasPeriodo(rel, testkit::db(), filtro(), cab(), &mov);
    ASSERT_EQ(mov.Registros.size(), 4u);
    EXPECT_EQ(mov.Registros[0].Historico, QStringLiteral("Venda ZECA"));
    EXPECT_EQ(mov.Registros[0].Origem, QStringLiteral("DINHEIRO"));
    // The reversal stays an entry with a negative sign; it isn't turned into an exit.
    EXPECT_EQ(mov.Registros[1].Entrada, cashtest::moeda("-3"));
    EXPECT_EQ(mov.Registros[3].Origem, QStringLiteral("DIFERENCA"));
    // A negative difference goes to the exit side with its sign kept, and the entry stays zero.
    EXPECT_EQ(mov.Registros[3].Saida, cashtest::moeda("-2"));
    EXPECT_EQ(mov.Registros[3].Entrada, Currency());
    const QStringList o = rel.pageLines(1);
    EXPECT_EQ(o[6], QStringLiteral(" DATA.........:  ") + ontemAno.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(o[7], QStringLiteral(" VALOR........:   -2.00"));
    EXPECT_EQ(o[10], QString(80, QLatin1Char('-')));
    EXPECT_FALSE(o.join('\n').contains(QStringLiteral("nada")));
}

// No totals are passed to the reversal printout, so it has to add its rows: -2 + -3 = -5.
TEST_F(ListasPeriodoTest, ReversalsSumTheirOwnLinesAndOpenRegistersAreSeenInEveryBranch)
{
    report::TextReport rel;
    cash::imprimirEstornosPeriodo(rel, testkit::db(), filtro(), cab());
    const QStringList l = rel.pageLines(1);
    // The difference line of last year is negative too, and has no payment type.
    EXPECT_TRUE(l[6].contains(QStringLiteral("-2.00")));
    // The sale reversal of type DH comes after the difference, whose payment type is empty.
    EXPECT_EQ(l[7].mid(1, 3), QStringLiteral("901"));
    EXPECT_EQ(l[9], total("Total R$ :", "###,###,##0.00", "-5"));
    EXPECT_FALSE(cash::caixasAbertosNoPeriodo(testkit::db(), ontemAno, hojeAno));
    // A row in the current ledger, not in an archive, for a branch that the fixture doesn't use.
    // The check takes no branch, so this one row is enough to turn its answer to true.
    cashtest::inserir({.tipopagamento = "DH", .valor = "1", .filial = "00009", .data = hojeAno});
    EXPECT_TRUE(cash::caixasAbertosNoPeriodo(testkit::db(), ontemAno, hojeAno));
}

TEST_F(ListasPeriodoTest, TheListsAreTheSameAfterTheYearlyArchiving)
{
    using L = cash::ListaPeriodo;
    // Holds the lists as printed before archiving. The second loop compares by position, so both
    // loops must name the lists in the same order.
    std::vector<QStringList> antes;
    for (L l : {L::Dinheiro, L::Cheque, L::Cartao, L::Crediario, L::Recebimentos, L::Devolucoes, L::Renegociacoes,
                L::Perdoes})
        antes.push_back(lista(l));
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    cash::arquivarAnosAnteriores(testkit::db(), s);
    // ASSERT and not EXPECT: if lines of earlier years were still in caixaarquivo, the comparison
    // below would say nothing about the archived state.
    ASSERT_EQ(testkit::db().scalar("select count(*) from caixaarquivo where year(data) < year(curdate())").toInt(), 0);
    int i = 0;
    for (L l : {L::Dinheiro, L::Cheque, L::Cartao, L::Crediario, L::Recebimentos, L::Devolucoes, L::Renegociacoes,
                L::Perdoes})
        EXPECT_EQ(lista(l), antes[size_t(i++)]);
}

// Compares the simple and the detailed printout of the totals line by line, then prints the
// detailed one again with cost and coupon count filled in. The changes to t apply to the printouts
// that follow them.
TEST_F(ListasPeriodoTest, PrintoutsOfTheTotals)
{
    cash::CabecalhoTotaisPeriodo c;
    c.fantasia = QStringLiteral("LOJA CENTRO");
    c.emitente = QStringLiteral("ANA");
    c.filial = QStringLiteral("00001");
    c.operador = QString();
    c.inicio = QDate(2026, 3, 1);
    c.fim = QDate(2026, 3, 31);
    // A fixed moment, so that the printed "Hora:   09:30:05" can be compared as text.
    c.agora = QDateTime(QDate(2026, 4, 1), QTime(9, 30, 5));
    c.titulo = QStringLiteral("TOLV");
    c.versao = QStringLiteral("1.0.0");
    t.saldoInicial = cashtest::moeda("100");
    t.saldoCaixa = cashtest::moeda("1100");
    t.ReceitaVenda = cashtest::moeda("300");
    t.qtdcupons = 0;
    // False brings in the warning that the period still has open registers, expected at index 4 of
    // the simple printout.
    t.caixasencerrados = false;

    report::TextReport s;
    cash::imprimirPeriodoSimples(s, t, c);
    ASSERT_EQ(s.page(), 1);
    const QStringList ls = s.pageLines(1);
    EXPECT_TRUE(ls[1].startsWith(QStringLiteral("CAIXAS ENCERRADOS POR PERÍODO - simples")));
    EXPECT_TRUE(ls[2].startsWith(QStringLiteral("período selecionado:  01/03/2026 até 31/03/2026")));
    EXPECT_TRUE(ls[2].endsWith(QStringLiteral("Hora:   09:30:05")));
    EXPECT_TRUE(ls[3].startsWith(QStringLiteral("Filial:  00001 Operador selecionado:")));
    EXPECT_TRUE(ls[3].endsWith(QStringLiteral("Op.:ANA")));
    EXPECT_EQ(ls[4], QStringLiteral("Existem caixas não encerrados no período selecionado"));
    EXPECT_EQ(ls[5], QString(80, QLatin1Char('=')));
    EXPECT_EQ(ls[6], total("Saldo Inicial... R$", "###,###,##0.00", "100", 20));
    EXPECT_EQ(ls[7], total("Venda a vista... R$", "###,###,##0.00", "1000", 20));
    EXPECT_EQ(ls[19], total("Saldo em caixa.. R$", "###,###,##0.00", "1100", 20));
    EXPECT_EQ(ls[28], total("Desc.recebimento R$", "###,###,##0.00", "0", 20));

    // No cost: the margin prints zeros; no coupon: no average.
    report::TextReport d;
    cash::imprimirPeriodoDetalhe(d, t, c);
    ASSERT_EQ(d.page(), 1);
    const QStringList ld = d.pageLines(1);
    EXPECT_TRUE(ld[1].startsWith(QStringLiteral("CAIXAS ENCERRADOS POR PERÍODO - detalhado")));
    EXPECT_EQ(ld[5 + 2], total("Venda a vista... R$", "###,###,##0.00", "1000", 20));
    // CustosVenda hasn't been set yet, so there is no cost to divide by, and the line must show
    // zeros instead of a computed percentage.
    EXPECT_EQ(ld[5 + 45].mid(39), QStringLiteral("Lucro    0,00                 00.00%"));
    EXPECT_EQ(ld[5 + 53], QStringLiteral("Qtd cupons :"));
    // With zero coupons an average would divide by zero, so its line stays empty.
    EXPECT_TRUE(ld[5 + 54].isEmpty());

    t.CustosVenda = cashtest::moeda("200");
    t.qtdcupons = 3;
    report::TextReport d2;
    cash::imprimirPeriodoDetalhe(d2, t, c);
    const QStringList l2 = d2.pageLines(1);
    // Sales of 300 against a cost of 200 leave 100, and 100 / 200 is 50%: the margin is taken on
    // cost. On sales it would be 33.33%.
    EXPECT_TRUE(l2[5 + 45].endsWith(QStringLiteral("50.00%")));
    // Sales of 300 over 3 coupons give 100.
    EXPECT_EQ(l2[5 + 54], total("Média por cupom R$:", "###,###,##0.00", "100", 20));
}

} // namespace listasperiodotest

namespace listasperiodotest {

// The pages of every preview the window opens, in order.
struct Previas {
    std::vector<QStringList> paginas; // all lines of each preview
    // Registers a handler that stores the text of the preview and closes it without a user. Call
    // it before the click that opens the window. The handler keeps a pointer to this object, which
    // must therefore outlive its use.
    void esperar(testkit::Responder& resp)
    {
        resp.onDialog([this](QDialog& d) {
            // The reference form of dynamic_cast throws std::bad_cast when another kind of dialog
            // opens, so a wrong window can't pass for a preview.
            auto& p = dynamic_cast<report::PreviewWindow&>(d);
            QStringList linhas;
            for (const QStringList& pagina : p.document().textPages)
                linhas << pagina;
            paginas.push_back(linhas);
            return 0;
        });
    }
};

TEST_F(ListasPeriodoTest, AUserSearchesTheDayThenPrintsAListAndTheAnalyticSummary)
{
    testkit::db().exec(
        "insert into senhas (operador, senha, relcaixa, relacessorelmatriz) values ('ANA', '', 'S', 'S')");
    // Brings the caixaarquivo rows to today, the day the user searches. The rows in
    // caixaarquivo_arq keep last year's date.
    testkit::db().exec("update caixaarquivo set data = curdate()");
    testkit::db().exec(
        "insert into caixassoma (operador, codigofilial, data, horaabertura, saldo, dinheiro) values ('ANA', '00001',"
        " curdate(), '08:00:00', 25, 1000)");
    testkit::Responder resp;
    T_FrmCaixaPer f;
    testkit::mostrar(f);
    testkit::clicar(f, QStringLiteral("Pesquisar"));
    // The 1000 comes from the caixassoma row inserted above; the cash rows of the archive add up
    // to far less.
    EXPECT_EQ(f.txtDinheiro->text(), QStringLiteral("1,000.00"));

    Previas previas;
    previas.esperar(resp);
    testkit::clicar(f.SpeedButton24);
    ASSERT_EQ(previas.paginas.size(), 1u);
    const QStringList l = previas.paginas[0];
    EXPECT_TRUE(l.join('\n').contains(QStringLiteral("Caixas encerrados - Entradas em Dinheiro")));

    previas.esperar(resp);
    // Queued before the click because the question comes up while the click is still being
    // handled.
    resp.answer(false); // "Ordenar por nome ?"
    testkit::clicar(f, QStringLiteral("Resumo analítico"));
    EXPECT_TRUE(resp.texts().contains(QStringLiteral("Ordenar por nome ?")));
    ASSERT_EQ(previas.paginas.size(), 2u); // the lists fed the summary without a preview of their own
    const QString mov = previas.paginas[1].join('\n');
    EXPECT_TRUE(mov.contains(QStringLiteral("SALDO INICIAL")));
    EXPECT_TRUE(mov.contains(QStringLiteral("Venda JOAO")));
    // BRUNO is in the store credit list, so his name shows that more than the cash list fed the
    // summary.
    EXPECT_TRUE(mov.contains(QStringLiteral("BRUNO")));

    // After the summary a list shows its preview again.
    previas.esperar(resp);
    testkit::clicar(f.SpeedButton40);
    EXPECT_EQ(previas.paginas.size(), 3u);
}

} // namespace listasperiodotest

namespace listasperiodotest {

TEST_F(ListasPeriodoTest, DiscountListsAndFinishedDavs)
{
    testkit::clearTables({"contdav"});
    Connection& c = testkit::db();
    // Document 12 has two lines, 1.5 as descontovalor and 2 as ratdesc, which must print as one
    // row of 3.50. Document 13 has no discount and 14 belongs to another branch, so the rule
    // follows that row directly.
    c.exec("insert into vendaarquivo (documento, data, descontovalor, ratdesc, operador, codigofilial) values"
           " (12, :d, 1.5, 0, 'ANA', '00001'), (12, :d, 0, 2, 'ANA', '00001'), (13, :d, 0, 0, 'ANA', '00001'),"
           " (14, :d, 9, 0, 'ANA', '00002')",
           {{QStringLiteral("d"), hojeAno}});
    arq({.tp = "DH", .dp = "Recebimento", .valor = "30", .documento = 55, .nome = "RITA"});
    // Arq has no discount field, so the value is set afterwards, on document 55 alone. The
    // fixture's other receipts get none and must not be listed.
    c.exec("update caixaarquivo set vrdesconto = 4 where documento = 55");
    // Both documents point to a finished DAV, but 72 is marked as reversed, so 71 has to be the
    // single row and the line after it blank.
    c.exec("insert into contdocs (documento, data, codigocliente, nome, estornado, ncupomfiscal, ecftotalliquido,"
           " davnumero) values (71, :d, 7, 'CLIENTE DO DAV', 'N', '000123', 90, 5),"
           " (72, :d, 7, 'ESTORNADO', 'S', '000124', 10, 6)",
           {{QStringLiteral("d"), hojeAno}});
    c.exec("insert into contdav (numero, ncupomfiscal, Totalbruto, desconto, finalizada) values"
           " (5, '000123', 100, 10, 'S'), (6, '000124', 10, 0, 'S')");

    report::TextReport v;
    cash::imprimirDescontosVendaPeriodo(v, c, filtro(), cashtest::moeda("3.5"), cab());
    const QStringList lv = v.pageLines(1);
    EXPECT_TRUE(lv[1].startsWith(QStringLiteral("Caixas encerrados - Desconto nas vendas por periodo")));
    EXPECT_EQ(lv[6].mid(1, 3), QStringLiteral(" 12"));
    EXPECT_TRUE(lv[6].endsWith(QStringLiteral("3.50")));
    EXPECT_EQ(lv[7], QString(80, QLatin1Char('-')));
    EXPECT_TRUE(lv[8].endsWith(QStringLiteral("3.50")));

    report::TextReport r;
    cash::imprimirDescontosRecebimentoPeriodo(r, c, filtro(), cashtest::moeda("4"), cab());
    const QStringList lr = r.pageLines(1);
    EXPECT_TRUE(lr[6].contains(QStringLiteral("7 -RITA")));
    EXPECT_TRUE(lr[6].endsWith(QStringLiteral("4.00")));
    EXPECT_EQ(lr[7], QString(80, QLatin1Char('-')));

    report::TextReport d;
    cash::imprimirDavsEncerrados(d, c, filtro(), cab());
    const QStringList ld = d.pageLines(1);
    EXPECT_TRUE(ld[7].startsWith(QStringLiteral("71")));
    EXPECT_TRUE(ld[7].contains(QStringLiteral("7-CLIENTE DO DAV")));
    EXPECT_TRUE(ld[8].trimmed().isEmpty());
}

} // namespace listasperiodotest

namespace listasperiodotest {

// Guards the state of the window when the summary throws. While it runs, the lists feed it without
// a preview; that mode must end on an exception too, or later lists would print nothing visible.
TEST_F(ListasPeriodoTest, ASummaryThatFailsMidwayLeavesTheListsPrintingAgain)
{
    testkit::db().exec(
        "insert into senhas (operador, senha, relcaixa, relacessorelmatriz) values ('ANA', '', 'S', 'S')");
    testkit::Responder resp;
    T_FrmCaixaPer f;
    Previas previas;
    // The archive of earlier years cannot be read: the summary stops at its first list.
    testkit::db().exec("rename table caixaarquivo_arq to caixaarquivo_arq_fora");
    // Answers the question about name order, which the summary asks before its lists run.
    resp.answer(false);
    EXPECT_THROW(f.SpeedButton2Click(), DbError);
    // The table must get its name back before the next list and before other tests use the
    // database. EXPECT_THROW lets the test go on even when it fails, so this line is still
    // reached.
    testkit::db().exec("rename table caixaarquivo_arq_fora to caixaarquivo_arq");
    EXPECT_TRUE(previas.paginas.empty());
    previas.esperar(resp);
    // Reads the same archive as before, now available again, and must open exactly one preview.
    f.imprimirLista(cash::ListaPeriodo::Dinheiro);
    EXPECT_EQ(previas.paginas.size(), 1u);
}

} // namespace listasperiodotest
