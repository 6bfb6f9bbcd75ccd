#pragma once
// The printouts of the issued-invoice list, of an issued invoice's mirror and of the hand-written
// invoice listing, as text reports.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QString>

namespace notas {

// The list printout: pages of 136 columns and 110 lines.
struct CabecalhoRelatorio {
    QString fantasia, operador;
    QDate hoje;
};
void relatorioNotasEmitidas(report::TextReport& r, const DataSet& lista, const CabecalhoRelatorio& cab);
// The mirror of one invoice (its header row and its items): 80 columns, 66 lines.
void espelhoNotaEmitida(report::TextReport& r, const DataSet& lista, int linhaNota, const DataSet& itens,
                        const CabecalhoRelatorio& cab);

// The listing: 80 columns of 10 cpi, 66 lines; a new page after line 59.
void relatorioNotasManuais(report::TextReport& r, const DataSet& lista, const QString& fantasia,
                           const QString& operador, const QDate& hoje);

} // namespace notas
