/*
 * Places the header and footer of a list report on fixed lines, computed from the report's own
 * width and length. useListFrame hooks both printers into the page events, and breakIfFull, called
 * before a row is printed, ends a full page. The header finishes by setting the current line,
 * which is where the rows start.
 */
#include "platform/report/ListReport.h"

#include <algorithm>

namespace report {

// Pads without cutting: 7 gives "007" and 1234 stays "1234".
QString numeroPagina(int page)
{
    return QString::number(page).rightJustified(3, u'0');
}

void printListHeader(TextReport& r, const ListFrame& f)
{
    const int width = r.columns();
    const QString rule(width, u'=');
    // The clock is read once, so the date and time printed on a page belong to the same moment.
    QDateTime now = f.agora.isValid() ? f.agora : QDateTime::currentDateTime();
    r.print(1, 1, f.fantasia, Bold | Expanded);
    if (f.form == HeaderForm::BranchList) {
        r.print(2, 1, f.titulo, Bold);
        r.printRight(2, width, QStringLiteral("Data: ") + now.date().toString(QStringLiteral("dd/MM/yyyy")));
        r.printRight(3, width, QStringLiteral("Hora:   ") + now.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(3, 1, QStringLiteral("Op.:") + f.operador);
        if (!f.filial.isNull())
            r.print(4, 1, QStringLiteral("Filial : ") + f.filial);
        r.print(5, 1, rule);
        r.print(6, 1, f.colunas, Bold);
        r.print(7, 1, rule);
        r.setLine(f.primeiraLinha);
    } else {
        QDate data = f.dataTrabalho.isValid() ? f.dataTrabalho : now.date();
        r.printRight(1, width, QStringLiteral("Data:  ") + data.toString(QStringLiteral("dd/MM/yyyy")));
        r.print(2, 1, f.titulo, Bold);
        r.printRight(2, width, QStringLiteral("Hora:   ") + now.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(3, 1, QStringLiteral("Operador:") + f.operador);
        r.print(4, 1, rule);
        r.setLine(5);
        // Runs after the current line is set to 5, so the callback can print from there and move
        // the line on for the data.
        if (f.restoDoCabecalho)
            f.restoDoCabecalho(r);
    }
}

void printListFooter(TextReport& r, const ListFrame& f)
{
    const int width = r.columns();
    // With 66 lines the rule falls on 63 and the page number and title share 64.
    const int footer = r.lines() - 2; // 64 of 66
    r.print(footer - 1, 1, QString(width, u'='));
    r.printRight(footer, width, QStringLiteral("Página: ") + numeroPagina(r.page()));
    r.print(footer, 1, f.rodapeTitulo + QStringLiteral(" - ") + f.rodapeVersao, Condensed);
}

void useListFrame(TextReport& r, const ListFrame& f)
{
    // The frame is captured by copy, so the caller's own may go out of scope while the report is
    // still printing.
    r.setHeader([f](TextReport& rep) { printListHeader(rep, f); });
    r.setFooter([f](TextReport& rep) { printListFooter(rep, f); });
}

bool breakIfFull(TextReport& r, int lastDataLine)
{
    if (r.line() <= lastDataLine)
        return false;
    // On the line after the last data line at most, however far a block moved the current line: the
    // footer's lines stay the footer's.
    r.print(std::min(r.line(), lastDataLine + 1), 50, QStringLiteral("continua..."));
    r.newPage();
    return true;
}

} // namespace report
