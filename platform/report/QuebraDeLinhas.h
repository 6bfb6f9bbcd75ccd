#pragma once
// A text cut into the lines that fit a width: a text printer's columns, or centimetres in a font of
// the page model. Used wherever a typed or composed text is printed within margins.
//
//   for (const QString& l : report::quebrarEmLinhas(texto, fonte, 15)) { p.text(x, y, l, fonte); y += 0.6; }

#include "platform/report/Document.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace report {

// Whether one line, as it would be printed, fits the width.
using CabeNaLargura = std::function<bool(const QString&)>;

// The text's lines, each cut at blanks into the longest parts that `cabe` accepts:
// - every line break of the text (CR LF, CR or LF) starts a new line, and an empty line stays one;
// - a line's leading blanks (an indented paragraph) stay on its first part;
// - the blanks where a line is cut, and those at a line's end, are dropped;
// - a word wider than the width stands alone on its line, whole (it is never split).
// An empty text is one empty line.
QStringList quebrarEmLinhas(const QString& texto, const CabeNaLargura& cabe);
// Lines of at most `colunas` characters (an accented letter is one character).
QStringList quebrarEmLinhas(const QString& texto, int colunas);
// Lines at most `larguraCm` centimetres wide in font `f`.
QStringList quebrarEmLinhas(const QString& texto, const Font& f, double larguraCm);

} // namespace report
