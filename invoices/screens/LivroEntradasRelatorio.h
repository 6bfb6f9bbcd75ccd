#pragma once
// The printed entries book ("LIVRO DE ENTRADAS", one line per listed entry, with the page's head and
// foot and the end totals) and its CFOP summary (one line per listed row with the sums of the
// invoices, ICMS base, ICMS, expenses and freight). Totals print as the screen shows them.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>

namespace notas {

struct CabecalhoLivroEntradas {
    QString fantasia;
    QDate inicio, fim;
    QString operador;
    QDateTime impressao;
    QString filial;                                         // the branch box's text (CFOP summary)
    QString moeda;                                          // the currency symbol
    QString totalProdutos, totalNotas, baseIcms, totalIcms; // as shown on screen
};

report::TextReport livroEntradas(const CabecalhoLivroEntradas& cab, const DataSet& lista);
report::TextReport resumoCfop(const CabecalhoLivroEntradas& cab, const DataSet& lista);

} // namespace notas
