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
    double radius = 0; // corner radius of a rounded frame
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
    // A frame with rounded corners from (x1, y1) to (x2, y2).
    void roundedBox(double x1Cm, double y1Cm, double x2Cm, double y2Cm, double radiusCm, double lineWidthPt = 0.5);
    // A JPEG, BMP or PNG picture scaled into the rectangle; false when the bytes are no picture.
    bool picture(double xCm, double yCm, double wCm, double hCm, const QByteArray& fileBytes);
    bool pictureFile(double xCm, double yCm, double wCm, double hCm, const QString& path);
};

// One text of a text report as it was placed: line and column (1-based) and its type (TextStyle).
struct TextRun {
    int line = 1;
    double column = 1;
    QString text;
    unsigned style = 0;
};

// How the raw road sends a text report. Without escp, plain lines; with it, the Epson ESC/P codes of a
// matrix printer: 6 lines per inch, the page length in lines, each text at its column in the
// document's default pitch, with its own pitch, bold and double width; accents dropped or, with
// codePage850, the letters sent in the printer's code page 850.
struct RawSettings {
    bool escp = false;
    int cpi = 10;          // the page's default pitch
    int linesPerPage = 66; // the page length sent to the printer
    bool codePage850 = false;
    // Continuous forms placed by their own line counting (a page length of one line): the pages follow
    // one another without a form feed, each with every line up to its last text, blank ones included.
    bool continuous = false;
};

struct Document {
    QString title;
    std::vector<Page> pages;
    // For text reports: each page as lines of characters, for raw printing and text dumps.
    std::vector<QStringList> textPages;
    // For text reports: each page's texts with their types, for the ESC/P road.
    std::vector<std::vector<TextRun>> textRuns;
    RawSettings raw;

    Page& addPage(double widthPt = 595.28, double heightPt = 841.89);
    int pageCount() const { return int(pages.size()); }
};

// Width in points of a text in one of the standard fonts (the PDF core-font metrics).
double textWidth(const QString& s, const Font& f);
// True when the bytes start as a JPEG file.
bool isJpeg(const QByteArray& bytes);

} // namespace report
