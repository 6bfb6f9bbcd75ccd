#pragma once
// Drawing helpers shared by the roll receipt layouts. A roll has no pages: the receipt is drawn on one
// page exactly as long as its text (drawn once to measure, then again on a page of that length). The
// roll's default type is 20 characters per inch; "10 cpi" text is twice as wide (expanded) and the 12
// and 17 cpi modes print in the default type.

#include "platform/db/Currency.h"
#include "platform/report/TextReport.h"

#include <QString>
#include <functional>

namespace printing::rolo {

constexpr unsigned cpi10 = report::Expanded;
constexpr unsigned cpi12 = report::Normal;
constexpr unsigned cpi17 = report::Normal;

// The layout drawn on a single page of `colunas` columns as long as it needs.
report::TextReport montar(int colunas, const QString& titulo, const std::function<void(report::TextReport&)>& desenhar);

// Text centred on a column, never starting before column 1.
void centro(report::TextReport& r, int linha, int coluna, const QString& texto, unsigned estilo = report::Normal);

// A number through a mask without the padding (as joined into a longer text).
QString mascara(const QString& mask, Currency valor);

// The end feed: ecf.avancolinhas rows further down when it is set, then a single blank at column 1.
void avancoFinal(report::TextReport& r, const QString& avancoLinhas);

QString dataTexto(const QDate& d);

} // namespace printing::rolo
