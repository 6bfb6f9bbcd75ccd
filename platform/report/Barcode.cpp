/*
 * Encodes data as EAN-13, Interleaved 2 of 5 or Code 39 and draws the bars on a page. Codes pass
 * through strings in two forms: modules, where '1' and '0' are bar and space of equal width, and
 * elements, where 'B' and 'S' add wide ones. The public Modules functions expand wide elements by
 * a fixed factor, while drawing works from the elements and takes the ratio from the style. Data
 * that cannot be encoded gives an empty string, which drawing reports as false.
 */
#include "platform/report/Barcode.h"

namespace report {

namespace {

// Seven modules per digit. Each R pattern is the L pattern with bars and spaces swapped, and each
// G pattern is the R pattern read backwards, so a changed entry must be changed in all three
// tables.
const char* const EanL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const EanG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                              "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const EanR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                              "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which left-hand digits take the G set, by the first digit.
const char* const EanParity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                   "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// Narrow/wide pattern of each digit in Interleaved 2 of 5 ('1' wide).
const char* const Itf[10] = {"00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};

struct Code39Char {
    char ch;
    const char* pattern; // nine elements, bar first, '1' wide
};
// '*' is here for the frame that code39Elements puts around the text; in the text itself it is
// refused.
const Code39Char Code39Table[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

// Applies to the module strings only; drawBarcode uses style.wideRatio instead.
constexpr int WideModules = 3;

// Only '0' to '9' count, not the digits of other scripts, because callers use the distance from
// '0' as a table index. Empty text is refused too.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Appends one element: a narrow bar '1', a narrow space '0', a wide bar 'B' or a wide space 'S'.
void appendElement(QString& out, bool bar, bool wide)
{
    out += wide ? (bar ? u'B' : u'S') : (bar ? u'1' : u'0');
}

// Elements as modules, a wide element taking WideModules modules.
QString asModules(const QString& elements)
{
    QString out;
    out.reserve(elements.size() * 2);
    for (QChar c : elements) {
        if (c == u'B')
            out += QString(WideModules, u'1');
        else if (c == u'S')
            out += QString(WideModules, u'0');
        else
            out += c;
    }
    return out;
}

// Declared ahead because barcodeElements uses them before their definitions.
QString interleaved2of5Elements(const QString& digitsIn);
QString code39Elements(const QString& text);

QString barcodeElements(BarcodeKind kind, const QString& data)
{
    switch (kind) {
    case BarcodeKind::Ean13:
        // EAN-13 has no 'B' or 'S': its wider bars are runs of '1', so the module string serves as
        // elements and wideRatio has no effect on it.
        return ean13Modules(data);
    case BarcodeKind::Interleaved2of5:
        return interleaved2of5Elements(data);
    case BarcodeKind::Code39:
        return code39Elements(data);
    }
    return {};
}

const char* code39Pattern(QChar c)
{
    // Lower case is folded to upper. Anything outside ASCII becomes 0, which matches no entry, so
    // the result is nullptr.
    char up = char(c.toUpper().unicode() < 128 ? c.toUpper().unicode() : 0);
    for (const auto& e : Code39Table)
        if (e.ch == up && up != 0)
            return e.pattern;
    return nullptr;
}

} // namespace

// Weights 1 and 3 alternate from the left. For 123456789012 the sum is 26 + 22 * 3 = 92, so the
// check digit is 8. The outer remainder turns 10 into 0 when the sum is a multiple of 10. Anything
// but twelve digits gives -1.
int ean13CheckDigit(const QString& twelveDigits)
{
    if (twelveDigits.size() != 12 || !allDigits(twelveDigits))
        return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        int d = twelveDigits.at(i).unicode() - u'0';
        sum += (i % 2 == 0) ? d : d * 3;
    }
    return (10 - sum % 10) % 10;
}

// Takes 12 digits and adds the check digit, or 13 and verifies it. A valid code has 3 + 42 + 5 +
// 42 + 3 = 95 modules.
QString ean13Modules(const QString& digitsIn)
{
    QString digits = digitsIn.trimmed();
    if (!allDigits(digits) || (digits.size() != 12 && digits.size() != 13))
        return {};
    int check = ean13CheckDigit(digits.left(12));
    // A wrong thirteenth digit refuses the code rather than being corrected.
    if (digits.size() == 13 && digits.at(12).unicode() - u'0' != check)
        return {};
    if (digits.size() == 12)
        digits += QChar(u'0' + check);
    auto digit = [&](int i) { return digits.at(i).unicode() - u'0'; };
    // The first digit has no bars of its own; it is carried by the choice of L or G for the next
    // six. A first digit 1 gives "LLGLGG": the third, fifth and sixth of them use G.
    const char* parity = EanParity[digit(0)];
    QString out = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        out += QLatin1String(parity[i - 1] == 'L' ? EanL[digit(i)] : EanG[digit(i)]);
    out += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        out += QLatin1String(EanR[digit(i)]);
    out += QStringLiteral("101");
    return out;
}

namespace {
QString interleaved2of5Elements(const QString& digitsIn)
{
    QString digits = digitsIn.trimmed();
    if (!allDigits(digits))
        return {};
    // Digits are encoded in pairs, so an odd count gets a leading zero: "123" becomes "0123".
    if (digits.size() % 2)
        digits.prepend(u'0');
    QString out;
    // Start: narrow bar, narrow space, narrow bar, narrow space.
    for (int i = 0; i < 4; ++i)
        appendElement(out, i % 2 == 0, false);
    for (int i = 0; i < digits.size(); i += 2) {
        // The first digit of a pair sets the five bars and the second the five spaces between
        // them. For "12" the patterns 10001 and 01001 interleave to "B01S1010BS".
        const char* bars = Itf[digits.at(i).unicode() - u'0'];
        const char* spaces = Itf[digits.at(i + 1).unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            appendElement(out, true, bars[k] == '1');
            appendElement(out, false, spaces[k] == '1');
        }
    }
    // Stop: wide bar, narrow space, narrow bar.
    appendElement(out, true, true);
    appendElement(out, false, false);
    appendElement(out, true, false);
    return out;
}

QString code39Elements(const QString& text)
{
    // '*' marks the start and the end, so inside the text it would end the code early.
    if (text.contains(u'*'))
        return {};
    QString framed = u'*' + text + u'*';
    QString out;
    for (int i = 0; i < framed.size(); ++i) {
        // One character without a pattern refuses the whole text; nothing is skipped or replaced.
        const char* p = code39Pattern(framed.at(i));
        if (!p)
            return {};
        if (i > 0)
            appendElement(out, false, false); // gap between characters
        // Nine elements starting with a bar also end with one, which is why a narrow space must
        // separate characters.
        for (int k = 0; k < 9; ++k)
            appendElement(out, k % 2 == 0, p[k] == '1');
    }
    return out;
}

} // namespace

// For "12" the result has 27 modules: 4 for the start, 18 for the pair and 5 for the stop.
QString interleaved2of5Modules(const QString& digits)
{
    return asModules(interleaved2of5Elements(digits));
}

// Each character takes 15 modules, six narrow and three wide, plus one for each gap. "A" with its
// two frames gives 3 * 15 + 2 = 47.
QString code39Modules(const QString& text)
{
    return asModules(code39Elements(text));
}

QString barcodeModules(BarcodeKind kind, const QString& data)
{
    switch (kind) {
    case BarcodeKind::Ean13:
        return ean13Modules(data);
    case BarcodeKind::Interleaved2of5:
        return interleaved2of5Modules(data);
    case BarcodeKind::Code39:
        return code39Modules(data);
    }
    return {};
}

bool drawBarcode(Page& page, BarcodeKind kind, const QString& data, double xCm, double yCm, double moduleCm,
                 double heightCm)
{
    return drawBarcode(page, kind, data, xCm, yCm, moduleCm, heightCm, BarcodeStyle{});
}

bool drawBarcode(Page& page, BarcodeKind kind, const QString& data, double xCm, double yCm, double narrowCm,
                 double heightCm, const BarcodeStyle& style)
{
    const QString elements = barcodeElements(kind, data);
    if (elements.isEmpty())
        return false;
    const double wideCm = narrowCm * style.wideRatio;
    double x = xCm;
    // A negative value means no bar is open, so the x positions must be zero or more.
    double barStart = -1;
    // Adjacent bar elements are drawn as one box.
    for (QChar c : elements) {
        const bool bar = c == u'1' || c == u'B';
        const double w = (c == u'B' || c == u'S') ? wideCm : narrowCm;
        if (bar && barStart < 0)
            barStart = x;
        // A space closes the open run, whose width is the distance covered since it began. "1101"
        // with a narrow width of 0.03 cm gives a box of 0.06, a gap of 0.03 and a box of 0.03.
        if (!bar && barStart >= 0) {
            page.filledBox(barStart, yCm, x - barStart, heightCm);
            barStart = -1;
        }
        x += w;
    }
    // The codes end in a bar, so the last run is still open after the loop and is drawn here.
    if (barStart >= 0)
        page.filledBox(barStart, yCm, x - barStart, heightCm);
    if (style.digitsUnder) {
        // The text of the code (for EAN-13 with its check digit) centred under the bars.
        QString text = data.trimmed();
        // The check digit cannot be -1 here, since invalid data has already returned with no
        // elements.
        if (kind == BarcodeKind::Ean13 && text.size() == 12)
            text += QChar(u'0' + ean13CheckDigit(text));
        // Shows the letters as they were encoded, since the pattern lookup folds them to upper
        // case.
        if (kind == BarcodeKind::Code39)
            text = text.toUpper();
        // Font size in points turned into centimetres, which places the text one font size below
        // the bars.
        const double gapCm = style.digitsFont.size / PointsPerCm;
        // After the loop x is the right edge of the code, so this is the middle of the bars
        // actually drawn.
        page.text((xCm + x) / 2, yCm + heightCm + gapCm, text, style.digitsFont, Align::Center);
    }
    return true;
}

} // namespace report
