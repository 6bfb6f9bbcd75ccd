/*
 * Builds the agenda printout in one pass: header and footer are callbacks of the report, the loop
 * places one appointment per line, and the total closes the last page.
 */
#include "core/screens/RelatorioAgenda.h"

report::TextReport relatorioAgenda(const DataSet& linhas, const CabecalhoAgenda& cab)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Agenda de compromissos"));
    const QString regua(80, QLatin1Char('='));
    // cab and regua are captured by value because the report returned to the caller outlives this
    // function's locals.
    r.setHeader([cab, regua](report::TextReport& t) {
        t.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("CNPJ:") + cab.cnpj + QStringLiteral("  INSC. ESTADUAL:") + cab.inscricao,
                report::Bold);
        t.print(3, 1, QStringLiteral("COMPROMISSOS PARA O DIA ") + cab.dia, report::Bold);
        t.print(4, 1, QStringLiteral("Op.:") + cab.operador);
        t.print(5, 1, regua);
        t.print(6, 1, QStringLiteral("[  DATA  ][ HORA ][ COMPROMISSO                                               ]"),
                report::Bold);
        t.print(7, 1, regua);
        // Rows start here, below the header; with the limit of 61, a page takes 54 of them.
        t.setLine(8);
    });
    r.setFooter([regua](report::TextReport& t) { t.print(63, 1, regua); });
    r.open();
    int impressas = 0;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        if (r.line() > 61)
            r.newPage();
        const int l = r.line();
        r.print(l, 1, linhas.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yy")));
        r.print(l, 10, linhas.field(i, QStringLiteral("hora")).asString());
        r.print(l, 18, linhas.field(i, QStringLiteral("resumo")).asString());
        r.nextLine();
        ++impressas;
    }
    if (r.line() > 61) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Total de compromissos listados =>"));
    r.printRight(r.line(), 35, QString::number(impressas), report::Bold);
    r.close();
    return r;
}
