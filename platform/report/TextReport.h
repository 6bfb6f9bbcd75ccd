#pragma once
// Text reports in the manner of a matrix printer: pages of 66 lines (6 lines per inch) of 80 columns
// (10 characters per inch) or 132 columns (17 per inch), bold, expanded (double width) and
// condensed (17 cpi) type. Texts are placed at a line and column, ending at a column (right
// aligned), or as numbers through a mask. open() starts page 1 and fires the header event,
// newPage() fires the footer of the ending page and the header of the new one, close() fires the
// last footer. The result is a page-model document (for the PDF, the preview and the printers) and a
// text dump of every page, line by line.
//
// The footer keeps its lines: when a page ends, body text placed on the footer's first line or below
// it (or past the sheet's last line) is not printed there but carried to a continuation page, below
// that page's header, in the same order and spacing; the footer is printed on every page. A body that
// ends on the line just above the footer fills its page exactly and starts no new one.

#include "platform/db/Currency.h"
#include "platform/report/Document.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace report {

enum TextStyle : unsigned {
    Normal = 0,
    Bold = 1,
    Expanded = 2,  // double width
    Condensed = 4, // 17 characters per inch
    Italic = 8,
    // A pitch of its own, whatever the page's default: 10, 12 or 20 characters per inch.
    Pitch10 = 16,
    Pitch12 = 32,
    Pitch20 = 64,
};

class TextReport {
public:
    using Event = std::function<void(TextReport&)>;

    explicit TextReport(int columns = 80, int lines = 66);

    // A page of its own size, as continuous label stock takes it: `lines` lines of 1/6 inch and
    // `columns` columns at `cpi` characters per inch, no margins. Set before open().
    void setPageGeometry(int columns, int lines, int cpi);
    // A half sheet (an A4 page's width and half its height, as a 33-line form is half of a 66-line
    // one): the text block centred on it, not in the middle of a whole page. Set before open().
    void setHalfSheet();
    // The raw road sends this report with ESC/P codes (see RawSettings); codePage850 sends accented
    // letters in the printer's code page 850 instead of dropping their accents.
    void setEscP(bool codePage850 = false);

    // The default type of the page: 10, 12 or 17 characters per inch, the columns counted in it (82
    // columns of 12 cpi, 96 or 117 of 17 cpi), on a sheet as large as the text block needs. Styles
    // with a pitch of their own keep it; Condensed is 17 cpi. Set before open(), as the page size.
    void setDefaultPitch(int cpi, int columns, int lines = 66);
    int defaultPitch() const { return cpi_; }

    // Accented letters as placed ("ComAcento") or stripped of their accents ("SemAcento": "ção"
    // becomes "cao"), for the reports that print without them.
    enum class Accents { Keep, Strip };
    void setAccents(Accents a) { accents_ = a; }
    Accents accents() const { return accents_; }

    // A text placed outside the page (a line before the first, a column past the last) is dropped;
    // the first such position of a report is reported once, through this handler, with a Portuguese
    // message. The count stays readable after close().
    void setOnOutside(std::function<void(const QString&)> handler) { onOutside_ = std::move(handler); }
    int outsideCount() const { return outside_; }

    void setTitle(const QString& title) { doc_.title = title; }
    QString title() const { return doc_.title; }
    // Called at the top of each page (after open() and newPage()); usually prints the header and
    // sets the current line to the first data line.
    void setHeader(Event e) { header_ = std::move(e); }
    // Called at the end of each page (by newPage() and close()).
    void setFooter(Event e) { footer_ = std::move(e); }

    void open();
    void newPage();
    void close();
    bool isOpen() const { return open_; }

    int page() const { return int(doc_.pages.size()); }
    int columns() const { return columns_; }
    int lines() const { return lines_; }

    // The current line, which report loops move on.
    int line() const { return line_; }
    void setLine(int line) { line_ = line; }
    void nextLine(int n = 1) { line_ += n; }

    // Text starting at a column (1-based); a text starting beyond the page's last column is not printed.
    void print(int line, int column, const QString& text, unsigned style = Normal);
    // Text ending at a column, measured in the width of its own type; it never starts before column 1.
    void printRight(int line, int endColumn, const QString& text, unsigned style = Normal);
    // Text centred on a column, measured in the width of its own type.
    void printCentered(int line, int column, const QString& text, unsigned style = Normal);
    // A frame line of a character printer's box: '-' and '|' are drawn as they are, every letter (the
    // corners and junctions: "a---t---b") as '+'. Placed as a text starting at the column.
    void printBox(int line, int column, const QString& frame, unsigned style = Normal);
    static QString boxText(const QString& frame);
    // A number through a mask ("##0.00", "#,##0.00", "%#0.00"), right-aligned in the mask's width.
    void printValue(int line, int column, const QString& mask, Currency value, unsigned style = Normal);
    // Formats as printValue does: literal characters of the mask are kept, then the result is padded
    // on the left with blanks to the mask's length.
    static QString formatMask(const QString& mask, Currency value);

    // The document as drawn so far (complete after close()).
    const Document& document() const { return doc_; }
    // Lines 1..lines() of a page (1-based), trailing blanks removed.
    QStringList pageLines(int page) const;
    // Every page's lines joined by "\n", pages separated by a form feed line.
    QString textDump() const;

    // The page being written, for drawing lines, boxes or pictures among the text (graphic ops).
    Page& currentPage();
    // Where a column starts and where a line's top is on the sheet, in points.
    double xOfColumn(double column) const { return leftMargin_ + (column - 1) * colWidth_; }
    double yOfLine(int line) const { return topMargin_ + (line - 1) * LinePitch; }

    // Column width and line pitch in points.
    double columnWidth() const { return colWidth_; }
    static constexpr double LinePitch = 12.0;

private:
    enum class Writer { Body, Header, Footer };
    // One text placed on the page being written, kept until the page ends.
    struct Placed {
        int line;
        double column;
        QString text;
        unsigned style;
        size_t op; // index of its drawing operation on the page
        Writer writer;
    };

    void place(int line, double startColumn, const QString& text, unsigned style);
    void startPage();
    void endPage();
    // Prints the footer and gives its first line; when mayCarry, returns the body texts on that line
    // or below, taken off the page.
    std::vector<Placed> printFooter(bool mayCarry, int& footerTop);
    void writeRow(const Placed& p);
    double widthFactor(unsigned style) const;

    void keepRuns();

    void dropOutside(int line, double column);

    int columns_;
    int cpi_ = 10;
    bool pitchSet_ = false;
    Accents accents_ = Accents::Keep;
    std::function<void(const QString&)> onOutside_;
    int outside_ = 0;
    int lines_;
    double colWidth_;
    double leftMargin_;
    double topMargin_;
    double pageWidth_;
    double pageHeight_;
    int line_ = 1;
    bool open_ = false;
    Document doc_;
    Event header_;
    Event footer_;
    Writer writer_ = Writer::Body;
    std::vector<Placed> placed_;
    size_t textsPerPage_ = 0; // the most texts a finished page held
};

} // namespace report
