/*
 * Sends a report to a printer by one of two routes chosen in printDocument. The direct route turns
 * the text form into bytes with rawText, either plain ASCII lines or ESC/P commands, and writes
 * them to the printer device once per copy. The other route writes a PDF to a temporary file and
 * runs the print program on it, leaving the copies to that program. The program's name is the one
 * piece of state shared between calls.
 */
#include "platform/report/Printing.h"

#include "platform/report/PdfWriter.h"
#include "platform/report/TextReport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Returns a reference to a static created on first use, so the setter and the getter below work on
// the same string.
QString& printProgramSetting()
{
    static QString program = QStringLiteral("lp");
    return program;
}

// Plain ASCII for a text printer: accented letters lose their accent, other characters outside ASCII
// become blanks.
QByteArray plainAscii(const QString& line)
{
    QByteArray out;
    out.reserve(line.size());
    for (QChar c : line) {
        char16_t u = c.unicode();
        if (u < 128) {
            out += char(u);
            continue;
        }
        // The decomposition puts the base letter first: "ç" gives "c" plus a cedilla, and "c" is
        // kept. A character with none, such as "€", gives 0 and prints as a blank. Each UTF-16
        // unit yields exactly one byte, so columns do not shift.
        QString d = c.decomposition();
        char16_t base = d.isEmpty() ? 0 : d.at(0).unicode();
        out += (base > 32 && base < 128) ? char(base) : ' ';
    }
    return out;
}

// Code page 850 of the matrix printers: Unicode character and its byte, sorted by character.
struct Cp850 {
    char16_t u;
    unsigned char b;
};
// Must stay in ascending order of u with no repeats, because codePage850 finds entries by binary
// search.
constexpr Cp850 Cp850Table[] = {
    {0x00A0, 0xFF}, {0x00A1, 0xAD}, {0x00A2, 0xBD}, {0x00A3, 0x9C}, {0x00A4, 0xCF}, {0x00A5, 0xBE}, {0x00A6, 0xDD},
    {0x00A7, 0xF5}, {0x00A8, 0xF9}, {0x00A9, 0xB8}, {0x00AA, 0xA6}, {0x00AB, 0xAE}, {0x00AC, 0xAA}, {0x00AD, 0xF0},
    {0x00AE, 0xA9}, {0x00AF, 0xEE}, {0x00B0, 0xF8}, {0x00B1, 0xF1}, {0x00B2, 0xFD}, {0x00B3, 0xFC}, {0x00B4, 0xEF},
    {0x00B5, 0xE6}, {0x00B6, 0xF4}, {0x00B7, 0xFA}, {0x00B8, 0xF7}, {0x00B9, 0xFB}, {0x00BA, 0xA7}, {0x00BB, 0xAF},
    {0x00BC, 0xAC}, {0x00BD, 0xAB}, {0x00BE, 0xF3}, {0x00BF, 0xA8}, {0x00C0, 0xB7}, {0x00C1, 0xB5}, {0x00C2, 0xB6},
    {0x00C3, 0xC7}, {0x00C4, 0x8E}, {0x00C5, 0x8F}, {0x00C6, 0x92}, {0x00C7, 0x80}, {0x00C8, 0xD4}, {0x00C9, 0x90},
    {0x00CA, 0xD2}, {0x00CB, 0xD3}, {0x00CC, 0xDE}, {0x00CD, 0xD6}, {0x00CE, 0xD7}, {0x00CF, 0xD8}, {0x00D0, 0xD1},
    {0x00D1, 0xA5}, {0x00D2, 0xE3}, {0x00D3, 0xE0}, {0x00D4, 0xE2}, {0x00D5, 0xE5}, {0x00D6, 0x99}, {0x00D7, 0x9E},
    {0x00D8, 0x9D}, {0x00D9, 0xEB}, {0x00DA, 0xE9}, {0x00DB, 0xEA}, {0x00DC, 0x9A}, {0x00DD, 0xED}, {0x00DE, 0xE8},
    {0x00DF, 0xE1}, {0x00E0, 0x85}, {0x00E1, 0xA0}, {0x00E2, 0x83}, {0x00E3, 0xC6}, {0x00E4, 0x84}, {0x00E5, 0x86},
    {0x00E6, 0x91}, {0x00E7, 0x87}, {0x00E8, 0x8A}, {0x00E9, 0x82}, {0x00EA, 0x88}, {0x00EB, 0x89}, {0x00EC, 0x8D},
    {0x00ED, 0xA1}, {0x00EE, 0x8C}, {0x00EF, 0x8B}, {0x00F0, 0xD0}, {0x00F1, 0xA4}, {0x00F2, 0x95}, {0x00F3, 0xA2},
    {0x00F4, 0x93}, {0x00F5, 0xE4}, {0x00F6, 0x94}, {0x00F7, 0xF6}, {0x00F8, 0x9B}, {0x00F9, 0x97}, {0x00FA, 0xA3},
    {0x00FB, 0x96}, {0x00FC, 0x81}, {0x00FD, 0xEC}, {0x00FE, 0xE7}, {0x00FF, 0x98}, {0x0131, 0xD5}, {0x0192, 0x9F},
    {0x2017, 0xF2}, {0x2500, 0xC4}, {0x2502, 0xB3}, {0x250C, 0xDA}, {0x2510, 0xBF}, {0x2514, 0xC0}, {0x2518, 0xD9},
    {0x251C, 0xC3}, {0x2524, 0xB4}, {0x252C, 0xC2}, {0x2534, 0xC1}, {0x253C, 0xC5}, {0x2550, 0xCD}, {0x2551, 0xBA},
    {0x2554, 0xC9}, {0x2557, 0xBB}, {0x255A, 0xC8}, {0x255D, 0xBC}, {0x2560, 0xCC}, {0x2563, 0xB9}, {0x2566, 0xCB},
    {0x2569, 0xCA}, {0x256C, 0xCE}, {0x2580, 0xDF}, {0x2584, 0xDC}, {0x2588, 0xDB}, {0x2591, 0xB0}, {0x2592, 0xB1},
    {0x2593, 0xB2}, {0x25A0, 0xFE}};

QByteArray codePage850(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 128) {
            out += char(u);
            continue;
        }
        // lower_bound gives the first entry not below u, which may be a different character, hence
        // the equality test. "ç" (0x00E7) is found and sent as 0x87; "ā" (0x0101) lands on the
        // entry for 0x0131, fails the test and falls back to a plain "a".
        auto it = std::lower_bound(std::begin(Cp850Table), std::end(Cp850Table), u,
                                   [](const Cp850& e, char16_t v) { return e.u < v; });
        if (it != std::end(Cp850Table) && it->u == u)
            out += char(it->b);
        else
            out += plainAscii(QString(c));
    }
    return out;
}

constexpr char Esc = 0x1B;

// Builds the bytes from numbers because many commands contain zero bytes, which would end an
// ordinary C string.
QByteArray codes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out += char(b);
    return out;
}

// The pitch codes: ESC P (10 cpi) or ESC M (12 cpi), with condensed (SI) on top of them for 17 and
// 20 cpi, or condensed cancelled (DC2).
QByteArray pitchCodes(int cpi)
{
    switch (cpi) {
    case 12:
        return codes({Esc, 'M', 0x12});
    case 17:
        return codes({Esc, 'P', 0x0F});
    case 20:
        return codes({Esc, 'M', 0x0F});
    // Covers 10 cpi and any value without a case of its own. Each branch sets both the base pitch
    // and the condensed state, so nothing carries over from the pitch of the text before.
    default:
        return codes({Esc, 'P', 0x12});
    }
}

// The order of the tests decides when several flags are set: Pitch10 together with Condensed gives
// 10. Without a pitch flag the report's own pitch applies.
int runPitch(unsigned style, int defaultCpi)
{
    if (style & Pitch10)
        return 10;
    if (style & Pitch12)
        return 12;
    if (style & Pitch20)
        return 20;
    if (style & Condensed)
        return 17;
    return defaultCpi;
}

// The text pages as an Epson matrix printer takes them: the printer is reset, set to 6 lines per inch
// and a page of the report's lines; each text goes to its column with an absolute position (1/60 inch),
// in its pitch, bold and double width as its type says; a page ends with a form feed.
QByteArray escpText(const Document& doc)
{
    const RawSettings& raw = doc.raw;
    // Kept at 1 or more because the column position below divides by it.
    const int cpi = std::max(1, raw.cpi);
    // The page length travels as one byte. It may not be 0, since ESC C followed by 0 introduces
    // the form of the command that counts in inches.
    QByteArray out = codes({Esc, '@', Esc, '2', Esc, 'C', std::clamp(raw.linesPerPage, 1, 127)});
    // Code page 850 put in table 1, then table 1 selected.
    if (raw.codePage850)
        out += codes({Esc, '(', 't', 3, 0, 1, 3, 0, Esc, 't', 1});
    for (const auto& page : doc.textRuns) {
        std::vector<TextRun> runs = page;
        // The paper only moves forward, so the texts must come in line order. The stable sort
        // leaves texts at the same line and column in the order the report gave them.
        std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        int line = 1;
        for (const TextRun& r : runs) {
            if (r.line < 1)
                continue;
            for (; line < r.line; ++line)
                out += "\r\n";
            // Uses the report's pitch, not the text's own, so that texts in different pitches
            // share one column grid. At 10 cpi column 81 gives 80 * 60 / 10 = 480, sent low byte
            // first as 224 and 1 (224 + 256 = 480).
            const int position = int(std::lround((r.column - 1) * 60.0 / cpi));
            out += codes({Esc, '$', position % 256, position / 256});
            out += pitchCodes(runPitch(r.style, cpi));
            if (r.style & Bold)
                out += codes({Esc, 'E'});
            if (r.style & Expanded)
                out += codes({Esc, 'W', 1});
            out += raw.codePage850 ? codePage850(r.text) : plainAscii(r.text);
            // Double width and bold are switched off after each text, so the next one starts from
            // normal type.
            if (r.style & Expanded)
                out += codes({Esc, 'W', 0});
            if (r.style & Bold)
                out += codes({Esc, 'F'});
        }
        out += "\r\n\f";
    }
    return out;
}

} // namespace

void setPrintProgram(const QString& program)
{
    printProgramSetting() = program;
}

QString printProgram()
{
    return printProgramSetting();
}

QByteArray rawText(const Document& doc)
{
    // The two forms read different parts of the document: ESC/P output comes from textRuns, the
    // plain one from textPages.
    if (doc.raw.escp)
        return escpText(doc);
    QByteArray out;
    for (const QStringList& page : doc.textPages) {
        int last = int(page.size());
        while (!doc.raw.continuous && last > 0 && page.at(last - 1).trimmed().isEmpty())
            --last;
        for (int i = 0; i < last; ++i) {
            QString s = page.at(i);
            while (s.endsWith(u' '))
                s.chop(1);
            out += plainAscii(s) + "\r\n";
        }
        if (!doc.raw.continuous)
            out += '\f';
    }
    return out;
}

PrintResult printDocument(const Document& doc, const PrintOptions& options)
{
    PrintResult r;
    const int copies = qMax(1, options.copies);
    if (!options.usePrintManager) {
        // Direct printing needs the text form of the report; a report that has only drawn pages is
        // refused before the device is opened.
        if (doc.textPages.empty()) {
            r.error = QStringLiteral("Este relatório não pode ser impresso direto na impressora.");
            return r;
        }
        QString device = options.device.isEmpty() ? QStringLiteral("/dev/lp0") : options.device;
        QFile f(device);
        // Append stops Qt from truncating the target, which matters when the device path names an
        // ordinary file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            r.error = QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(device, f.errorString());
            return r;
        }
        QByteArray text = rawText(doc);
        for (int i = 0; i < copies; ++i) {
            // A short write counts as a failure and stops the remaining copies; those already sent
            // are not taken back.
            if (f.write(text) != text.size()) {
                r.error = QStringLiteral("Falha ao enviar o relatório à impressora: %1").arg(f.errorString());
                return r;
            }
        }
        // QFile buffers its writes, so a device error may show up only at this point.
        r.ok = f.flush();
        if (!r.ok)
            r.error = QStringLiteral("Falha ao enviar o relatório à impressora: %1").arg(f.errorString());
        return r;
    }

    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/tolv_relatorio_XXXXXX.pdf"));
    if (!pdf.open()) {
        r.error = QStringLiteral("Não foi possível criar o arquivo de impressão: %1").arg(pdf.errorString());
        return r;
    }
    pdf.write(writePdf(doc));
    // The print program opens the file by name in another process, so the buffered bytes have to
    // be out before it starts.
    pdf.flush();
    QStringList args;
    // Without -d the program picks the system's default queue.
    if (!options.printer.isEmpty())
        args << QStringLiteral("-d") << options.printer;
    args << QStringLiteral("-n") << QString::number(copies);
    const QString title = options.jobTitle.isEmpty() ? doc.title : options.jobTitle;
    if (!title.isEmpty())
        args << QStringLiteral("-t") << title;
    // The "--" ends the options, so what follows is read as a file name. The arguments go as a
    // list without a shell, so blanks in a title need no quoting.
    args << QStringLiteral("--") << pdf.fileName();
    QProcess lp;
    lp.start(printProgram(), args);
    if (!lp.waitForStarted()) {
        r.error = QStringLiteral("Não foi possível iniciar a impressão (%1): %2").arg(printProgram(), lp.errorString());
        return r;
    }
    // The temporary file is deleted when pdf goes out of scope, so the function waits here, for up
    // to 120000 ms (two minutes), before returning.
    lp.waitForFinished(120000);
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        // The program's own error text is preferred; Qt's description of the process error stands
        // in when it printed nothing.
        QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        r.error = QStringLiteral("A impressão falhou: %1").arg(why.isEmpty() ? lp.errorString() : why);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace report
