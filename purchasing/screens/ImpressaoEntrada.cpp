/*
 * Builds the two text reports of an entry, one with costs and one with sale prices, from the same
 * kind of rows and header record. Both start from a shared report object that already has its
 * size, accent mode and footer; the function then adds its own header, opens the report, prints
 * one line per row and closes it. The header has to be in place before open(), because the body
 * begins on the line it sets. Amounts in the header record are printed as given, while the total
 * of calculated costs is added up from the rows.
 */
#include "purchasing/screens/ImpressaoEntrada.h"

#include "platform/report/ListReport.h"

namespace compras {

namespace {

constexpr int UltimaLinhaItem = 61;
const QString Moeda = QStringLiteral("R$");

// An empty field still shows as '', so its place in the line stays visible.
QString aspas(const QString& s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The page number is read when the footer runs, so one function serves the pages of both reports.
void rodapeEntrada(report::TextReport& t)
{
    t.print(63, 1, QString(80, QLatin1Char('=')));
    t.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(t.page()));
}

// Returned unopened: the caller still has to set the header, which differs between the two
// reports.
report::TextReport novoRelatorio()
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Entrada de Produtos"));
    r.setAccents(report::TextReport::Accents::Strip);
    r.setFooter(rodapeEntrada);
    return r;
}

Currency valor(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QLatin1String(campo)).asCurrency();
}

} // namespace

// Works on the four-decimal text, cutting the zeros first and then a bare point: 12.0000 becomes
// "12." and then "12", while 2.5000 stops at "2.5".
QString textoQuantidade(Currency q)
{
    QString s = q.toString(4);
    // Without this test a text that has no point, such as 100, would lose its own zeros and end as
    // 1.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

report::TextReport relatorioItensEntrada(const DataSet& d, const CabecalhoImpressaoEntrada& c)
{
    using report::Bold, report::Condensed;
    report::TextReport r = novoRelatorio();
    r.setHeader([c](report::TextReport& t) {
        t.print(1, 1, c.fantasia, Bold | report::Expanded);
        t.printRight(1, 80, QStringLiteral("Data: ") + c.agora.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(2, 1, QStringLiteral("ENTRADA DE PRODUTOS n.º:") + aspas(c.numero), Bold);
        t.printRight(2, 80, QStringLiteral("Hora:   ") + c.agora.toString(QStringLiteral("HH:mm:ss")));
        t.print(3, 1, QString(80, QLatin1Char('=')));
        // The operation is cut to its first five characters to keep the line short.
        t.print(4, 1,
                QStringLiteral("[N.FISCAL]=>") + aspas(c.nf) + QStringLiteral(" EMISSÃO: ") + aspas(c.emissao) +
                    QStringLiteral(" [OPERAÇÃO]=>") + aspas(c.operacao.left(5)));
        t.print(5, 1, QStringLiteral("[FORNECEDOR]=>") + c.fornecedor);
        t.print(6, 1,
                QStringLiteral("[BASE DE CÁLCULO DO I.C.M.S.]=>") + aspas(c.baseIcms) +
                    QStringLiteral(" [VALOR DO ICMS]=>") + aspas(c.icms));
        t.print(7, 1, QStringLiteral("[TOTAL DOS PRODUTOS]=> "));
        t.printValue(7, 25, Moeda + QStringLiteral("###,##0.00"), c.totalProdutos, Bold);
        t.print(7, 40, QStringLiteral("[TOTAL DOS N.F.]=> "));
        t.printValue(7, 65, Moeda + QStringLiteral("###,##0.00"), c.totalNota, Bold);
        t.print(8, 1, QString(80, QLatin1Char('=')));
        t.print(9, 1,
                QStringLiteral("[ COD.      ][CÓD.FORN.][PRODUTO                              ] [ QTD ] [ PRAT.][ DEP.]"
                               "[  CUSTO  ][ CALC.  ] [CUST.ANT ][ TOTAL ITEM ]"),
                Condensed);
        t.print(10, 1, QString(80, QLatin1Char('=')));
        t.setLine(11);
    });
    r.open();
    Currency totalCalculado;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > UltimaLinhaItem) {
            r.print(r.line(), 60, QStringLiteral("continua..."));
            r.newPage();
        }
        // Read after the page test, since newPage() takes the current line back to 11.
        const int l = r.line();
        const Currency q = valor(d, i, "quantidade");
        r.print(l, 1, d.field(i, QStringLiteral("codigo")).asString(), Condensed);
        r.print(l, 9, d.field(i, QStringLiteral("codfornecedor")).asString(), Condensed);
        // The cut at 40 characters goes with the condensed type: there are just 25 columns from
        // here to column 40, where the quantity ends.
        r.print(l, 15, d.field(i, QStringLiteral("descricao")).asString().left(40), Condensed);
        r.printRight(l, 40, textoQuantidade(q), Condensed);
        r.printRight(l, 45, textoQuantidade(valor(d, i, "qtdprateleiras")), Condensed);
        r.printRight(l, 50, textoQuantidade(valor(d, i, "qtddeposito")), Condensed);
        r.printValue(l, 51, QStringLiteral("#,##0.0000"), valor(d, i, "custo"), Condensed);
        r.printValue(l, 58, QStringLiteral("#,##0.00"), valor(d, i, "custocalculado"), Condensed);
        r.printValue(l, 65, QStringLiteral("#,##0.00"), valor(d, i, "ultcusto"), Condensed);
        r.printValue(l, 75, QStringLiteral("#,##0.00"), (valor(d, i, "custo") * q).rounded(4), Condensed);
        // Each product is rounded to four decimals before it is added, so the total is a sum of
        // rounded rows and not one rounding at the end.
        totalCalculado += (q * valor(d, i, "custocalculado")).rounded(4);
        r.nextLine();
    }
    // The closing block follows the last item without a page test: lines that would fall on the
    // footer are carried to a continuation page by the report itself.
    const int L = r.line() - 1;
    r.print(L + 1, 1, QString(80, QLatin1Char('-')));
    r.print(L + 2, 1,
            QStringLiteral("[VALOR DO I.P.I.]=>") + aspas(c.ipi) +
                QStringLiteral(" [BASE DE CÁLCULO DO I.C.M.S. SUBSTITUIÇÃO]=>") + aspas(c.baseIcmsSt));
    r.print(L + 3, 1,
            QStringLiteral("[VALOR DO I.C.M.S. SUB.]=>") + aspas(c.icmsSt) + QStringLiteral(" [FRETE]=>") +
                aspas(c.frete) + QStringLiteral(" [DESPESAS]=>") + aspas(c.despesas));
    r.print(L + 4, 1, QString(80, QLatin1Char('-')));
    r.print(L + 5, 2, QStringLiteral("TOTAL DOS CUSTOS CALCULADOS ..."), Bold);
    r.printRight(L + 5, 45, Moeda + totalCalculado.format(u"#,##0.00"));
    r.print(L + 6, 2, QStringLiteral("TOTAL DOS PRODUTOS LANÇADOS ..."), Bold);
    // This sum comes from the caller, unlike the one above it, which was added up in the loop.
    r.printRight(L + 6, 45, Moeda + c.somaItens.format(u"###,##0.00"));
    r.close();
    return r;
}

report::TextReport relatorioListaPrecos(const DataSet& d, const CabecalhoImpressaoEntrada& c)
{
    using report::Bold, report::Condensed, report::Pitch12;
    report::TextReport r = novoRelatorio();
    // The posted mark of each page follows the item row current when that page starts.
    auto atual = std::make_shared<int>(0);
    // c is copied, but d is held by reference: the DataSet has to stay alive for as long as the
    // header can run.
    r.setHeader([c, atual, &d](report::TextReport& t) {
        t.print(1, 2, c.fantasia, Bold | report::Expanded);
        t.printRight(1, 80, QStringLiteral("Data: ") + c.agora.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(2, 2, QStringLiteral("LISTA DE PREÇOS DA ENTRADA DE PRODUTOS n.º:") + aspas(c.numero), Bold);
        t.printRight(2, 80, QStringLiteral("Hora:   ") + c.agora.toString(QStringLiteral("HH:mm:ss")));
        // The bound is tested first: with no rows there is no record 0 to read, and the page is
        // headed as not posted.
        const bool lancada = *atual < d.recordCount() &&
                             d.field(*atual, QStringLiteral("lancada")).asString() == QLatin1String("X");
        t.print(3, 2,
                lancada ? QStringLiteral("   ( Encerrada !)") : QStringLiteral("   ( Entrada ainda nao foi encerrada !)"));
        t.print(4, 2, QString(79, QLatin1Char('=')));
        t.print(5, 2, QStringLiteral("[ COD.      ][PRODUTO                           ][ QTD ][ PRC.ANT][PRECO VENDA]"));
        t.print(6, 2, QString(79, QLatin1Char('=')));
        t.setLine(7);
    });
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        *atual = i;
        // atual already holds i at this point. If it were set after newPage(), the new page's
        // header would read the mark of the previous row.
        if (r.line() > UltimaLinhaItem) {
            r.print(r.line(), 60, QStringLiteral("continua..."));
            r.newPage();
        }
        const int l = r.line();
        r.print(l, 2, d.field(i, QStringLiteral("codigo")).asString(), Pitch12);
        r.print(l, 15, d.field(i, QStringLiteral("descricao")).asString().left(45), Condensed);
        r.printRight(l, 55, textoQuantidade(valor(d, i, "quantidade")));
        r.printValue(l, 61, QStringLiteral("#,##0.00"), valor(d, i, "precoanterior"), Pitch12);
        r.printValue(l, 73, QStringLiteral("#,##0.00"), valor(d, i, "precovenda"), Pitch12);
        // Strictly lower: 9.90 after 10.00 gets the mark, an unchanged price does not.
        if (valor(d, i, "precovenda") < valor(d, i, "precoanterior"))
            r.print(l, 80, QStringLiteral("*"));
        r.nextLine();
    }
    // The + 1 leaves an empty line after the last item. The legend is printed even when no row has
    // the mark.
    r.print(r.line() + 1, 2, QStringLiteral("* = Preco de venda atual menor que anterior."));
    r.close();
    return r;
}

} // namespace compras
