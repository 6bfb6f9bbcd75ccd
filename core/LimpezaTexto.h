#pragma once
// Cleaning of texts before they are written to outside files: accents and line breaks.

#include <QString>

// Accented vowels, "Ç"/"ç" and "Ñ"/"ñ" lose their marks; "º" becomes a blank; everything else stays
// (including "ª").
QString RemoveAcentos(const QString& Texto);
// Every carriage return and every line feed becomes one blank (CR LF gives two blanks).
QString RemoveQuebrasLinha(const QString& Texto);
