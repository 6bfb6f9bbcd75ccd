/*
 * Prints two listings of expired products from the same ImpressaoVencidos data: the items of one
 * numbered document, and a follow-up list headed by its period and filters. Both install a header
 * and the common footer, open the report, print one line per row of d.itens and finish through
 * fimVencidos. They differ in the height of the header and in the columns, the follow-up adding
 * the days and the row's document number. The page limit in quebraVencidos serves both.
 */
#include "stock/screens/ImpressaoVencidos.h"

#include "platform/report/ListReport.h"

namespace estoque {

namespace {

// The frame is a local variable, so the callback takes a copy of it; a reference would dangle once
// this function returns, before the pages are printed. Call it before open(), as both listings do.
void rodapeVencidos(report::TextReport& r, const ImpressaoVencidos& d)
{
    report::ListFrame f;
    f.rodapeTitulo = d.rodapeTitulo;
    f.rodapeVersao = d.rodapeVersao;
    r.setFooter([f](report::TextReport& x) { report::printListFooter(x, f); });
}

// The year has two digits to fit the narrow column. An invalid QDate turns into an empty text, so
// a row without a date leaves the column blank.
QString dataVencido(const DataSet& d, int i)
{
    return d.field(i, QStringLiteral("datavencimento")).asDate().toString(QStringLiteral("dd/MM/yy"));
}

void quebraVencidos(report::TextReport& r)
{
    if (r.line() > 61) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

// Tests for a break first, since the last row may have left the position past the limit. The text
// has 18 characters and is filled with 62 dashes to make the full 80 columns.
void fimVencidos(report::TextReport& r)
{
    quebraVencidos(r);
    r.print(r.line(), 1, QStringLiteral("final da impressão").leftJustified(80, u'-'));
}

} // namespace

report::TextReport imprimirDocumentoVencidos(const ImpressaoVencidos& d)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Acompanhamento de Produtos Vencidos"));
    // Reads d by reference, unlike the footer, which has its own copy; d must stay alive while
    // pages are being started.
    r.setHeader([&d](report::TextReport& x) {
        x.print(1, 1, d.fantasia, report::Bold | report::Expanded);
        x.printRight(1, 80, QStringLiteral("Data:  ") + d.data.toString(QStringLiteral("dd/MM/yyyy")));
        x.print(2, 1, QStringLiteral("Acompanhamento de Produtos Vencidos - N.º ") + d.numero, report::Bold);
        x.printRight(2, 80, QStringLiteral("Hora:   ") + d.agora.toString(QStringLiteral("hh:mm:ss")));
        x.print(3, 1, QStringLiteral("Operador:") + d.operador + QStringLiteral(" Filial: ") + d.filial);
        x.print(4, 1, QString(80, u'='));
        x.print(5, 1,
                QStringLiteral("[ COD.][ PRODUTO                     ] [QTD.] [ VENC. ][ FORNECEDOR          ] [LOTE]"),
                report::Pitch12);
        x.print(6, 1, QString(80, u'='));
        // Must stay one below the last header line, as the rows take their position from r.line().
        x.setLine(7);
    });
    rodapeVencidos(r, d);
    r.open();
    const DataSet& l = d.itens;
    for (int i = 0; i < l.recordCount(); ++i) {
        quebraVencidos(r);
        const int n = r.line();
        r.printRight(n, 5, l.field(i, QStringLiteral("codigo")).asString(), report::Condensed);
        // Cut to 26 characters so that a name starting at column 8 stays clear of the quantity at
        // column 35. A shorter name is left whole.
        r.print(n, 8, l.field(i, QStringLiteral("produto")).asString().left(26), report::Condensed);
        r.print(n, 35, l.field(i, QStringLiteral("quantidade")).asCurrency().format(u"##0.00"), report::Condensed);
        r.print(n, 40, dataVencido(l, i), report::Condensed);
        r.print(n, 48, l.field(i, QStringLiteral("fornecedor")).asString().left(20), report::Condensed);
        r.printRight(n, 70, l.field(i, QStringLiteral("lote")).asString(), report::Condensed);
        r.nextLine();
    }
    fimVencidos(r);
    r.close();
    return r;
}

// Works like the single document's printout, but the two extra filter lines make the header 8
// lines high, so rows run from 9 to 61, 53 under one header.
report::TextReport imprimirAcompanhamentoVencidos(const ImpressaoVencidos& d)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Acompanhamento de Produtos Vencidos"));
    r.setHeader([&d](report::TextReport& x) {
        x.print(1, 1, d.fantasia, report::Bold | report::Expanded);
        x.print(2, 1, QStringLiteral("ACOMPANHAMENTO DE PRODUTOS VENCIDOS DA FILIAL ") + d.filial, report::Bold);
        x.print(3, 1,
                QStringLiteral("Período: ") + d.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                    d.fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" Operador: ") + d.operador);
        x.print(4, 1, QStringLiteral("Fornecedor: ") + d.fornecedor + QStringLiteral(" Lote: ") + d.lote);
        x.printRight(4, 80, QStringLiteral("Data:  ") + d.data.toString(QStringLiteral("dd/MM/yyyy")));
        x.print(5, 1, QStringLiteral("Situação: ") + d.situacao);
        x.printRight(5, 80, QStringLiteral("Hora:   ") + d.agora.toString(QStringLiteral("hh:mm:ss")));
        x.print(6, 1, QString(80, u'='));
        x.print(
            7, 1,
            QStringLiteral(
                "[COD.][ PRODUTO                            ] [QTD.] [DIAS ][ VENC.] [ DOC ][LOTE][ FORNECEDOR   ]"),
            report::Pitch12);
        x.print(8, 1, QString(80, u'='));
        x.setLine(9);
    });
    rodapeVencidos(r, d);
    r.open();
    const DataSet& l = d.itens;
    for (int i = 0; i < l.recordCount(); ++i) {
        quebraVencidos(r);
        const int n = r.line();
        r.printRight(n, 5, l.field(i, QStringLiteral("codigo")).asString(), report::Condensed);
        r.print(n, 7, l.field(i, QStringLiteral("produto")).asString().left(30), report::Condensed);
        r.print(n, 40, l.field(i, QStringLiteral("quantidade")).asCurrency().format(u"##0.00"), report::Condensed);
        // The days come ready in the row; nothing is worked out here from the expiry date or
        // d.data.
        r.print(n, 46, l.field(i, QStringLiteral("dias")).asString(), report::Condensed);
        r.print(n, 50, dataVencido(l, i), report::Condensed);
        // The row's own number is used and not d.numero, so rows of different documents can stand
        // in one list.
        r.print(n, 60, l.field(i, QStringLiteral("numero")).asString(), report::Condensed);
        r.print(n, 65, l.field(i, QStringLiteral("lote")).asString().left(5), report::Condensed);
        // The dots are added whatever the length, so the column takes at most 15 + 3 = 18
        // characters.
        r.print(n, 70, l.field(i, QStringLiteral("fornecedor")).asString().left(15) + QStringLiteral("..."),
                report::Condensed);
        r.nextLine();
    }
    fimVencidos(r);
    r.close();
    return r;
}

} // namespace estoque
