/*
 * Builds an RTF document in two passes over the lines: the first gathers the distinct colours and
 * notes each line's number in the table, the second writes the text with those numbers. The table
 * must be complete first because it stands in the header, ahead of the text.
 */
#include "platform/files/Rtf.h"

#include "platform/files/TextFiles.h"

#include <tuple>

namespace rtf {

namespace {

// One character of the text: RTF's own signs escaped, bytes above 127 as \'hh of Windows-1252,
// others as \uN with a '?' for readers without Unicode.
void escrever(QByteArray& out, QChar c)
{
    if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
        out += '\\';
        out += char(c.unicode());
        return;
    }
    if (c == QLatin1Char('\t')) {
        out += "\\tab ";
        return;
    }
    if (c.unicode() < 0x80) {
        // Other control characters, line breaks included, are dropped.
        if (c.unicode() >= 0x20)
            out += char(c.unicode());
        return;
    }
    const QByteArray b = textfiles::toCp1252(QString(c));
    // Here '?' can only mean that Windows-1252 lacks the character, since a real one was written
    // above.
    if (b.size() == 1 && b[0] != '?') {
        out += "\\'" + QByteArray::number(static_cast<unsigned char>(b[0]), 16).rightJustified(2, '0');
        return;
    }
    // RTF takes this number as a signed 16-bit value: U+FFFD is written as -3.
    out += "\\u" + QByteArray::number(static_cast<short>(c.unicode())) + '?';
}

} // namespace

QByteArray documento(const std::vector<LinhaColorida>& linhas)
{
    std::vector<std::tuple<int, int, int>> cores;
    std::vector<int> indice;
    for (const auto& l : linhas) {
        const std::tuple<int, int, int> cor{l.r, l.g, l.b};
        int i = 0;
        while (i < int(cores.size()) && cores[i] != cor)
            ++i;
        if (i == int(cores.size()))
            cores.push_back(cor);
        // Numbers start at 1 because the empty first entry of the table is colour 0. Lines in red,
        // black and red get 1, 2, 1.
        indice.push_back(i + 1);
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;";
    for (const auto& [r, g, b] : cores)
        out += "\\red" + QByteArray::number(r) + "\\green" + QByteArray::number(g) + "\\blue" + QByteArray::number(b) +
               ';';
    out += "}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\r\n";
    for (size_t i = 0; i < linhas.size(); ++i) {
        out += "\\cf" + QByteArray::number(indice[i]) + ' ';
        for (QChar c : linhas[i].texto)
            escrever(out, c);
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace rtf
