#pragma once
// The daily receivables statement on a text report: 80 columns, 66 lines; the page head, one line per
// instalment, a "total do dia" line after each due date, the period's total, the page footer.

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace report {
class TextReport;
}

namespace credito {

struct CabecalhoExtratoDiario {
    QString fantasia; // company trade name
    QString operador;
    QString filial; // branch code
    QString titulo, versao;
    QDate inicio, fim, hoje;
    QTime hora;
};

// Prints the rows of credito::extratoDiario on an unopened report, which it opens and closes.
void imprimirExtratoDiario(report::TextReport& r, const DataSet& linhas, const CabecalhoExtratoDiario& cab);

} // namespace credito
