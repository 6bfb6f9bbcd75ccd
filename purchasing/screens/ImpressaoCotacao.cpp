/*
 * Lays out the quotation as a text report: one pass over the products and, inside it, one pass
 * over the quotes found at the same index in the second argument. Header and footer are handed
 * over before open(), and the body then works down from the line the header sets. Rows are printed
 * in the order received; nothing is sorted or summed here.
 */
#include "purchasing/screens/ImpressaoCotacao.h"

#include "platform/report/ListReport.h"
#include "purchasing/screens/ImpressaoRelatoriosCompras.h"

namespace compras {

report::TextReport relatorioCotacao(const DataSet& p, const std::vector<DataSet>& cotacoes, const CabecalhoCotacao& c)
{
    using report::Bold, report::Condensed, report::Expanded, report::Pitch12;
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Cotação de Preços"));
    // c is captured by value, so the header keeps its own copy of the texts for the pages begun
    // later.
    r.setHeader([c](report::TextReport& t) {
        t.print(1, 1, c.fantasia, Expanded);
        t.print(2, 1, QStringLiteral("COTAÇÃO DE PRECOS ") + c.numero, Bold);
        t.printRight(2, 80, QStringLiteral("Data : ") + c.data.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(3, 1, QStringLiteral("Operador.  : ") + c.operador);
        t.print(4, 1, QString(80, QLatin1Char('=')));
        t.setLine(5);
    });
    r.setFooter([](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        t.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(t.page()));
    });
    r.open();
    for (int i = 0; i < p.recordCount(); ++i) {
        if (r.line() > 59) {
            r.printRight(r.line(), 80, QStringLiteral("continua..."));
            r.newPage();
        }
        r.print(r.line(), 2, QStringLiteral("[ cod   ][ produto                                         ] [custo]  [venda]"));
        r.nextLine();
        const int l = r.line();
        r.print(l, 2, p.field(i, QStringLiteral("codigo")).asString(), Condensed);
        r.print(l, 11, p.field(i, QStringLiteral("descricao")).asString(), Condensed);
        r.printValue(l, 58, QStringLiteral("###,##0.00"), p.field(i, QStringLiteral("custo")).asCurrency());
        r.printValue(l, 68, QStringLiteral("###,##0.00"), p.field(i, QStringLiteral("precovenda")).asCurrency());
        r.nextLine();
        r.print(r.line(), 1,
                QStringLiteral("        [FORNECEDOR                            ][CUSTO UN.][ QTD ][     TOTAL ]"));
        r.nextLine();
        // at() throws when there is no entry for row i, so a product without quotes still needs an
        // empty DataSet, which prints the titles and no lines.
        const DataSet& q = cotacoes.at(size_t(i));
        for (int j = 0; j < q.recordCount(); ++j) {
            const int lq = r.line();
            r.print(lq, 10,
                    q.field(j, QStringLiteral("codigofornecedor")).asString() + QStringLiteral(" - ") +
                        q.field(j, QStringLiteral("fornecedor")).asString(),
                    Pitch12);
            r.printValue(lq, 50, QStringLiteral("#,##0.00"), q.field(j, QStringLiteral("custofinal")).asCurrency());
            // The result is padded to the mask's six characters, so 2.5 and 12 both end in column
            // 63.
            r.print(lq, 58, formatoOpcional(QStringLiteral("##0.##"), q.field(j, QStringLiteral("quantidade")).asCurrency()));
            r.printValue(lq, 68, QStringLiteral("###,##0.00"), q.field(j, QStringLiteral("total")).asCurrency());
            r.nextLine();
        }
        r.print(r.line(), 2, QString(79, QLatin1Char('-')));
        r.nextLine(2);
    }
    r.close();
    return r;
}

} // namespace compras
