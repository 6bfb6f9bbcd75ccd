// The product history printout read back as text: the summary page, the sections one after the
// other, and a losses section (two lines a row) that passes line 59 and goes on on the next page.

#include "products/HistoricoProduto.h"
#include "products/screens/ImpressaoHistorico.h"

#include <gtest/gtest.h>

namespace impressao_historico_test {

// Makes an empty DataSet with the named columns. Rows appended later must give their values in
// this same order.
DataSet tabela(const QStringList& campos)
{
    std::vector<FieldInfo> f;
    for (const QString& c : campos)
        f.push_back({c});
    return DataSet(f);
}

// Builds the history and the summary in memory, without a database, and checks the printed lines
// by position. List index n is line n + 1 of the page, so a line added to the layout shifts the
// indexes after it.
TEST(ImpressaoHistoricoTest, ResumoSecoesEContinua)
{
    // Adjustments and transfers are left as default, empty data sets; their section titles are
    // still expected on page 2.
    historico::Historico h;
    // Has columns but no rows, to show how a section without data prints.
    h.entradas = tabela({QStringLiteral("nf"), QStringLiteral("data"), QStringLiteral("custo"),
                         QStringLiteral("custocalculado"), QStringLiteral("quantidade")});
    h.vendas = tabela({QStringLiteral("documento"), QStringLiteral("data"), QStringLiteral("quantidade"),
                       QStringLiteral("preco"), QStringLiteral("total")});
    // Thirty one-line rows fill indexes 12 to 41 of page 2, which puts the next title at 42.
    // Changing this number moves the page break in the losses section.
    for (int i = 1; i <= 30; ++i)
        h.vendas.appendRow({QString::number(100 + i), QDate(2026, 3, 2), QStringLiteral("2.00"),
                            QStringLiteral("1234.5"), QStringLiteral("2469")});
    h.perdas =
        tabela({QStringLiteral("quantidade"), QStringLiteral("custo"), QStringLiteral("preco"), QStringLiteral("tipo"),
                QStringLiteral("data"), QStringLiteral("operador"), QStringLiteral("destino")});
    // Each loss takes two lines, so fifteen need thirty, more than page 2 has left. The number in
    // the destination tells which row landed where.
    for (int i = 1; i <= 15; ++i)
        h.perdas.appendRow({QString::number(i), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("P"),
                            QDate(2026, 3, 6), QStringLiteral("ANA"), QStringLiteral("LIXO %1").arg(i)});
    // Filled by hand and independent of the tables above: it shows receipts of 1234.5 although the
    // receipts list is empty. Fields not set here print as zero or are not checked.
    historico::Resumo r;
    r.saldoInicial = Currency::fromString(u"7");
    r.entradas = Currency::fromString(u"1234.5");
    r.somaEntradas = Currency::fromString(u"1241.5");
    r.vendas = Currency::fromString(u"60");
    r.somaSaidas = Currency::fromString(u"60");
    historico::CabecalhoImpressao cab;
    cab.fantasia = QStringLiteral("LOJA CENTRO");
    // A fixed moment keeps the printed date and time predictable; the one-digit hour, minute and
    // second check the zero padding.
    cab.agora = QDateTime(QDate(2026, 3, 20), QTime(9, 8, 7));
    cab.operador = QStringLiteral("ANA");
    cab.codigo = QStringLiteral("1");
    cab.descricao = QStringLiteral("ARROZ");
    cab.quantidade = QStringLiteral("12.00");
    cab.qtdanterior = QStringLiteral("7.00");
    cab.qtdultent = QStringLiteral("4.00");
    cab.dataultent = QDate(2026, 3, 1);
    cab.rodape = QStringLiteral("TOLV.net - 1.0");

    const report::TextReport rel = historico::impressaoHistorico(cab, h, r);
    // Stops here if the page count differs, since pages 1 to 3 are read below.
    ASSERT_EQ(rel.page(), 3);
    const QStringList p1 = rel.pageLines(1);
    EXPECT_TRUE(p1[0].startsWith(QStringLiteral("LOJA CENTRO")));
    EXPECT_TRUE(p1[0].endsWith(QStringLiteral("Data:  20/03/2026")));
    EXPECT_TRUE(p1[1].endsWith(QStringLiteral("Hora:   09:08:07")));
    EXPECT_TRUE(p1[2].startsWith(QStringLiteral("PRODUTO: 1 - ARROZ")));
    EXPECT_TRUE(p1[2].endsWith(QStringLiteral("Op.:ANA")));
    // The first text is padded to 29 characters, so the second one starts at column 30 on this
    // line and the next.
    EXPECT_EQ(p1[3], QStringLiteral("ESTOQUE ANTERIOR: 7.00").leftJustified(29) +
                         QStringLiteral("ÚLTIMA ENTRADA: 01/03/2026"));
    EXPECT_EQ(p1[4],
              QStringLiteral("ESTOQUE ATUAL: 12.00").leftJustified(29) + QStringLiteral("QUANT. ULT. ENTRADA: 4.00"));
    EXPECT_EQ(p1[6], QStringLiteral(" RESUMO -  ENTRADAS NO ESTOQUE (+)"));
    EXPECT_EQ(p1[9], QStringLiteral(" Saldo Inicial...... : 7.00"));
    EXPECT_EQ(p1[10], QStringLiteral(" Entradas NF........ : 1,234.50"));
    // 7 + 1234.5 = 1241.5, taken from the summary as given.
    EXPECT_EQ(p1[17], QStringLiteral(" Soma das Entradas.. : 1,241.50"));
    EXPECT_EQ(p1[22], QStringLiteral(" RESUMO -  SAÍDAS NO ESTOQUE (-)"));
    EXPECT_EQ(p1[24], QStringLiteral(" Vendas............. : 60.00"));
    EXPECT_EQ(p1[32], QStringLiteral(" Soma das saídas.....: 60.00"));
    // The footer sits on the 64th line; page 3 is checked at the same place although its rows end
    // much earlier.
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001")));
    EXPECT_TRUE(p1[63].startsWith(QStringLiteral("TOLV.net - 1.0")));

    const QStringList p2 = rel.pageLines(2);
    EXPECT_EQ(p2[6], QStringLiteral("ENTRADAS"));
    EXPECT_EQ(p2[7], QString(80, QLatin1Char('=')));
    // No receipt: the next section follows the column header.
    EXPECT_EQ(p2[9], QStringLiteral("SAÍDAS"));
    // Row 1 of the sales, document 100 + 1. Trimming leaves the column's alignment out of the
    // check.
    EXPECT_TRUE(p2[12].trimmed().startsWith(QStringLiteral("101"))) << p2[12].toStdString();
    EXPECT_TRUE(p2[12].contains(QStringLiteral("02/03/2026")));
    EXPECT_TRUE(p2[12].contains(QStringLiteral("1,234.50")));
    // The sales start at 12 and take thirty lines, 12 + 30 = 42. The empty sections that follow
    // take three lines each: 45, 48, 51.
    EXPECT_EQ(p2[42], QStringLiteral("ACERTOS"));
    EXPECT_EQ(p2[45], QStringLiteral("TRANSFERENCIAS"));
    EXPECT_EQ(p2[48], QStringLiteral("TRANSFERENCIAS ENTRE PRODUTOS"));
    EXPECT_EQ(p2[51], QStringLiteral("PERDAS"));
    // Three two-line loss rows fit (lines 55 to 60); the fourth goes on the next page.
    EXPECT_TRUE(p2[57].contains(QStringLiteral("Destino: LIXO 2"))) << p2[57].toStdString();
    EXPECT_TRUE(p2[59].contains(QStringLiteral("Destino: LIXO 3"))) << p2[59].toStdString();
    EXPECT_EQ(p2[61], QStringLiteral(" continua..."));
    EXPECT_EQ(p2[62], QString(80, QLatin1Char('=')));
    const QStringList p3 = rel.pageLines(3);
    // The fourth loss starts at index 6 with both of its lines on this page; a row is not split by
    // the break.
    EXPECT_TRUE(p3[6].trimmed().startsWith(QStringLiteral("4"))) << p3[6].toStdString();
    EXPECT_TRUE(p3[7].contains(QStringLiteral("Destino: LIXO 4")));
    // The destination of loss n is at 7 + 2 x (n - 4), which gives 29 for n = 15.
    EXPECT_TRUE(p3[29].contains(QStringLiteral("Destino: LIXO 15")));
    EXPECT_TRUE(p3[63].endsWith(QStringLiteral("Página: 003")));
}

} // namespace impressao_historico_test
