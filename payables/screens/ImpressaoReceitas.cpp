/*
 * Prints a single revenue receipt at fixed lines, and a list of revenue postings whose rows follow
 * a line counter. The receipt keeps one layout for both output roads; the direto flag changes only
 * the page setup and the pitch of the texts. In the list, the head callback puts the counter back
 * to the first row line on a new page, so the loop does not reset it itself.
 */
#include "payables/screens/ImpressaoReceitas.h"

using namespace report;

namespace payables_telas {

void imprimirReciboReceita(TextReport& rel, const payables::ReciboReceita& r, bool direto, bool reimpressao)
{
    // On the preview road each text takes the 20-cpi pitch of the receipt; on the raw road the page
    // itself is 20 cpi.
    const unsigned p = direto ? Normal : Pitch20;
    const unsigned compr = direto ? Normal : Pitch20;
    if (direto) {
        rel.setPageGeometry(55, 28, 20);
        rel.setEscP();
    }
    rel.setTitle(QStringLiteral("Lançamento de Receitas"));
    rel.open();
    // Column 28 is the middle of 55 columns, with 27 on each side; sep fills the same width.
    const int c = 28;
    const QString sep(55, QLatin1Char('-'));
    // Condensed applies only to a reprint on the preview road; a raw reprint keeps p.
    rel.printCentered(2, c, r.fantasia, Bold | (reimpressao && !direto ? Condensed : p));
    rel.printCentered(3, c, r.endereco, compr);
    rel.printCentered(4, c, r.bairro + QLatin1Char('-') + r.cidade + QLatin1Char('-') + r.estado, compr);
    rel.printCentered(5, c, QStringLiteral("Fone:") + r.telefone, compr);
    rel.printCentered(7, c, r.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), p);
    rel.printCentered(8, c, QStringLiteral("L A N Ç A M E N T O  D E  R E C E I T A S"), Bold | p);
    rel.print(10, 1, sep, p);
    rel.print(11, 1, QStringLiteral("Conta: ") + r.conta, p);
    rel.print(12, 1, QStringLiteral("Sub-Conta: ") + r.subconta, p);
    rel.print(13, 1, QStringLiteral("Valor:") + r.simboloMoeda + TextReport::formatMask(QStringLiteral("##,##0.00"), r.valor),
              Bold | p);
    rel.print(14, 1, QStringLiteral(" Histórico: ") + r.historico, p);
    if (reimpressao)
        rel.print(15, 1, QStringLiteral(" Receita: ") + r.receita, p);
    rel.print(17, 1, sep, p);
    rel.print(18, 1, QStringLiteral("Op.: ") + r.operador, p);
    rel.print(20, 1, sep, p);
    // This blank falls on the last line of the 28-line raw page.
    rel.print(28, 1, QStringLiteral(" "), p);
    rel.close();
}

void imprimirListaReceitas(TextReport& rel, const DataSet& l, const CabecalhoListaReceitas& cab)
{
    const QString igual(80, QLatin1Char('='));
    int linha = 7;
    rel.setTitle(QStringLiteral("Listagem de receitas"));
    // Both callbacks hold references to this function's locals, linha among them, so the report
    // must be closed before the function returns and must not start or end a page with them
    // afterwards.
    rel.setHeader([&](TextReport& r) {
        r.print(1, 1, cab.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("Listagem de receitas "), Bold);
        r.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        r.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(3, 1, QStringLiteral("Op.:") + cab.operador);
        r.print(4, 1, igual);
        r.print(5, 1, QStringLiteral("[CONTA                     ][SUBCONTA            ][  DATA    ][M.F][  VALOR    ]"),
                Bold);
        r.print(6, 1, igual);
        linha = 7;
    });
    // The rule of the foot fits the 80 columns of the page.
    rel.setFooter([&](TextReport& r) {
        r.print(63, 1, igual);
        r.printRight(64, 80, QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, QLatin1Char('0')));
        r.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, Condensed);
    });
    rel.open();
    for (int i = 0; i < l.recordCount(); ++i) {
        if (linha > 58) {
            rel.print(linha, 30, QStringLiteral("continua na próxima página..."));
            rel.newPage();
        }
        const auto s = [&](const char* n) { return l.field(i, QString::fromLatin1(n)).asString(); };
        rel.print(linha, 2, s("conta") + QLatin1Char('-') + s("descricaoconta"), Condensed);
        rel.print(linha, 30, s("subconta") + QLatin1Char('-') + s("descricaosubconta"), Condensed);
        rel.printRight(linha, 62, l.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        rel.printRight(linha, 68, l.field(i, QStringLiteral("datafiscal")).asDate().toString(QStringLiteral("MM-yy")));
        rel.printValue(linha, 72, QStringLiteral("##,###.00"), l.field(i, QStringLiteral("valor")).asCurrency());
        ++linha;
    }
    rel.print(linha, 1, QString(80, QLatin1Char('-')));
    ++linha;
    // The sum comes from the caller and is not added up in the loop, so it must cover the same
    // rows as l. Trimming drops the mask's padding, which keeps the figure next to its label.
    rel.printRight(linha, 30, QStringLiteral("Total R$:") + TextReport::formatMask(QStringLiteral("##0.00"), cab.total).trimmed(),
                   Bold);
    rel.close();
}

} // namespace payables_telas
