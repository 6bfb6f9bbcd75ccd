#pragma once
// The two printing roads of a report. Through the print manager (the usual road): the document is
// written as a PDF to a temporary file and handed to the system print queue with `lp` (argument
// list, never a shell string). Bypassing it (the workstation's `ecf.usargerenciador` = "N"): the text
// pages of a text report go straight to the printer device file as plain text without accents, CRLF
// line ends and a form feed after each page, as a matrix printer takes them; a text report that asks
// for it (TextReport::setEscP, labels) goes with the Epson ESC/P codes of its pitches and types.

#include "platform/report/Document.h"

#include <QString>

namespace report {

struct PrintOptions {
    bool usePrintManager = true;
    QString printer; // queue name for lp -d; empty: the default queue
    int copies = 1;
    QString device;   // raw road: the printer device file; empty: "/dev/lp0"
    QString jobTitle; // the print queue's job title (lp -t); empty: the document's title
};

struct PrintResult {
    bool ok = false;
    QString error; // Portuguese text for the operator when !ok
};

// The workstation setting: only "N" bypasses the print manager ("S" and empty use it).
inline bool usaGerenciador(const QString& usargerenciador)
{
    return usargerenciador.trimmed().toUpper() != QLatin1String("N");
}

PrintResult printDocument(const Document& doc, const PrintOptions& options);

// The text pages as the raw road sends them.
QByteArray rawText(const Document& doc);

// The program that takes PDFs to the print queue ("lp"); tests point it at a stand-in.
void setPrintProgram(const QString& program);
QString printProgram();

} // namespace report
