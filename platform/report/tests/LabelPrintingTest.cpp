// What label printing needs of the engine: text pages of their own size and pitch sent with Epson
// ESC/P codes, bar codes with a wide-to-narrow ratio and their text under the bars, rounded frames and
// the print job's title.

#include "platform/report/Barcode.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace report;

namespace {

QByteArray esc(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out += char(b);
    return out;
}

// One label row of 3 lines, 40 columns at 20 characters per inch.
TextReport labelRow(bool codePage850)
{
    TextReport r;
    r.setPageGeometry(40, 3, 20);
    r.setEscP(codePage850);
    r.open();
    r.print(1, 1, QStringLiteral("TOPO"), Pitch10 | Expanded);
    r.print(2, 4, QStringLiteral("Ação"), Bold | Pitch12);
    r.print(3, 41, QStringLiteral("FORA"));
    r.close();
    return r;
}

} // namespace

TEST(LabelPrinting, TextLabelGoesToThePrinterWithEscPCodes)
{
    const QByteArray expected = esc({0x1B, '@', 0x1B, '2', 0x1B, 'C', 3}) +
                                // line 1, column 1: 10 cpi, double width
                                esc({0x1B, '$', 0, 0, 0x1B, 'P', 0x12, 0x1B, 'W', 1}) + "TOPO" + esc({0x1B, 'W', 0}) +
                                "\r\n" +
                                // line 2, column 4 of 20 cpi = 9/60 inch: 12 cpi, bold, accents dropped
                                esc({0x1B, '$', 9, 0, 0x1B, 'M', 0x12, 0x1B, 'E'}) + "Acao" + esc({0x1B, 'F'}) +
                                // the text beyond the last column is not printed
                                "\r\n\f";
    EXPECT_EQ(rawText(labelRow(false).document()), expected);

    QTemporaryDir dir;
    PrintOptions o;
    o.usePrintManager = false;
    o.device = dir.filePath(QStringLiteral("lp0"));
    ASSERT_TRUE(printDocument(labelRow(false).document(), o).ok);
    QFile f(o.device);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected);
}

TEST(LabelPrinting, CodePage850KeepsTheAccentedLetters)
{
    const QByteArray raw = rawText(labelRow(true).document());
    EXPECT_TRUE(raw.startsWith(esc({0x1B, '@', 0x1B, '2', 0x1B, 'C', 3, 0x1B, '(', 't', 3, 0, 1, 3, 0, 0x1B, 't', 1})));
    EXPECT_TRUE(raw.contains(QByteArray("A") + char(0x87) + char(0xC6) + "o")) << raw.toHex().toStdString();
    // The text dump and the pages keep the text as written.
    EXPECT_EQ(labelRow(true).pageLines(1).at(1), QStringLiteral("   Ação"));
}

TEST(LabelPrinting, PageGeometryIsOneRowOfLabels)
{
    TextReport r = labelRow(false);
    const Page& p = r.document().pages.at(0);
    EXPECT_DOUBLE_EQ(p.width, 40 * 72.0 / 20);
    EXPECT_DOUBLE_EQ(p.height, 3 * 12.0);
    ASSERT_EQ(p.ops.size(), 2u); // "FORA" starts beyond the page and is left out
    const auto& topo = std::get<TextOp>(p.ops[0]);
    // 10 cpi double width: each character 14.4 points wide.
    EXPECT_NEAR(textWidth(topo.text, topo.font), 4 * 14.4, 1e-6);
    const auto& acao = std::get<TextOp>(p.ops[1]);
    EXPECT_NEAR(acao.x, 3 * 3.6, 1e-6);
    EXPECT_NEAR(textWidth(acao.text, acao.font), 4 * 6.0, 1e-6);
}

TEST(LabelPrinting, WideElementsFollowTheRatioAndTheTextGoesUnderTheBars)
{
    struct Case {
        BarcodeKind kind;
        QString data;
        double narrow, ratio;
        bool digits;
        double width; // of the symbol, cm
        QString text; // under the bars
    };
    // "12" in Interleaved 2 of 5: 12 narrow and 5 wide elements. "1" in Code 39 framed by "*": three
    // characters of 6 narrow and 3 wide, two narrow gaps. EAN-13: 95 modules.
    const Case cases[] = {
        {BarcodeKind::Interleaved2of5, QStringLiteral("12"), 0.02, 2.5, false, 12 * 0.02 + 5 * 0.05, QString()},
        {BarcodeKind::Code39, QStringLiteral("1"), 0.028, 2.0, true, (3 * 6 + 2) * 0.028 + 9 * 0.056,
         QStringLiteral("1")},
        {BarcodeKind::Ean13, QStringLiteral("789100000000"), 0.028, 3.0, true, 95 * 0.028,
         QStringLiteral("7891000000007")},
    };
    for (const Case& c : cases) {
        Page p;
        ASSERT_TRUE(drawBarcode(p, c.kind, c.data, 1, 2, c.narrow, 0.9, BarcodeStyle{c.ratio, c.digits}));
        double right = 0;
        QString text;
        for (const Op& op : p.ops) {
            if (auto* b = std::get_if<BoxOp>(&op)) {
                right = std::max(right, b->x + b->w);
                EXPECT_NEAR(b->y, cm(2), 1e-6);
                EXPECT_NEAR(b->h, cm(0.9), 1e-6);
            } else if (auto* t = std::get_if<TextOp>(&op)) {
                text = t->text;
                EXPECT_NEAR(t->y, cm(2.9) + 8, 1e-6);
                EXPECT_NEAR(t->x + textWidth(t->text, t->font) / 2, cm(1 + c.width / 2), 1e-6);
            }
        }
        EXPECT_NEAR(right, cm(1 + c.width), 1e-6) << c.data.toStdString();
        EXPECT_EQ(text, c.text);
    }
}

TEST(LabelPrinting, RoundedFrameIsDrawnWithCurvedCorners)
{
    Document d;
    d.addPage().roundedBox(0.5, 1, 8, 5, 0.25);
    const auto& b = std::get<BoxOp>(d.pages[0].ops[0]);
    EXPECT_NEAR(b.x, cm(0.5), 1e-6);
    EXPECT_NEAR(b.w, cm(7.5), 1e-6);
    EXPECT_NEAR(b.h, cm(4), 1e-6);
    EXPECT_NEAR(b.radius, cm(0.25), 1e-6);
    // The page's content stream (deflated) holds the curves.
    const QByteArray pdf = writePdf(d);
    const int start = pdf.indexOf("stream\n") + 7;
    const int end = pdf.indexOf("\nendstream", start);
    QByteArray out(4096, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(pdf.constData() + start), uLong(end - start)),
              Z_OK);
    out.resize(int(size));
    EXPECT_EQ(out.count(" c "), 4) << out.toStdString();
    EXPECT_FALSE(renderPage(d.pages[0], 36).isNull());
}

TEST(LabelPrinting, JobTitleGoesToTheQueue)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("lp"));
    const QString log = dir.filePath(QStringLiteral("args.txt"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n").arg(log).toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    setPrintProgram(script);
    Document d;
    d.title = QStringLiteral("Etiquetas de produtos");
    d.addPage();
    PrintOptions o;
    o.jobTitle = QStringLiteral("Etiquetas - modelo 5");
    const PrintResult r = printDocument(d, o);
    setPrintProgram(QStringLiteral("lp"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("-n|1|-t|Etiquetas - modelo 5|--|"));
}
