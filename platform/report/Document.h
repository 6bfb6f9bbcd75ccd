#pragma once
// The page model every report is drawn into: a document of pages, each page a list of drawing
// operations in points (1/72 inch) measured from the top-left corner of the sheet, y downwards.
// Text reports, graphic layouts, the PDF writer, the preview and the printers all work on it.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace report {

constexpr double PointsPerCm = 72.0 / 2.54;
inline double cm(double centimetres)
{
    return centimetres * PointsPerCm;
}

enum class FontFamily { Courier, Helvetica, Times };

struct Font {
    FontFamily family = FontFamily::Helvetica;
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    double stretch = 100; // horizontal scale in percent (expanded and condensed type)
};

enum class Align { Left, Right, Center };

struct TextOp {
    double x = 0; // left end of the text (already aligned)
    double y = 0; // baseline
    QString text;
    Font font;
    QColor colour = Qt::black;
};

struct LineOp {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
    QColor colour = Qt::black;
};

struct BoxOp {
    double x = 0, y = 0, w = 0, h = 0; // top-left corner and size
    double lineWidth = 0.5;            // 0: no outline
    bool filled = false;
    QColor fill = Qt::black;
    QColor colour = Qt::black;
};

enum class ImageKind { Jpeg, Other };

struct ImageOp {
    double x = 0, y = 0, w = 0, h = 0;
    QByteArray data; // the file's bytes (JPEG, BMP, PNG)
    ImageKind kind = ImageKind::Other;
};

using Op = std::variant<TextOp, LineOp, BoxOp, ImageOp>;

// One sheet. The helpers take centimetres from the top-left corner, as the graphic layouts give them.
struct Page {
    double width = 595.28; // A4 portrait by default
    double height = 841.89;
    std::vector<Op> ops;

    // Text whose baseline starts (Left), ends (Right) or is centred (Center) at x.
    void text(double xCm, double yCm, const QString& s, const Font& f = {}, Align a = Align::Left);
    void line(double x1Cm, double y1Cm, double x2Cm, double y2Cm, double widthPt = 0.5);
    void box(double xCm, double yCm, double wCm, double hCm, double lineWidthPt = 0.5);
    void filledBox(double xCm, double yCm, double wCm, double hCm, const QColor& fill = Qt::black);
    // A JPEG, BMP or PNG picture scaled into the rectangle; false when the bytes are no picture.
    bool picture(double xCm, double yCm, double wCm, double hCm, const QByteArray& fileBytes);
    bool pictureFile(double xCm, double yCm, double wCm, double hCm, const QString& path);
};

struct Document {
    QString title;
    std::vector<Page> pages;
    // For text reports: each page as lines of characters, for raw printing and text dumps.
    std::vector<QStringList> textPages;

    Page& addPage(double widthPt = 595.28, double heightPt = 841.89);
    int pageCount() const { return int(pages.size()); }
};

// Width in points of a text in one of the standard fonts (the PDF core-font metrics).
double textWidth(const QString& s, const Font& f);
// True when the bytes start as a JPEG file.
bool isJpeg(const QByteArray& bytes);

} // namespace report
