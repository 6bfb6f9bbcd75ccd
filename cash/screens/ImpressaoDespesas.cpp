/*
 * Draws the result of the expense query into a text report. The header and footer are handed over
 * as callbacks before open(), then each row takes one line and the total follows the last row. The
 * body works from the report's current line, which the header sets and nextLine() moves on, so
 * nothing here counts lines itself. The total comes ready in the list and is not added up here.
 */
#include "cash/screens/ImpressaoDespesas.h"

namespace cash {

void imprimirListaDespesas(report::TextReport& rel, const ListaDespesas& lista, const CabecalhoDespesas& cab)
{
    const QString igual(80, QLatin1Char('='));
    rel.setTitle(QStringLiteral("Listagem das despesas"));
    // Both callbacks capture cab and the rule by value, so they hold their own copies whenever a
    // page is drawn.
    rel.setHeader([cab, igual](report::TextReport& r) {
        r.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        r.print(2, 1, QStringLiteral("Listagem de despesas "), report::Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        r.print(3, 1, QStringLiteral("Op.:") + cab.operador);
        r.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(4, 1, igual);
        r.print(5, 1,
                QStringLiteral("[CONTA                     ][SUBCONTA            ][  DATA    ][M.F.][  VALOR   ]"),
                report::Bold);
        r.print(6, 1, igual);
        r.setLine(7);
    });
    rel.setFooter([cab, igual](report::TextReport& r) {
        r.print(63, 1, igual);
        r.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(r.page(), 3, 10, QLatin1Char('0')));
        r.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, report::Condensed);
    });
    rel.open();
    const DataSet& d = lista.linhas;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (rel.line() > 58) {
            rel.print(rel.line(), 30, QStringLiteral("continua na próxima página..."));
            rel.newPage();
        }
        const int l = rel.line();
        rel.print(l, 2,
                  d.field(i, QStringLiteral("conta")).asString() + QLatin1Char('-') +
                      d.field(i, QStringLiteral("descricaoconta")).asString(),
                  report::Condensed);
        rel.print(l, 30,
                  d.field(i, QStringLiteral("subconta")).asString() + QLatin1Char('-') +
                      d.field(i, QStringLiteral("descricaosubconta")).asString(),
                  report::Condensed);
        rel.printRight(l, 61, d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        rel.print(l, 63, d.field(i, QStringLiteral("datafiscal")).asDate().toString(QStringLiteral("MM-yy")));
        rel.printValue(l, 72, QStringLiteral("##,##0.00"), d.field(i, QStringLiteral("valor")).asCurrency());
        rel.nextLine();
    }
    // The closing lines need no page check: with the last row on 58, the rule falls on 59 and the
    // total on 60. An empty list prints the rule on 7 and a total on 8.
    rel.print(rel.line(), 1, QString(80, QLatin1Char('-')));
    rel.nextLine();
    rel.printRight(rel.line(), 30, QStringLiteral("Total R$:") + lista.total.format(u"##0.00"), report::Bold);
    rel.close();
}

} // namespace cash
