#pragma once
// A small rich-text (RTF) writer for logs that a word processor opens: Windows-1252 text
// (\ansicpg1252), one colour table, one run per coloured line.

#include <QByteArray>
#include <QString>
#include <vector>

namespace rtf {

struct LinhaColorida {
    QString texto;
    unsigned char r = 0, g = 0, b = 0;
};

// The document of the lines, each a paragraph in its colour; characters outside Windows-1252 are
// written as Unicode escapes.
QByteArray documento(const std::vector<LinhaColorida>& linhas);

} // namespace rtf
