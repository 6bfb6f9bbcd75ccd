#pragma once
// The twelve-month grids of the analysis screens: 15 rows (row 0 the headings, 1 to 12 the months,
// 14 the totals), no headers, read-only, cells of 125 pixels; the month captions and the amount mask.

#include "platform/db/Currency.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace gerencial {

inline const QStringList& rotulosMeses()
{
    static const QStringList l = {QStringLiteral("Janeiro:"),  QStringLiteral("Fevereiro:"), QStringLiteral("Março:"),
                                  QStringLiteral("Abril:"),    QStringLiteral("Maio:"),      QStringLiteral("Junho:"),
                                  QStringLiteral("Julho:"),    QStringLiteral("Agosto:"),    QStringLiteral("Setembro:"),
                                  QStringLiteral("Outubro:"),  QStringLiteral("Novembro:"),  QStringLiteral("Dezembro:")};
    return l;
}

inline QString valorMensal(Currency v)
{
    return v.format(u"##,##0.00");
}

inline QTableWidget* gradeMensal(QWidget* pai, int colunas, const char* nome)
{
    auto* g = new QTableWidget(15, colunas, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < colunas; ++c)
        g->setColumnWidth(c, c == 0 && colunas == 6 ? 110 : 125);
    for (int r = 0; r < 15; ++r)
        g->setRowHeight(r, 20);
    g->setMinimumHeight(15 * 20 + 4);
    return g;
}

} // namespace gerencial
