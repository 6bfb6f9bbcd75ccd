// Text dumps of the three fixed-asset printouts: page head and foot, rows, page breaks, closing lines.
#include "payables/screens/ImpressaoImobilizado.h"
#include "payables/tests/ImobilizadoTestBase.h"

namespace {

using imobtest::ImobilizadoTest;
using namespace imobilizado;

// The date is fixed instead of following the server's, so the head can be compared with literal
// texts on whatever day the tests run.
CabecalhoImpressao cabecalhoTeste()
{
    CabecalhoImpressao c;
    c.fantasia = QStringLiteral("CASA DO PATRIMÔNIO");
    c.operador = QStringLiteral("GERENTE");
    c.filial = QStringLiteral("00001 Matriz");
    c.data = QDate(2026, 12, 14);
    c.hora = QTime(10, 20, 30);
    return c;
}

// Writes n assets, depreciates them and returns them as a list. The first has quantity 2 and the
// others 1, so amounts per unit and per whole quantity can be told apart. A year at 20% of 500 is
// 100 a unit: 200 for BEM 1, 100 for the others.
DataSet ativos(int n, int diasManutencao = -1000)
{
    // The number and description point into temporary byte arrays, which live until the full
    // expression ends and so outlast the call. Storing the Linha in a variable first would leave
    // those pointers dangling.
    for (int i = 1; i <= n; ++i)
        ImobilizadoTest::ativo({.filial = "00001",
                                .numero = QByteArray::number(i).constData(),
                                .descricao = QByteArray("BEM ").append(QByteArray::number(i)).constData(),
                                .quantidade = i == 1 ? "2" : "1",
                                .valor = "500",
                                .taxa = "20",
                                .diasAquisicao = 365,
                                .diasManutencao = diasManutencao});
    // Runs after the inserts and before the select, because the select multiplies the accumulated
    // depreciation stored in the rows.
    depreciar(testkit::db());
    // The rows as the control screen lists them, in the order inserted.
    DataSet d = testkit::db().select(
        QStringLiteral("select *, round(quantidade * depreciacaoacumulada, 2) as depreciacaototal from imobilizados "
                       "order by inc"));
    return d;
}

TEST_F(ImobilizadoTest, SummaryListBreaksBeforeThe53rdAsset)
{
    const report::TextReport r = listaResumida(ativos(60), cabecalhoTeste());
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[0].startsWith(QStringLiteral("CASA DO PATRIMÔNIO")));
    EXPECT_TRUE(p1[0].endsWith(QStringLiteral("Data    : 14/12/2026")));
    EXPECT_TRUE(p1[1].startsWith(QStringLiteral("LISTAGEM DE ATIVOS PERMANENTES - IMOBILIZADOS ")));
    EXPECT_TRUE(p1[1].endsWith(QStringLiteral("Hora    :   10:20:30")));
    EXPECT_EQ(p1[2], QStringLiteral("Operador: GERENTE"));
    EXPECT_EQ(p1[3], QStringLiteral("Filial  : 00001 Matriz"));
    EXPECT_TRUE(p1[5].contains(QStringLiteral("QTD.")));
    EXPECT_EQ(p1[6], QStringLiteral(" ") + QString(78, u'='));
    EXPECT_TRUE(p1[7].startsWith(QStringLiteral(" 1")));
    EXPECT_TRUE(p1[7].contains(QStringLiteral("BEM 1")));
    EXPECT_TRUE(p1[7].contains(QStringLiteral("00001")));
    EXPECT_TRUE(p1[7].contains(QStringLiteral("2.00")));
    EXPECT_TRUE(p1[58].contains(QStringLiteral("BEM 52")));
    EXPECT_EQ(p1[59], QString(49, u' ') + QStringLiteral("continua na página 2..."));
    EXPECT_EQ(p1[62], QString(80, u'='));
    EXPECT_EQ(p1[63], QString(69, u' ') + QStringLiteral("Página: 001"));
    EXPECT_TRUE(p2[7].contains(QStringLiteral("BEM 53")));
    EXPECT_TRUE(p2[14].contains(QStringLiteral("BEM 60")));
    EXPECT_EQ(p2[63], QString(69, u' ') + QStringLiteral("Página: 002"));
}

TEST_F(ImobilizadoTest, DetailedListShowsEachAssetAndTheTotalsAsShown)
{
    // The assets must be written and depreciated before totais() reads the same table; the filter
    // ends today, so acquisitions of 365 days ago are included.
    const DataSet d = ativos(14);
    Totais t = totais(testkit::db(), todos());
    // The 14 assets hold 15 units, since the first counts double: 15 x 500 = 7500 and 15 x 100 =
    // 1500.
    ASSERT_EQ(t.aquisicao, Currency::fromUnits(7500));
    ASSERT_EQ(t.depreciacao, Currency::fromUnits(1500));
    const report::TextReport r = listaDetalhada(d, t, cabecalhoTeste());
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_TRUE(p1[7].contains(QStringLiteral("BEM 1")));
    EXPECT_EQ(p1[8], QStringLiteral(" Aquisição:") + hoje().addDays(-365).toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral("Valor R$: 500.00  Taxa Dep. A.A 20.00  Dep. Acumulada R$: 200.00"));
    // The depreciation and the corrected value of the asset's whole quantity: 2 x 100.00, 2 x 500.00 - 200.00.
    EXPECT_EQ(p1[9], QStringLiteral(" Valor corrigido R$: 800.00"));
    EXPECT_EQ(p1[10], QString());
    // Blocks start at 8, 12 ... 60; the 15th would start on line 64, where the note is printed, beside the
    // page number.
    EXPECT_TRUE(p1[59].contains(QStringLiteral("BEM 14")));
    // A single unit: 500.00 - 100.00, against 800.00 for the first asset with its two units.
    EXPECT_EQ(p1[61], QStringLiteral(" Valor corrigido R$: 400.00"));
    EXPECT_EQ(p1[63],
              QString(49, u' ') + QStringLiteral("continua...") + QString(9, u' ') + QStringLiteral("Página: 001"));
    // No asset is left for page 2, which opens directly with the closing rule and the totals, 7500
    // - 1500 = 6000.
    EXPECT_EQ(p2[7], QString(80, u'-'));
    EXPECT_EQ(p2[8], QStringLiteral(
                         " Valor de aquisição R$: 7500.00  Dep. Acumulada R$: 1500.00  Valor corridigo R$: 6000.00"));
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));
}

// An asset takes three lines: its data, the blanks to fill in by hand and an empty line. The
// maintenance date is five days ahead for the 20 assets, so the expected date is built from the
// server's date.
TEST_F(ImobilizadoTest, MaintenanceChecklistPagesAndClosingLine)
{
    const report::TextReport r = listagemManutencao(ativos(20, 5), cabecalhoTeste());
    ASSERT_EQ(r.page(), 2);
    const QStringList p1 = r.pageLines(1), p2 = r.pageLines(2);
    EXPECT_EQ(p1[4], QString(80, u'='));
    EXPECT_TRUE(p1[5].contains(QStringLiteral("DATA MAN.")));
    EXPECT_EQ(p1[6], QString(80, u'='));
    const QString data = hoje().addDays(5).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(p1[7].startsWith(QStringLiteral(" 1")));
    EXPECT_TRUE(p1[7].endsWith(data));
    EXPECT_EQ(p1[8], QStringLiteral(
                         " Data manutenção: ______/_____/________              Responsável:_______________________"));
    EXPECT_EQ(p1[9], QString());
    // 18 assets a page (lines 8, 11 ... 59); the 19th would start on line 62.
    EXPECT_TRUE(p1[58].contains(QStringLiteral("BEM 18")));
    EXPECT_EQ(p1[61], QString(49, u' ') + QStringLiteral("continua..."));
    EXPECT_TRUE(p2[7].contains(QStringLiteral("BEM 19")));
    EXPECT_TRUE(p2[10].contains(QStringLiteral("BEM 20")));
    EXPECT_EQ(p2[13],
              QStringLiteral("final da impressão--------------------------------------------------------------"));
}

} // namespace
