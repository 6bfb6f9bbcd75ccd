#pragma once
// What the simulated vendor libraries share: reading the numbers of their arguments, filling the text
// buffers the caller passes, and the folders where they write their report files.

#include "devices/FiscalPrinter.h"

#include <QDate>
#include <QString>
#include <optional>

namespace devices::lib {

// An amount written with '.' or ',' as decimal separator ("12.50", "12,5", "3"); nothing when unreadable.
std::optional<Currency> valor(const QString& texto);
// A whole number written with digits only; nothing when unreadable.
std::optional<qint64> inteiro(const QString& texto);
// A quantity in thousandths from a decimal text; nothing when unreadable, not positive or finer than
// thousandths.
std::optional<qint64> milesimos(const QString& texto);
// A tax rate as a printer programs it: "17,00", "17.00" or "1700" give "1700"; nothing otherwise.
std::optional<QString> taxa(const QString& texto);

// A date as the libraries take it: "dd/mm/yyyy", "ddmmyyyy" or "ddmmyy" (years 20yy); invalid otherwise.
QDate data(const QString& texto);

// Writes the value into the caller's buffer from its first character, keeping the buffer's length when
// the value fits (as a library filling a buffer of blanks does).
void preencher(QString& buffer, const QString& valor);

// The printer's rate table asked by a library that numbers its slots by position: every programmed
// rate, ICMS and ISS alike, four digits each in slot order ("0700,1200,..."), or the positions of its ISS
// rates ("07"); filled into the buffer when the printer answers.
Resultado tabelaAliquotas(SimulatedFiscalPrinter& p, QString& buffer, bool indicesIss);

// The report folder of the Bematech library: key "Path" of section "Sistema" of its INI file
// "C:\vorudavara\tolv.net\bemafi32.ini" (created with "C:\" when missing), as a local folder.
QString pastaBematech();
// The Elgin library writes its reports in "C:\".
QString pastaElgin();

} // namespace devices::lib
