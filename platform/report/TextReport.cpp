#include "platform/report/TextReport.h"

#include <cmath>

namespace report {

namespace {
// Letters without their accents: the decomposed form without its combining marks.
QString stripAccents(const QString& text)
{
    const QString d = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out;
}

constexpr double A4Width = 595.28;
constexpr double A4Height = 841.89;
constexpr double CourierAdvance = 0.6; // Courier glyphs are 600/1000 of the size wide
constexpr double TextSize = 12.0;
constexpr double BaselineOffset = 9.5; // baseline within a 12-point line
} // namespace

TextReport::TextReport(int columns, int lines) : columns_(std::max(1, columns)), lines_(std::max(1, lines))
{
    // 80 columns at 10 characters per inch; wider reports at 17 per inch.
    colWidth_ = columns_ <= 80 ? 7.2 : 72.0 / 17.0;
    cpi_ = columns_ <= 80 ? 10 : 17;
    // The text block is centred on an A4 sheet (a larger sheet when it does not fit), so the first
    // and last lines are not lost at the paper's edges.
    double textWidth = colWidth_ * columns_;
    pageWidth_ = std::max(A4Width, textWidth + 18.0);
    pageHeight_ = std::max(A4Height, lines_ * LinePitch + 36.0);
    leftMargin_ = (pageWidth_ - textWidth) / 2.0;
    topMargin_ = (pageHeight_ - lines_ * LinePitch) / 2.0;
}

void TextReport::setPageGeometry(int columns, int lines, int cpi)
{
    columns_ = std::max(1, columns);
    lines_ = std::max(1, lines);
    cpi_ = std::max(1, cpi);
    colWidth_ = 72.0 / cpi_;
    pageWidth_ = colWidth_ * columns_;
    pageHeight_ = lines_ * LinePitch;
    leftMargin_ = 0;
    topMargin_ = 0;
    doc_.raw.cpi = cpi_;
    doc_.raw.linesPerPage = lines_;
}

void TextReport::setDefaultPitch(int cpi, int columns, int lines)
{
    columns_ = std::max(1, columns);
    lines_ = std::max(1, lines);
    cpi_ = std::max(1, cpi);
    pitchSet_ = true;
    colWidth_ = 72.0 / cpi_;
    const double textWidth = colWidth_ * columns_;
    pageWidth_ = std::max(A4Width, textWidth + 18.0);
    pageHeight_ = std::max(A4Height, lines_ * LinePitch + 36.0);
    leftMargin_ = (pageWidth_ - textWidth) / 2.0;
    topMargin_ = (pageHeight_ - lines_ * LinePitch) / 2.0;
    doc_.raw.cpi = cpi_;
    doc_.raw.linesPerPage = lines_;
}

void TextReport::setEscP(bool codePage850)
{
    doc_.raw.escp = true;
    doc_.raw.codePage850 = codePage850;
    doc_.raw.cpi = cpi_;
    doc_.raw.linesPerPage = lines_;
}

double TextReport::widthFactor(unsigned style) const
{
    // The width of one character of the style, in columns of the page.
    double f = 1.0;
    if (style & Pitch10)
        f = colWidth_ > 0 ? (72.0 / 10.0) / colWidth_ : 1.0;
    else if (style & Pitch12)
        f = (72.0 / 12.0) / colWidth_;
    else if (style & Pitch20)
        f = (72.0 / 20.0) / colWidth_;
    else if (style & Condensed)
        f = pitchSet_ ? (72.0 / 17.0) / colWidth_ : 10.0 / 17.0;
    if (style & Expanded)
        f *= 2.0;
    return f;
}

void TextReport::open()
{
    doc_.pages.clear();
    doc_.textPages.clear();
    outside_ = 0;
    open_ = true;
    startPage();
}

void TextReport::newPage()
{
    if (!open_)
        open();
    endPage();
    startPage();
}

void TextReport::close()
{
    if (!open_)
        open();
    endPage();
    open_ = false;
}

void TextReport::startPage()
{
    line_ = 1;
    placed_.clear();
    doc_.addPage(pageWidth_, pageHeight_);
    doc_.textPages.emplace_back();
    doc_.textRuns.emplace_back();
    if (header_) {
        writer_ = Writer::Header;
        header_(*this);
        writer_ = Writer::Body;
    }
}

void TextReport::endPage()
{
    int footerTop = lines_ + 1;
    std::vector<Placed> carried = printFooter(true, footerTop);
    while (!carried.empty()) {
        // A continuation page: the carried lines start at the header's first data line.
        startPage();
        const int firstData = line_;
        int first = carried.front().line;
        for (const Placed& p : carried)
            first = std::min(first, p.line);
        for (const Placed& p : carried)
            place(p.line - first + firstData, p.column, p.text, p.style);
        // A header that leaves no line above the footer could never take them: they stay where they
        // fall rather than start pages for ever.
        carried = printFooter(firstData < footerTop, footerTop);
    }
}

std::vector<TextReport::Placed> TextReport::printFooter(bool mayCarry, int& footerTop)
{
    const size_t before = placed_.size();
    if (footer_) {
        writer_ = Writer::Footer;
        footer_(*this);
        writer_ = Writer::Body;
    }
    // The footer's first line; without a footer, the line after the sheet's last.
    footerTop = lines_ + 1;
    for (size_t i = before; i < placed_.size(); ++i)
        footerTop = std::min(footerTop, placed_[i].line);
    std::vector<Placed> carried;
    if (!mayCarry) {
        keepRuns();
        return carried;
    }
    std::vector<Placed> kept;
    for (size_t i = 0; i < placed_.size(); ++i) {
        const bool over = i < before && placed_[i].writer == Writer::Body && placed_[i].line >= footerTop;
        (over ? carried : kept).push_back(placed_[i]);
    }
    if (carried.empty()) {
        keepRuns();
        return carried;
    }
    // Take the carried texts off the page: their drawing operations and their characters.
    auto& ops = doc_.pages.back().ops;
    for (auto it = carried.rbegin(); it != carried.rend(); ++it)
        ops.erase(ops.begin() + std::ptrdiff_t(it->op));
    doc_.textPages.back().clear();
    for (const Placed& p : kept)
        writeRow(p);
    placed_ = std::move(kept);
    keepRuns();
    return carried;
}

void TextReport::keepRuns()
{
    auto& runs = doc_.textRuns.back();
    runs.clear();
    for (const Placed& p : placed_)
        runs.push_back(TextRun{p.line, p.column, p.text, p.style});
}

void TextReport::place(int line, double startColumn, const QString& text, unsigned style)
{
    if (doc_.pages.empty())
        open();
    if (text.isEmpty())
        return;
    startColumn = std::max(1.0, startColumn);
    if (startColumn >= columns_ + 1 || line < 1) {
        dropOutside(line, startColumn);
        return;
    }
    TextOp op;
    op.font.family = FontFamily::Courier;
    op.font.size = TextSize;
    op.font.bold = style & Bold;
    op.font.italic = style & Italic;
    op.font.stretch = colWidth_ * widthFactor(style) / (TextSize * CourierAdvance) * 100.0;
    op.x = xOfColumn(startColumn);
    op.y = yOfLine(line) + BaselineOffset;
    op.text = accents_ == Accents::Strip ? stripAccents(text) : text;
    auto& ops = doc_.pages.back().ops;
    Placed p{line, startColumn, op.text, style, ops.size(), writer_};
    ops.emplace_back(std::move(op));
    writeRow(p);
    placed_.push_back(std::move(p));
}

void TextReport::writeRow(const Placed& p)
{
    // The text dump: one character per column, starting at the column where the text starts.
    if (p.line < 1 || p.line > lines_)
        return;
    QStringList& lines = doc_.textPages.back();
    while (lines.size() < p.line)
        lines.append(QString());
    QString& row = lines[p.line - 1];
    int start = int(std::floor(p.column + 1e-9)) - 1;
    if (row.size() < start + p.text.size())
        row = row.leftJustified(start + p.text.size(), u' ');
    row.replace(start, p.text.size(), p.text);
}

void TextReport::dropOutside(int line, double column)
{
    if (++outside_ == 1 && onOutside_)
        onOutside_(QStringLiteral("Posição fora da página (linha %1, coluna %2): o texto não foi impresso.")
                       .arg(line)
                       .arg(int(column)));
}

Page& TextReport::currentPage()
{
    if (doc_.pages.empty())
        open();
    return doc_.pages.back();
}

void TextReport::print(int line, int column, const QString& text, unsigned style)
{
    place(line, column, text, style);
}

void TextReport::printRight(int line, int endColumn, const QString& text, unsigned style)
{
    double width = text.size() * widthFactor(style);
    place(line, endColumn - width + 1, text, style);
}

void TextReport::printCentered(int line, int column, const QString& text, unsigned style)
{
    const double width = text.size() * widthFactor(style);
    place(line, column - width / 2.0, text, style);
}

void TextReport::printValue(int line, int column, const QString& mask, Currency value, unsigned style)
{
    place(line, column, formatMask(mask, value), style);
}

QString TextReport::formatMask(const QString& mask, Currency value)
{
    // Split the mask into literal prefix, number part (# 0 , .) and literal suffix.
    int first = -1, last = -1;
    for (int i = 0; i < mask.size(); ++i) {
        QChar c = mask.at(i);
        if (c == u'#' || c == u'0' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return mask;
    QString prefix = mask.left(first);
    QString number = mask.mid(first, last - first + 1);
    QString suffix = mask.mid(last + 1);
    int dot = number.indexOf(u'.');
    int decimals = dot < 0 ? 0 : int(number.size() - dot - 1);
    QString intPart = dot < 0 ? number : number.left(dot);
    int minInt = int(intPart.count(u'0'));
    bool group = intPart.contains(u',');

    Currency r = value.rounded(std::min(decimals, 4));
    std::int64_t raw = r.raw() < 0 ? -r.raw() : r.raw();
    std::int64_t units = raw / Currency::Scale;
    std::int64_t frac = raw % Currency::Scale;
    QString digits = units == 0 && minInt == 0 ? QString() : QString::number(units);
    while (digits.size() < minInt)
        digits.prepend(u'0');
    if (group) {
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, u',');
    }
    QString out = digits;
    if (decimals > 0) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        out += u'.' + f.left(std::min(decimals, 4)).leftJustified(decimals, u'0');
    }
    if (r.raw() < 0)
        out.prepend(u'-');
    out = prefix + out + suffix;
    return out.rightJustified(mask.size(), u' ');
}

QStringList TextReport::pageLines(int page) const
{
    QStringList out;
    if (page < 1 || page > int(doc_.textPages.size()))
        return out;
    const QStringList& lines = doc_.textPages.at(page - 1);
    for (int i = 0; i < lines_; ++i) {
        QString s = i < lines.size() ? lines.at(i) : QString();
        while (s.endsWith(u' '))
            s.chop(1);
        out.append(s);
    }
    return out;
}

QString TextReport::textDump() const
{
    QStringList pages;
    for (int p = 1; p <= int(doc_.textPages.size()); ++p)
        pages.append(pageLines(p).join(u'\n'));
    return pages.join(QStringLiteral("\n\f\n"));
}

} // namespace report
