/*
 * Fills the page model: centimetres become points here, and each drawing call appends one
 * operation to the page's list, so call order is drawing order and a later operation covers an
 * earlier one. Text is measured with fixed width tables instead of an installed font, so right and
 * centre alignment are settled when the text is placed and whatever draws the page needs just the
 * left end. Pictures are checked before they are added and keep their file bytes for the drawing
 * code to decode. Pages live by value in the document's vector.
 */
#include "platform/report/Document.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Advance widths (thousandths of the size) of the printable ASCII characters 32..126 in the
// PDF core fonts Helvetica and Helvetica-Bold; Times is measured with Helvetica's table.
constexpr short HelveticaWidths[95] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                                       556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                                       1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                                       667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                                       333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                                       556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr short HelveticaBoldWidths[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// The order of the tests matters: fixed pitch answers first, then characters above 126 are mapped
// into the table's range, and control characters count as zero width.
int glyphWidth(QChar ch, const Font& f)
{
    if (f.family == FontFamily::Courier)
        return 600;
    char16_t c = ch.unicode();
    if (c > 126) {
        // Accented letters are as wide as their base letter in these fonts.
        QString d = ch.decomposition();
        // "é" decomposes to "e" plus an accent, so it takes the width of "e", 556 in Helvetica. A
        // character without a decomposition, or whose base is not printable ASCII, is measured as
        // "n".
        c = d.isEmpty() ? u'n' : d.at(0).unicode();
        if (c < 32 || c > 126)
            c = u'n';
    }
    if (c < 32)
        return 0;
    // Here c is between 32 and 126, so the index stays within 0 to 94.
    return (f.bold ? HelveticaBoldWidths : HelveticaWidths)[c - 32];
}

} // namespace

double textWidth(const QString& s, const Font& f)
{
    double units = 0;
    for (QChar ch : s)
        units += glyphWidth(ch, f);
    // "10" in Helvetica at size 10 is 556 + 556 = 1112 units, or 11.12 points; a stretch of 50
    // halves that to 5.56.
    return units * f.size / 1000.0 * f.stretch / 100.0;
}

bool isJpeg(const QByteArray& bytes)
{
    // The casts are needed because char may be signed, and a negative value would never equal
    // 0xFF.
    return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

void Page::text(double xCm, double yCm, const QString& s, const Font& f, Align a)
{
    TextOp op;
    op.x = cm(xCm);
    op.y = cm(yCm);
    op.text = s;
    op.font = f;
    // The text width is already in points, so it is taken off after the conversion of x: 11.12
    // points ending at 10 cm (283.46 points) start at about 272.34.
    if (a == Align::Right)
        op.x -= textWidth(s, f);
    else if (a == Align::Center)
        op.x -= textWidth(s, f) / 2;
    ops.emplace_back(std::move(op));
}

void Page::line(double x1Cm, double y1Cm, double x2Cm, double y2Cm, double widthPt)
{
    LineOp op;
    op.x1 = cm(x1Cm);
    op.y1 = cm(y1Cm);
    op.x2 = cm(x2Cm);
    op.y2 = cm(y2Cm);
    op.width = widthPt;
    ops.emplace_back(op);
}

void Page::box(double xCm, double yCm, double wCm, double hCm, double lineWidthPt)
{
    BoxOp op;
    op.x = cm(xCm);
    op.y = cm(yCm);
    op.w = cm(wCm);
    op.h = cm(hCm);
    op.lineWidth = lineWidthPt;
    ops.emplace_back(op);
}

void Page::filledBox(double xCm, double yCm, double wCm, double hCm, const QColor& fill)
{
    BoxOp op;
    op.x = cm(xCm);
    op.y = cm(yCm);
    op.w = cm(wCm);
    op.h = cm(hCm);
    // Zero replaces the default outline of 0.5, which would make the box a quarter of a point
    // larger on each side.
    op.lineWidth = 0;
    op.filled = true;
    op.fill = fill;
    ops.emplace_back(op);
}

void Page::roundedBox(double x1Cm, double y1Cm, double x2Cm, double y2Cm, double radiusCm, double lineWidthPt)
{
    BoxOp op;
    // The corners may come in either order; the smaller coordinates become the top-left corner and
    // the size is never negative.
    op.x = cm(std::min(x1Cm, x2Cm));
    op.y = cm(std::min(y1Cm, y2Cm));
    op.w = cm(std::abs(x2Cm - x1Cm));
    op.h = cm(std::abs(y2Cm - y1Cm));
    op.lineWidth = lineWidthPt;
    op.radius = cm(radiusCm);
    ops.emplace_back(op);
}

bool Page::picture(double xCm, double yCm, double wCm, double hCm, const QByteArray& fileBytes)
{
    ImageOp op;
    op.kind = isJpeg(fileBytes) ? ImageKind::Jpeg : ImageKind::Other;
    // A JPEG is accepted on its first bytes alone, while other data must decode in full. On
    // failure the page is left unchanged.
    if (op.kind == ImageKind::Other && QImage::fromData(fileBytes).isNull())
        return false;
    op.x = cm(xCm);
    op.y = cm(yCm);
    op.w = cm(wCm);
    op.h = cm(hCm);
    op.data = fileBytes;
    ops.emplace_back(std::move(op));
    return true;
}

bool Page::pictureFile(double xCm, double yCm, double wCm, double hCm, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return picture(xCm, yCm, wCm, hCm, f.readAll());
}

Page& Document::addPage(double widthPt, double heightPt)
{
    Page p;
    p.width = widthPt;
    p.height = heightPt;
    pages.push_back(std::move(p));
    // The reference points into the vector, so the next addPage may move the pages and leave it
    // dangling; finish with a page before adding another.
    return pages.back();
}

} // namespace report
