#include "platform/report/TextReport.h"

#include <algorithm>
#include <cmath>
#include <variant>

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

void TextReport::setHalfSheet()
{
    pageHeight_ = std::max(A4Height / 2.0, lines_ * LinePitch + 18.0);
    topMargin_ = (pageHeight_ - lines_ * LinePitch) / 2.0;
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
    // A page takes about as many texts as the one before it: room for them is made once, not as they come.
    doc_.addPage(pageWidth_, pageHeight_).ops.reserve(textsPerPage_);
    doc_.textPages.emplace_back().reserve(lines_);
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
    const auto over = [&](size_t i) {
        return i < before && placed_[i].writer == Writer::Body && placed_[i].line >= footerTop;
    };
    bool anyOver = false;
    for (size_t i = 0; mayCarry && !anyOver && i < before; ++i)
        anyOver = over(i);
    if (!anyOver) {
        keepRuns();
        return carried;
    }
    std::vector<Placed> kept;
    kept.reserve(placed_.size());
    for (size_t i = 0; i < placed_.size(); ++i)
        (over(i) ? carried : kept).push_back(std::move(placed_[i]));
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
    // The page is complete: its texts go to the runs (the page's drawing operations share them).
    textsPerPage_ = std::max(textsPerPage_, doc_.pages.back().ops.size());
    auto& runs = doc_.textRuns.back();
    runs.clear();
    runs.reserve(placed_.size());
    for (Placed& p : placed_)
        runs.push_back(TextRun{p.line, p.column, std::move(p.text), p.style});
    placed_.clear();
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
    auto& ops = doc_.pages.back().ops;
    const size_t index = ops.size();
    TextOp& op = std::get<TextOp>(ops.emplace_back(std::in_place_type<TextOp>));
    op.font.family = FontFamily::Courier;
    op.font.size = TextSize;
    op.font.bold = style & Bold;
    op.font.italic = style & Italic;
    op.font.stretch = colWidth_ * widthFactor(style) / (TextSize * CourierAdvance) * 100.0;
    op.x = xOfColumn(startColumn);
    op.y = yOfLine(line) + BaselineOffset;
    op.text = accents_ == Accents::Strip ? stripAccents(text) : text;
    writeRow(placed_.emplace_back(Placed{line, startColumn, op.text, style, index, writer_}));
}

void TextReport::writeRow(const Placed& p)
{
    // The text dump: one character per column, starting at the column where the text starts.
    if (p.line < 1 || p.line > lines_)
        return;
    QStringList& lines = doc_.textPages.back();
    if (lines.size() < p.line)
        lines.resize(p.line);
    QString& row = lines[p.line - 1];
    const qsizetype start = qsizetype(std::floor(p.column + 1e-9)) - 1;
    const qsizetype end = start + p.text.size();
    if (row.size() < end) {
        // A line is written in a few texts: it gets the page's width at its first.
        if (row.capacity() < end)
            row.reserve(std::max<qsizetype>(end, columns_));
        row.resize(end, u' ');
    }
    std::copy(p.text.cbegin(), p.text.cend(), row.begin() + start);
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

QString TextReport::boxText(const QString& frame)
{
    QString t = frame;
    for (QChar& ch : t)
        if (ch.isLetter())
            ch = u'+';
    return t;
}

void TextReport::printBox(int line, int column, const QString& frame, unsigned style)
{
    place(line, column, boxText(frame), style);
}

void TextReport::printValue(int line, int column, const QString& mask, Currency value, unsigned style)
{
    place(line, column, formatMask(mask, value), style);
}

namespace {
// A mask taken apart: the literal text around the number part (# 0 , .), the decimals, the least
// digits of the integer part and whether it is grouped by thousands.
struct ParsedMask {
    QString mask;
    bool number = false;
    QString prefix, suffix;
    int decimals = 0;
    int minInt = 0;
    bool group = false;
};

ParsedMask parseMask(const QString& mask)
{
    ParsedMask m;
    m.mask = mask;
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
        return m;
    m.number = true;
    m.prefix = mask.left(first);
    const QString number = mask.mid(first, last - first + 1);
    m.suffix = mask.mid(last + 1);
    const qsizetype dot = number.indexOf(u'.');
    m.decimals = dot < 0 ? 0 : int(number.size() - dot - 1);
    const QString intPart = dot < 0 ? number : number.left(dot);
    m.minInt = int(intPart.count(u'0'));
    m.group = intPart.contains(u',');
    return m;
}

// Reports print thousands of values through the same few masks: each is taken apart once (per thread).
const ParsedMask& parsedMask(const QString& mask)
{
    thread_local ParsedMask cache[4];
    thread_local unsigned next = 0;
    for (const ParsedMask& m : cache)
        if (!m.mask.isNull() && m.mask == mask)
            return m;
    ParsedMask& m = cache[next++ % 4];
    m = parseMask(mask);
    return m;
}
} // namespace

QString TextReport::formatMask(const QString& mask, Currency value)
{
    const ParsedMask& m = parsedMask(mask);
    if (!m.number)
        return mask;

    // The number is written backwards into a buffer: decimals, the point, the grouped integer digits
    // (at least minInt of them), the sign.
    const Currency r = value.rounded(std::min(m.decimals, 4));
    const std::int64_t raw = r.raw() < 0 ? -r.raw() : r.raw();
    std::int64_t units = raw / Currency::Scale;
    const std::int64_t frac = raw % Currency::Scale;
    std::vector<char16_t> buf;
    buf.reserve(size_t(40 + m.decimals + m.minInt * 2));
    if (m.decimals > 0) {
        // Four decimal digits are kept (the Currency's scale); more places are zeros.
        for (int i = m.decimals; i > 4; --i)
            buf.push_back(u'0');
        char16_t f[4];
        std::int64_t x = frac;
        for (int i = 3; i >= 0; --i, x /= 10)
            f[i] = char16_t(u'0' + x % 10);
        for (int i = std::min(m.decimals, 4) - 1; i >= 0; --i)
            buf.push_back(f[i]);
        buf.push_back(u'.');
    }
    int digits = 0;
    const auto digit = [&](char16_t d) {
        if (m.group && digits > 0 && digits % 3 == 0)
            buf.push_back(u',');
        buf.push_back(d);
        ++digits;
    };
    if (!(units == 0 && m.minInt == 0)) {
        do {
            digit(char16_t(u'0' + units % 10));
            units /= 10;
        } while (units > 0);
    }
    while (digits < m.minInt)
        digit(u'0');
    if (r.raw() < 0)
        buf.push_back(u'-');

    const qsizetype length = m.prefix.size() + qsizetype(buf.size()) + m.suffix.size();
    const qsizetype pad = std::max<qsizetype>(0, mask.size() - length);
    QString out(pad + length, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < pad; ++i)
        *o++ = u' ';
    o = std::copy(m.prefix.cbegin(), m.prefix.cend(), o);
    for (auto it = buf.rbegin(); it != buf.rend(); ++it)
        *o++ = QChar(*it);
    std::copy(m.suffix.cbegin(), m.suffix.cend(), o);
    return out;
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
