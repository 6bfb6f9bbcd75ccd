#include "platform/report/ListReport.h"
#include "platform/report/TextReport.h"
#include "platform/report/Printing.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

ListFrame sampleFrame()
{
    ListFrame f;
    f.fantasia = QStringLiteral("LOJA CENTRO");
    f.titulo = QStringLiteral("Listagem de Teste");
    f.operador = QStringLiteral("MARIA");
    f.filial = QStringLiteral("00001 Matriz");
    f.colunas = QStringLiteral("[DESCRIÇÃO          ] [CÓDIGO]");
    // A fixed clock lets the header be compared whole. Day, month, minute and second have one
    // digit each, so the expected 09/03 and 14:05:07 also prove the zero padding.
    f.agora = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7));
    f.rodapeTitulo = QStringLiteral("TOLV.net - Enterprise");
    f.rodapeVersao = QStringLiteral("1.0.0");
    return f;
}

// A list of n rows laid out as the registers do.
TextReport listOf(int n)
{
    TextReport r;
    // The frame goes in before open(), because open() already prints the header of page 1 and
    // leaves the cursor on the first body line.
    useListFrame(r, sampleFrame());
    r.open();
    for (int i = 1; i <= n; ++i) {
        breakIfFull(r);
        r.print(r.line(), 2, QStringLiteral("Linha %1").arg(i));
        r.nextLine();
    }
    r.close();
    return r;
}

} // namespace

TEST(TextReport, BranchListHeaderAndFooterLines)
{
    TextReport r = listOf(1);
    QStringList p = r.pageLines(1);
    ASSERT_EQ(p.size(), 66);
    EXPECT_EQ(p[0], QStringLiteral("LOJA CENTRO"));
    EXPECT_EQ(p[1], QStringLiteral("Listagem de Teste").leftJustified(64) + QStringLiteral("Data: 09/03/2026"));
    EXPECT_EQ(p[2], QStringLiteral("Op.:MARIA").leftJustified(64) + QStringLiteral("Hora:   14:05:07"));
    EXPECT_EQ(p[3], QStringLiteral("Filial : 00001 Matriz"));
    EXPECT_EQ(p[4], QString(80, u'='));
    EXPECT_EQ(p[5], QStringLiteral("[DESCRIÇÃO          ] [CÓDIGO]"));
    EXPECT_EQ(p[6], QString(80, u'='));
    EXPECT_EQ(p[7], QStringLiteral(" Linha 1"));
    EXPECT_EQ(p[62], QString(80, u'='));
    EXPECT_EQ(p[63], QStringLiteral("TOLV.net - Enterprise - 1.0.0").leftJustified(69) + QStringLiteral("Página: 001"));
    EXPECT_EQ(r.page(), 1);
}

TEST(TextReport, RowFiftyThreeGoesToPageTwoAfterContinua)
{
    TextReport r = listOf(53);
    ASSERT_EQ(r.page(), 2);
    QStringList p1 = r.pageLines(1);
    EXPECT_EQ(p1[58], QStringLiteral(" Linha 52")); // line 59
    EXPECT_EQ(p1[59], QString(49, u' ') + QStringLiteral("continua..."));
    EXPECT_TRUE(p1[63].endsWith(QStringLiteral("Página: 001")));
    QStringList p2 = r.pageLines(2);
    EXPECT_EQ(p2[0], QStringLiteral("LOJA CENTRO"));
    EXPECT_EQ(p2[7], QStringLiteral(" Linha 53"));
    EXPECT_TRUE(p2[63].endsWith(QStringLiteral("Página: 002")));
    // In the text dump the form feed between two pages stands on a line of its own.
    EXPECT_TRUE(r.textDump().contains(QStringLiteral("\n\f\n")));
}

TEST(TextReport, ListThatFillsAPageExactlyStaysOnOnePage)
{
    TextReport r = listOf(52); // lines 8 to 59
    ASSERT_EQ(r.page(), 1);
    QStringList p = r.pageLines(1);
    EXPECT_EQ(p[58], QStringLiteral(" Linha 52"));
    EXPECT_TRUE(p[59].isEmpty());
    EXPECT_EQ(p[62], QString(80, u'='));
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Página: 001")));
}

namespace {

// A free layout as the summaries print it: their own heading in the body, lines at fixed places, and
// the common footer on lines 63 and 64.
TextReport layoutOf(int lines, int startLine = 1)
{
    TextReport r;
    // The footer receives the report as a parameter and captures nothing. A captured reference to
    // r would dangle, since r is a local that is returned by value.
    r.setFooter([](TextReport& rep) { printListFooter(rep, sampleFrame()); });
    r.open();
    // The line numbers run on past the sheet, up to 200, with no breakIfFull or newPage in
    // between. A second page can therefore come only from the report's own carrying over.
    for (int i = 0; i < lines; ++i)
        r.print(startLine + i, 1, QStringLiteral("Linha %1").arg(startLine + i));
    r.close();
    return r;
}

// Every page ends with the footer's rule and page number, untouched by the body.
void expectFooterIntact(const TextReport& r)
{
    for (int page = 1; page <= r.page(); ++page) {
        const QStringList p = r.pageLines(page);
        EXPECT_EQ(p[62], QString(80, u'=')) << "page " << page;
        EXPECT_EQ(p[63], QStringLiteral("TOLV.net - Enterprise - 1.0.0").leftJustified(69) +
                             QStringLiteral("Página: ") + numeroPagina(page))
            << "page " << page;
        EXPECT_TRUE(p[64].isEmpty() && p[65].isEmpty()) << "page " << page;
    }
}

// The body lines of every page, in order, without the footer's.
QStringList bodyOf(const TextReport& r)
{
    QStringList out;
    for (int page = 1; page <= r.page(); ++page) {
        const QStringList p = r.pageLines(page);
        for (int i = 0; i < 62; ++i)
            if (!p[i].isEmpty())
                out << p[i];
    }
    return out;
}

} // namespace

// A page without a header holds 62 body lines, so the page count is the number of lines divided by
// 62, rounded up: 124 gives 2, 125 gives 3, and 200 gives 4 because three pages hold only 186.
TEST(TextReport, BodyThatReachesTheFooterContinuesOnTheNextPage)
{
    struct Caso {
        int linhas, paginas;
    };
    // 62 lines fill the page to the line above the footer; one more starts page 2.
    const Caso casos[] = {{62, 1}, {63, 2}, {64, 2}, {124, 2}, {125, 3}, {200, 4}};
    for (const Caso& c : casos) {
        TextReport r = layoutOf(c.linhas);
        EXPECT_EQ(r.page(), c.paginas) << c.linhas;
        expectFooterIntact(r);
        QStringList esperado;
        for (int i = 1; i <= c.linhas; ++i)
            esperado << QStringLiteral("Linha %1").arg(i);
        // Comparing the whole list shows a line that was lost, printed twice or carried in the
        // wrong order, which the page count alone would not.
        EXPECT_EQ(bodyOf(r), esperado) << c.linhas;
        // The PDF too: each page holds its body lines and the footer's three texts, no more.
        int textos = 0;
        // The size is made an int before the subtraction, so a page with fewer than three
        // operations gives a negative number instead of wrapping round. For 64 lines the pages
        // hold 65 and 5 operations, and 62 + 2 is 64 again.
        for (const Page& pg : r.document().pages)
            textos += int(pg.ops.size()) - 3;
        EXPECT_EQ(textos, c.linhas);
    }
    // Page 2 of 64 lines starts with the two carried lines.
    TextReport r = layoutOf(64);
    ASSERT_EQ(r.page(), 2);
    EXPECT_EQ(r.pageLines(2)[0], QStringLiteral("Linha 63"));
    EXPECT_EQ(r.pageLines(2)[1], QStringLiteral("Linha 64"));
    EXPECT_EQ(r.pageLines(1)[61], QStringLiteral("Linha 62"));
}

TEST(TextReport, CarriedLinesGoBelowTheHeaderAndKeepTheirSpacing)
{
    TextReport r;
    useListFrame(r, sampleFrame());
    r.open();
    r.print(58, 2, QStringLiteral("Saldo"));
    r.print(63, 2, QStringLiteral("Total"));      // on the footer's rule
    r.print(66, 2, QStringLiteral("Média"));      // on the sheet's last line
    r.print(70, 2, QStringLiteral("Assinatura")); // past the sheet
    r.close();
    ASSERT_EQ(r.page(), 2);
    expectFooterIntact(r);
    const QStringList p1 = r.pageLines(1);
    EXPECT_EQ(p1[57], QStringLiteral(" Saldo"));
    const QStringList p2 = r.pageLines(2);
    EXPECT_EQ(p2[0], QStringLiteral("LOJA CENTRO"));
    EXPECT_EQ(p2[7], QStringLiteral(" Total"));
    EXPECT_EQ(p2[10], QStringLiteral(" Média"));
    EXPECT_EQ(p2[14], QStringLiteral(" Assinatura"));
}

TEST(TextReport, ContinuaStaysAboveTheFooterWhenABlockJumpsPastTheLastDataLine)
{
    TextReport r;
    useListFrame(r, sampleFrame());
    r.open();
    r.setLine(63);
    EXPECT_TRUE(breakIfFull(r));
    r.print(r.line(), 2, QStringLiteral("Bloco"));
    r.close();
    ASSERT_EQ(r.page(), 2);
    expectFooterIntact(r);
    EXPECT_EQ(r.pageLines(1)[59], QString(49, u' ') + QStringLiteral("continua..."));
    EXPECT_EQ(r.pageLines(2)[7], QStringLiteral(" Bloco"));
}

// With no rows the loop in listOf never runs, so open() and close() alone must produce the
// complete page.
TEST(TextReport, EmptyListStillPrintsHeaderAndFooter)
{
    TextReport r = listOf(0);
    EXPECT_EQ(r.page(), 1);
    QStringList p = r.pageLines(1);
    EXPECT_EQ(p[0], QStringLiteral("LOJA CENTRO"));
    EXPECT_TRUE(p[7].isEmpty());
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Página: 001")));
}

// Three digits are a minimum, not a limit: 1000 is neither cut nor wrapped.
TEST(TextReport, PageNumbersKeepThreeDigitsAndGrow)
{
    EXPECT_EQ(numeroPagina(1), QStringLiteral("001"));
    EXPECT_EQ(numeroPagina(999), QStringLiteral("999"));
    EXPECT_EQ(numeroPagina(1000), QStringLiteral("1000"));
}

// The start column is the end column minus the width plus 1: "fim" ending at 80 starts at 78,
// after 77 spaces. "texto comprido" has 14 letters and would start at -8 to end at 5, so it is
// moved to column 1 and runs past its end column instead.
TEST(TextReport, RightAlignedTextEndsAtItsColumnAndNeverBeforeColumnOne)
{
    TextReport r;
    r.open();
    r.printRight(10, 80, QStringLiteral("fim"));
    r.printRight(11, 5, QStringLiteral("texto comprido"));
    r.printRight(12, 20, QStringLiteral("AB"), Expanded); // 2 characters, 4 columns wide: from column 17
    r.close();
    QStringList p = r.pageLines(1);
    EXPECT_EQ(p[9], QString(77, u' ') + QStringLiteral("fim"));
    EXPECT_EQ(p[10], QStringLiteral("texto comprido"));
    EXPECT_EQ(p[11], QString(16, u' ') + QStringLiteral("AB"));
}

TEST(TextReport, MaskedValues)
{
    struct Case {
        const char* mask;
        Currency value;
        const char* text;
    };
    // The result keeps the mask's width, with blanks for unused places, and the percent sign moves
    // right to stay against the digits. A minus sign takes one of the places, a half rounds up
    // (0.005 becomes 0.01), and a number too long for its mask grows to the left with its
    // separators rather than losing digits.
    const Case cases[] = {
        {"%#0.00", Currency::fromString(u"12.5"), "%12.50"},
        {"%#0.00", Currency::fromString(u"5"), " %5.00"},
        {"##0.00", Currency::fromString(u"5"), "  5.00"},
        {"##0.00", Currency::fromString(u"0.005"), "  0.01"},
        {"#,##0.00", Currency::fromString(u"1234567.891"), "1,234,567.89"},
        {"##0.000", Currency::fromString(u"-2.5"), " -2.500"},
        {"###,###,##0.00", Currency::fromString(u"1234.5"), "      1,234.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextReport::formatMask(QString::fromLatin1(c.mask), c.value), QString::fromLatin1(c.text)) << c.mask;
    TextReport r;
    r.open();
    // The column given is where the masked text begins, not where it ends: column 40 leaves 39
    // spaces.
    r.printValue(8, 40, QStringLiteral("%#0.00"), Currency::fromString(u"12.5"));
    EXPECT_EQ(r.pageLines(1)[7], QString(39, u' ') + QStringLiteral("%12.50"));
}

TEST(TextReport, StylesSetTheWidthOfTheType)
{
    TextReport r;
    r.open();
    r.print(1, 1, QStringLiteral("N"));
    r.print(2, 1, QStringLiteral("E"), Expanded | Bold);
    r.print(3, 1, QStringLiteral("C"), Condensed);
    // Operations keep the order of the print calls, so the indexes 0 to 2 are the normal, the
    // expanded and the condensed letter. The page can be read before close().
    const auto& ops = r.document().pages[0].ops;
    ASSERT_EQ(ops.size(), 3u);
    auto n = std::get<TextOp>(ops[0]);
    auto e = std::get<TextOp>(ops[1]);
    auto c = std::get<TextOp>(ops[2]);
    EXPECT_EQ(n.font.family, FontFamily::Courier);
    // Widths are in points, 72 to the inch: 72 / 10 is 7.2 for one normal letter, and Expanded
    // doubles it to 14.4.
    EXPECT_NEAR(textWidth(QStringLiteral("N"), n.font), 7.2, 1e-6);  // 10 per inch
    EXPECT_NEAR(textWidth(QStringLiteral("E"), e.font), 14.4, 1e-6); // double width
    EXPECT_TRUE(e.font.bold);
    EXPECT_NEAR(textWidth(QStringLiteral("C"), c.font), 72.0 / 17.0, 1e-6); // 17 per inch
    // 66 lines at 6 per inch fit the sheet with room above and below.
    EXPECT_GE(r.document().pages[0].height, 66 * 12.0 + 36.0);
    EXPECT_GT(n.y, 12.0);
}

TEST(TextReport, WideReportsHave132Columns)
{
    TextReport r(132);
    r.open();
    // The last column must still take text, and the line then has exactly 132 characters.
    r.printRight(1, 132, QStringLiteral("X"));
    EXPECT_EQ(r.pageLines(1)[0].size(), 132);
    EXPECT_LE(r.columnWidth() * 132, r.document().pages[0].width);
}

TEST(TextReport, CompanyFormHeaderLeavesTheRestToTheScreen)
{
    ListFrame f = sampleFrame();
    f.form = HeaderForm::Company;
    f.titulo = QStringLiteral("Dados da Empresa");
    // One day later than agora, so the expected 10/03 shows that this header takes its date from
    // dataTrabalho and only the time from agora.
    f.dataTrabalho = QDate(2026, 3, 10);
    f.restoDoCabecalho = [](TextReport& r) {
        r.print(5, 1, QStringLiteral("[CAMPO] [VALOR]"), Bold);
        r.print(6, 1, QString(80, u'='));
        r.setLine(7);
    };
    TextReport r;
    useListFrame(r, f);
    r.open();
    EXPECT_EQ(r.line(), 7);
    r.close();
    QStringList p = r.pageLines(1);
    EXPECT_EQ(p[0], QStringLiteral("LOJA CENTRO").leftJustified(63) + QStringLiteral("Data:  10/03/2026"));
    EXPECT_EQ(p[1], QStringLiteral("Dados da Empresa").leftJustified(64) + QStringLiteral("Hora:   14:05:07"));
    EXPECT_EQ(p[2], QStringLiteral("Operador:MARIA"));
    EXPECT_EQ(p[3], QString(80, u'='));
    EXPECT_EQ(p[4], QStringLiteral("[CAMPO] [VALOR]"));
    EXPECT_TRUE(p[63].endsWith(QStringLiteral("Página: 001")));
}

TEST(TextReport, GraphicsCanBeDrawnAmongTheText)
{
    TextReport r;
    r.open();
    r.print(10, 5, QStringLiteral("Assinatura"));
    LineOp l;
    l.x1 = r.xOfColumn(5);
    l.x2 = r.xOfColumn(45);
    l.y1 = l.y2 = r.yOfLine(10);
    r.currentPage().ops.emplace_back(l);
    r.close();
    const auto& ops = r.document().pages[0].ops;
    // Just the text and the line: without a frame or a footer the report adds no operations of its
    // own.
    ASSERT_EQ(ops.size(), 2u);
    auto t = std::get<TextOp>(ops[0]);
    EXPECT_NEAR(t.x, r.xOfColumn(5), 1e-9);
    EXPECT_GT(t.y, r.yOfLine(10));
    EXPECT_LT(t.y, r.yOfLine(11));
    EXPECT_EQ(r.pageLines(1)[9], QStringLiteral("    Assinatura"));
}

TEST(TextReport, CentredTextAndDefaultPitchOfTwelveOrSeventeen)
{
    // Centred on a column, in the width of its own type.
    TextReport r;
    r.open();
    // The start is the column less half the width: 40 - 2 is 38 for four normal letters, and 40 -
    // 4 is 36 when Expanded makes them eight columns wide.
    r.printCentered(1, 40, QStringLiteral("ABCD"));
    r.printCentered(2, 40, QStringLiteral("ABCD"), Expanded);
    r.close();
    EXPECT_EQ(r.pageLines(1)[0], QString(37, u' ') + QStringLiteral("ABCD"));
    EXPECT_EQ(r.pageLines(1)[1], QString(35, u' ') + QStringLiteral("ABCD"));

    // 82 columns of 12 cpi: the last column takes text; a 10-cpi text is 1.2 columns wide per letter.
    struct Caso {
        int cpi, colunas;
    };
    for (const Caso c : {Caso{12, 82}, Caso{17, 96}, Caso{17, 117}}) {
        TextReport t;
        t.setDefaultPitch(c.cpi, c.colunas);
        EXPECT_EQ(t.defaultPitch(), c.cpi);
        EXPECT_EQ(t.columns(), c.colunas);
        t.open();
        t.printRight(1, c.colunas, QStringLiteral("FIM"));
        t.close();
        EXPECT_EQ(t.pageLines(1)[0], QString(c.colunas - 3, u' ') + QStringLiteral("FIM")) << c.colunas;
        // Text that ends exactly in the last column counts as inside the page.
        EXPECT_EQ(t.outsideCount(), 0);
        EXPECT_NEAR(t.columnWidth(), 72.0 / c.cpi, 1e-9);
        EXPECT_GE(t.document().pages.front().width, t.columnWidth() * c.colunas);
    }
    TextReport doze;
    doze.setDefaultPitch(12, 82);
    doze.open();
    // Five letters of 1.2 columns take 6, so the text starts at 82 - 6 + 1 = 77, after 76 spaces.
    doze.printRight(1, 82, QStringLiteral("ABCDE"), Pitch10); // 6 columns of 12 cpi
    doze.printRight(2, 82, QStringLiteral("ABCDEFGHIJ"), Condensed);
    doze.close();
    EXPECT_EQ(doze.pageLines(1)[0], QString(76, u' ') + QStringLiteral("ABCDE"));
    // Ten letters at 17 per inch take about 7.06 columns of 12 per inch. The run keeps the
    // fractional start, about 75.94, because rounding it would shift the right edge.
    EXPECT_DOUBLE_EQ(doze.document().textRuns.front()[1].column, 82 - 10 * 12.0 / 17.0 + 1);
}

TEST(TextReport, SemAcentoStripsTheAccentsOfEveryText)
{
    TextReport r;
    r.setAccents(TextReport::Accents::Strip);
    // The accent is in the footer's text on purpose: stripping must reach what callbacks print as
    // well as the body.
    r.setFooter([](TextReport& t) { t.print(64, 1, QStringLiteral("Página: 001")); });
    r.open();
    r.print(1, 1, QStringLiteral("POSIÇÃO GERAL DA COBRANÇA"));
    r.printRight(2, 80, QStringLiteral("VENCIDO ATÉ 30 DIAS"));
    r.close();
    EXPECT_EQ(r.pageLines(1)[0], QStringLiteral("POSICAO GERAL DA COBRANCA"));
    EXPECT_TRUE(r.pageLines(1)[1].endsWith(QStringLiteral("VENCIDO ATE 30 DIAS")));
    EXPECT_EQ(r.pageLines(1)[63], QStringLiteral("Pagina: 001"));
    EXPECT_FALSE(r.textDump().contains(QStringLiteral("Ç")));

    // A report that is not told to strip keeps its accents.
    TextReport com;
    com.open();
    com.print(1, 1, QStringLiteral("MÊS"));
    com.close();
    EXPECT_EQ(com.pageLines(1)[0], QStringLiteral("MÊS"));
}

TEST(TextReport, PositionOutsideThePageIsDroppedAndReportedOnce)
{
    TextReport r;
    QStringList avisos;
    r.setOnOutside([&](const QString& m) { avisos << m; });
    r.open();
    r.print(0, 1, QStringLiteral("antes da primeira linha"));
    r.print(3, 81, QStringLiteral("depois da última coluna"));
    r.print(2, 80, QStringLiteral("X"));
    r.close();
    EXPECT_EQ(r.outsideCount(), 2);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], QStringLiteral("Posição fora da página (linha 0, coluna 1): o texto não foi impresso."));
    EXPECT_EQ(r.pageLines(1)[1], QString(79, u' ') + QStringLiteral("X"));
    EXPECT_FALSE(r.textDump().contains(QStringLiteral("coluna")));
    // The next report reports again.
    r.open();
    // open() has started a new report, so its first position outside is announced again although
    // the handler was already called in the run before.
    r.print(-1, 1, QStringLiteral("Y"));
    r.close();
    EXPECT_EQ(avisos.size(), 2);
}

namespace {

// A character printer's frame line: its letters (corners, junctions) as '+', the rest as written.
TEST(TextReportBox, FrameLettersBecomeCorners)
{
    report::TextReport r(80, 10);
    r.open();
    r.printBox(2, 3, QStringLiteral("a---t--b"));
    r.close();
    // Eight characters go in and eight come out, after two spaces because the box starts at column
    // 3. value(1) gives an empty string if the line is missing, so the test fails without reading
    // past the list.
    EXPECT_EQ(r.pageLines(1).value(1), QStringLiteral("  +---+--+"));
}

// Continuous stock: the pages follow one another without a form feed, every line up to the last text
// sent, blank ones included; ordinary pages end with a form feed and lose their trailing blank lines.
TEST(TextReportRaw, ContinuousPagesHaveNoFormFeed)
{
    report::TextReport r(20, 6);
    r.open();
    r.print(2, 1, QStringLiteral("A"));
    r.print(4, 1, QStringLiteral(" "));
    r.newPage();
    r.print(1, 1, QStringLiteral("B"));
    r.close();
    // A copy, so that the same content can be rendered both ways by changing one setting.
    report::Document d = r.document();
    EXPECT_EQ(report::rawText(d), QByteArray("\r\nA\r\n\f" "B\r\n\f"));
    d.raw.continuous = true;
    EXPECT_EQ(report::rawText(d), QByteArray("\r\nA\r\n\r\n\r\nB\r\n"));
}

} // namespace
