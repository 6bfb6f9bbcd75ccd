#pragma once
// Bar codes drawn as bars on a page: EAN-13, Interleaved 2 of 5 and Code 39.
// The encoders give the symbol as a string of modules, '1' for a bar module and '0' for a space
// module (wide elements are three modules), quiet zones not included.

#include "platform/report/Document.h"

#include <QString>

namespace report {

enum class BarcodeKind { Ean13, Interleaved2of5, Code39 };

// EAN-13 of 12 digits (the check digit is added) or 13 digits (the check digit must be right).
// Empty text when the data cannot be encoded.
QString ean13Modules(const QString& digits);
// The check digit of 12 digits (-1 when the text is not 12 digits).
int ean13CheckDigit(const QString& twelveDigits);
// Interleaved 2 of 5 of digits; an odd count gets a leading "0". Empty when not all digits.
QString interleaved2of5Modules(const QString& digits);
// Code 39 of 0-9, A-Z, "-", ".", " ", "$", "/", "+", "%" (lower case is taken as upper case),
// framed by the start/stop "*". Empty when a character has no code.
QString code39Modules(const QString& text);

QString barcodeModules(BarcodeKind kind, const QString& data);

// How the bars are drawn: the width of a wide element in narrow ones (Interleaved 2 of 5 and Code 39;
// EAN-13 has modules only) and whether the code's text is printed centred under the bars.
struct BarcodeStyle {
    double wideRatio = 3.0;
    bool digitsUnder = false;
    Font digitsFont{FontFamily::Helvetica, 8};
};

// Draws the bars with their top-left corner at (x, y), each module `moduleCm` wide and the bars
// `heightCm` high. False (and nothing drawn) when the data cannot be encoded.
bool drawBarcode(Page& page, BarcodeKind kind, const QString& data, double xCm, double yCm, double moduleCm,
                 double heightCm);
// The same with the narrow element `narrowCm` wide and the given style.
bool drawBarcode(Page& page, BarcodeKind kind, const QString& data, double xCm, double yCm, double narrowCm,
                 double heightCm, const BarcodeStyle& style);

} // namespace report
