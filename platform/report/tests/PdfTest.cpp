/*
 * Writes report documents as PDF and checks them from two sides. The text is read back with the
 * external program pdftotext, which has to be installed, so accents and page division are judged
 * as a reader sees them. The raw bytes are searched for the names of fonts, encodings and filters,
 * which stand outside the compressed streams. One test goes through TextReport with the list
 * frame, another draws directly on a Page, and the last covers a path that cannot be written.
 */
#include "platform/report/Barcode.h"
#include "platform/report/ListReport.h"
#include "platform/report/PdfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The text of a PDF as pdftotext reads it back.
QString pdfText(const QString& path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    // Page 0 means the whole document; otherwise -f and -l name the same page as first and last.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" as output name makes pdftotext write to standard output, where it is read below.
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // Waits at most 60 seconds. If the program cannot be started the text is empty, and the checks
    // that expect a text fail.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Encodes a plain 40 x 20 picture in memory with the named Qt image format. The size is the one
// readJpegInfo has to find later.
QByteArray pictureBytes(const char* format)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

} // namespace

TEST(Pdf, TextReportReadsBackWithAccentsPerPage)
{
    ListFrame f;
    f.fantasia = QStringLiteral("PAPELARIA SÃO JOÃO");
    // The title has two blanks after "de"; the check on the page looks for the part behind them,
    // so it does not depend on how pdftotext spaces them.
    f.titulo = QStringLiteral("Listagem de  Classificações de venda");
    f.operador = QStringLiteral("JOSÉ");
    f.filial = QStringLiteral("00001 Matriz");
    f.colunas = QStringLiteral("[CLASSIFICAÇÃO]");
    f.rodapeTitulo = QStringLiteral("TOLV.net - Enterprise");
    f.rodapeVersao = QStringLiteral("1.0");
    TextReport r;
    r.setTitle(QStringLiteral("Listagem de Classificação"));
    useListFrame(r, f);
    r.open();
    // One row more than the 52 that fit on a page, so row 53 has to open page 2.
    for (int i = 1; i <= 53; ++i) {
        // The break is tested before printing, so a full page gets its footer and the row goes to
        // the next page.
        breakIfFull(r);
        r.print(r.line(), 2, QStringLiteral("Ação nº %1 (ç)").arg(i));
        r.nextLine();
    }
    r.close();

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("lista.pdf"));
    QString error;
    ASSERT_TRUE(savePdf(r.document(), path, &error)) << error.toStdString();
    QString p1 = pdfText(path, 1);
    QString p2 = pdfText(path, 2);
    EXPECT_TRUE(p1.contains(QStringLiteral("PAPELARIA SÃO JOÃO"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("Classificações de venda")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Op.:JOSÉ")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Ação nº 52 (ç)")));
    EXPECT_TRUE(p1.contains(QStringLiteral("continua...")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Página: 001")));
    // Together with the check on page 2 this shows that the row moved and was not printed twice.
    EXPECT_FALSE(p1.contains(QStringLiteral("Ação nº 53")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Ação nº 53 (ç)")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Página: 002")));

    QByteArray bytes = writePdf(r.document());
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4"));
    EXPECT_TRUE(bytes.contains("/WinAnsiEncoding"));
    EXPECT_TRUE(bytes.contains("/FlateDecode"));
    EXPECT_TRUE(bytes.contains("/BaseFont /Courier-Bold"));
}

TEST(Pdf, GraphicPageWithPicturesLinesBoxesAndBarcode)
{
    Document doc;
    doc.title = QStringLiteral("Etiqueta");
    Page& page = doc.addPage();
    Font big;
    big.size = 14;
    big.bold = true;
    page.text(2, 2, QStringLiteral("Promissória nº 12"), big);
    Font times;
    times.family = FontFamily::Times;
    page.text(19, 3, QStringLiteral("Valor: R$ 1.234,56"), times, Align::Right);
    page.line(1, 4, 20, 4, 1);
    page.box(1, 5, 10, 3);
    QByteArray jpeg = pictureBytes("JPG");
    QByteArray bmp = pictureBytes("BMP");
    ASSERT_TRUE(page.picture(1, 9, 4, 2, jpeg));
    ASSERT_TRUE(page.picture(6, 9, 4, 2, bmp));
    // Bytes that are no picture are refused with false, so the caller can tell.
    EXPECT_FALSE(page.picture(6, 9, 4, 2, QByteArray("not a picture")));
    ASSERT_TRUE(drawBarcode(page, BarcodeKind::Interleaved2of5, QStringLiteral("1234567890"), 1, 12, 0.03, 1.2));

    JpegInfo info;
    ASSERT_TRUE(readJpegInfo(jpeg, &info));
    EXPECT_EQ(info.width, 40);
    EXPECT_EQ(info.height, 20);
    // Three components mean a colour JPEG.
    EXPECT_EQ(info.components, 3);
    // The bytes begin like a JPEG but hold no frame header to take a size from.
    EXPECT_FALSE(readJpegInfo(QByteArray("\xFF\xD8\xFFgarbage", 10), &info));

    QByteArray bytes = writePdf(doc);
    // DCTDecode is the PDF filter for JPEG data, which lets the file's bytes go in without being
    // encoded again.
    EXPECT_TRUE(bytes.contains("/DCTDecode"));
    EXPECT_TRUE(bytes.contains(jpeg)); // embedded as it is
    EXPECT_TRUE(bytes.contains("/BaseFont /Times-Roman"));

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("grafico.pdf"));
    ASSERT_TRUE(savePdf(doc, path));
    QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Promissória nº 12"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Valor: R$ 1.234,56")));
}

TEST(Pdf, SaveIntoMissingFolderReportsError)
{
    Document doc;
    doc.addPage();
    QString error;
    // The folder is not created on the way: saving fails and the reason goes to the error text.
    EXPECT_FALSE(savePdf(doc, QStringLiteral("/nonexistent-folder-xyz/a.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}
