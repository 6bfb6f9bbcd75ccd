/*
 * Prints the till lists into an in-memory text report and checks the resulting page lines by
 * index. Tests insert ledger or sale rows through the shared fixture, build a scope or name an
 * operator and branch, and call one print function with a fixed header. The cash and discount
 * lists take their total from the ResumoCaixa passed in, while the reversal list adds up its own
 * rows. Rows must be in the database before the print call, since the lists read them there.
 */
#include "cash/screens/ListasCaixa.h"
#include "core/Sessao.h"
#include "CashFixture.h"

using namespace cashtest;

namespace listastest {

cash::CabecalhoLista cab()
{
    // Positional aggregate: the order of the values must match the fields of CabecalhoLista. The
    // fixed date keeps "Data : 02/03/2026" the same on whatever day the test runs.
    return {QStringLiteral("LOJA CENTRO"), QStringLiteral("ANA"), QDate(2026, 3, 2)};
}

cash::EscopoCaixa operador()
{
    return cash::EscopoCaixa::daSessao(sessaoAtual(), QStringLiteral("O"));
}

} // namespace listastest

using namespace listastest;

class ListasCaixaTest : public CashTest {};

TEST_F(ListasCaixaTest, CashListBreaksAfterFiftyFourRowsAndTotalsTheSummaryValue)
{
    for (int i = 1; i <= 55; ++i)
        inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "1", .historico = "Venda"});
    // Gives the 55 sales distinct document numbers. It runs before the 99 receipt is inserted, so
    // that row keeps its default.
    testkit::db().exec("update caixa set documento=id");
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Recebimento", .valor = "99"});
    cash::ResumoCaixa r;
    // The sales add up to 55 and the receipt would make 154, so a printed 70 can only come from
    // the summary.
    r.Dinheiro = moeda("70"); // the summary's value, whatever the lines add up to
    report::TextReport rel;
    cash::imprimirLista(rel, testkit::db(), cash::ListaCaixa::Dinheiro, operador(), r, cab());
    ASSERT_EQ(rel.page(), 2);
    const QStringList p1 = rel.pageLines(1);
    const QStringList p2 = rel.pageLines(2);
    EXPECT_EQ(p1[1].left(20), QStringLiteral("Entradas em Dinheiro"));
    EXPECT_TRUE(p1[1].endsWith(QStringLiteral("Data : 02/03/2026")));
    EXPECT_EQ(p1[2], QStringLiteral("Operador.  : ANA"));
    EXPECT_TRUE(p1[4].startsWith(QStringLiteral("[ DOC.    ]")));
    // Rows start at index 5, so index 58 holds the 54th; the 55th moves to index 4 of the next
    // page.
    EXPECT_TRUE(p1[58].contains(QStringLiteral("Venda")));
    EXPECT_EQ(p1[61].trimmed(), QStringLiteral("Continua ..."));
    EXPECT_TRUE(p2[4].contains(QStringLiteral("Venda")));
    // The rule follows the single remaining sale directly, which shows that the cash receipt of 99
    // isn't listed.
    EXPECT_EQ(p2[5], QString(80, QLatin1Char('-')));
    EXPECT_EQ(p2[6], QStringLiteral("Total R$ :    ") +
                         report::TextReport::formatMask(QStringLiteral("###,###,##0.00"), moeda("70")));
}

TEST_F(ListasCaixaTest, ReversalListSumsItsOwnNegativeLines)
{
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "-12.50"});
    inserir({.tipopagamento = "CA", .dpfinanceiro = "Venda", .valor = "-7.50"});
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Venda", .valor = "100"});
    report::TextReport rel;
    // The summary is empty here, so the -20.00 must come from the rows: -12.50 plus -7.50, with
    // the positive 100 left out.
    cash::imprimirLista(rel, testkit::db(), cash::ListaCaixa::Estornos, operador(), cash::ResumoCaixa{}, cab());
    const QStringList l = rel.pageLines(1);
    EXPECT_EQ(l[1].left(30), QStringLiteral("Estornos realizados pelo caixa"));
    EXPECT_TRUE(l[5].contains(QStringLiteral("-7.50"))); // ordered by payment type
    EXPECT_TRUE(l[6].contains(QStringLiteral("-12.50")));
    EXPECT_TRUE(l[8].endsWith(QStringLiteral("-20.00")));
}

TEST_F(ListasCaixaTest, OccurrenceListShowsABlockPerDifferenceLine)
{
    inserir({.dpfinanceiro = "Diferenca", .valor = "-3", .ip = "10.0.0.1"});
    // Belongs to another operator; the "T" scope below still has to print it, hence two blocks.
    inserir({.dpfinanceiro = "Diferenca", .valor = "2", .operador = "BETO", .ip = "10.0.0.1"});
    testkit::db().exec("update caixa set ocorrencia='nota'");
    report::TextReport rel;
    cash::imprimirOcorrencias(rel, testkit::db(), cash::EscopoCaixa::daSessao(sessaoAtual(), QStringLiteral("T")),
                              cab());
    const QString texto = rel.pageLines(1).join('\n');
    EXPECT_EQ(texto.count(QStringLiteral("OCORRÊNCIA...:")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("-> nota")));
    EXPECT_TRUE(texto.contains(QStringLiteral("VALOR........:   -3.00")));
}

TEST_F(ListasCaixaTest, DiscountListsOfSalesAndReceipts)
{
    Connection& c = testkit::db();
    // Document 7 has two lines that print as one row: 1 + 0.5 = 1.50 in descontovalor, 2 + 0 =
    // 2.00 in ratdesc, 3.50 together. Document 8 belongs to another branch and must not appear.
    c.exec("insert into venda (documento, data, codigofilial, operador, ratdesc, descontovalor) values "
           "(7, current_date, '00001', 'BETO', 2, 1), (7, current_date, '00001', 'BETO', 0, 0.5), "
           "(8, current_date, '00002', 'ANA', 9, 9)");
    cash::ResumoCaixa r;
    // Differs on purpose from the 3.50 of the rows, so the 2.00 on the total line proves that the
    // summary is printed.
    r.DescontoVenda = moeda("2");
    r.DescontoReceb = moeda("4");
    report::TextReport vendas;
    cash::imprimirDescontosVenda(vendas, c, QStringLiteral("00001"), r, cab());
    QStringList l = vendas.pageLines(1);
    EXPECT_EQ(l[5].simplified(), QStringLiteral("7 1.50 2.00 3.50"));
    EXPECT_TRUE(l[7].endsWith(QStringLiteral("Total R$ :") + QString(18, ' ') + QStringLiteral("  2.00")));
    EXPECT_EQ(l[8].trimmed(), QStringLiteral("* Os descontos concedidos diretamente no ítem não aparecem no cupom !"));

    // "Recebimento est" has to count as a receipt too. The next row, by BETO, must stay out
    // because the list is asked for ANA.
    inserir({.tipopagamento = "DH", .dpfinanceiro = "Recebimento est", .valor = "96", .vrdesconto = "4"});
    inserir(
        {.tipopagamento = "DH", .dpfinanceiro = "Recebimento", .valor = "50", .operador = "BETO", .vrdesconto = "3"});
    report::TextReport receb;
    cash::imprimirDescontosRecebimento(receb, c, QStringLiteral("ANA"), QStringLiteral("00001"), r, cab());
    l = receb.pageLines(1);
    EXPECT_EQ(l[5].simplified(), QStringLiteral("0 - 96.00 4.00"));
    EXPECT_EQ(l[6], QString(80, QLatin1Char('-')));
    EXPECT_TRUE(l[7].contains(QStringLiteral("Total de descontos R$ :")));
    EXPECT_TRUE(l[7].endsWith(QStringLiteral("4.00")));
}
