/*
 * Moves text between Windows-1252 files and QString. Reading and writing go through one pair of
 * conversions that share the High table, so bytes that are read and written back come out the
 * same. A failed read is reported through ok, a failed write by an exception.
 */
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace textfiles {

namespace {
// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes (kept as their C1 code points).
constexpr char16_t High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        // Byte 0x80 becomes U+20AC, while the unassigned 0x81 stays U+0081.
        if (b >= 0x80 && b <= 0x9F && High[b - 0x80] != 0)
            c = High[b - 0x80];
        out[i] = QChar(c);
    }
    return out;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        char16_t c = ch.unicode();
        // In these two ranges the byte and the code point have the same number.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (High[i] == c && c != 0) {
                mapped = char(0x80 + i);
                break;
            }
        }
        // Gives the unassigned bytes their way back: U+0081 becomes 0x81 again.
        if (mapped == '?' && c >= 0x80 && c <= 0x9F)
            mapped = char(c);
        out += mapped;
    }
    return out;
}

QString readAll(const QString& path, bool* ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return fromCp1252(f.readAll());
}

QStringList readLines(const QString& path, bool* ok)
{
    QString all = readAll(path, ok);
    // An empty file and an unreadable one both give no lines; only ok tells them apart.
    if (all.isEmpty())
        return {};
    // The pairs go first, or each CRLF would count as two line ends.
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = all.split(QLatin1Char('\n'));
    // The last line end leaves one empty piece behind, which is no line. Only that one is removed,
    // so blank lines at the end of the file are kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeAll(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one on commit, so a failed write
    // leaves the previous contents in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toCp1252(text)) < 0 || !f.commit())
        throw std::runtime_error(("Não foi possível gravar o arquivo " + path).toStdString());
}

// The last line gets its CRLF too, which readLines takes off again, so a list it read comes back
// the same.
void writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    writeAll(path, text);
}

void appendLine(const QString& path, const QString& line)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Adds to the file in place, without rewriting what it holds, and creates it when missing.
    QFile f(path);
    if (!f.open(QIODevice::Append) || f.write(toCp1252(line + QLatin1String("\r\n"))) < 0)
        throw std::runtime_error(("Não foi possível gravar o arquivo " + path).toStdString());
}

} // namespace textfiles
