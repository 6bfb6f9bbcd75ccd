/*
 * Prints two transfer lists between branches: the finalized transfers, and the items transferred
 * in a period. Both follow the same path: register the page handlers, open, print one line per
 * data set row, check for a full page before each row and again before the totals, then close.
 * Totals come ready in the caller's structure and are not added up here. The finalized list has no
 * footer and shows its page number in the header, while the item list numbers its pages in the
 * footer.
 */
#include "stock/screens/ImpressaoListasTransf.h"

#include "core/LimpezaTexto.h"

namespace estoque {

namespace {

constexpr unsigned c17Listas = report::Condensed;

// The currency symbol before a masked value, right-aligned in a field as wide as both.
void moedaListas(report::TextReport& r, int linha, int coluna, const QString& mascara, Currency v, unsigned estilo)
{
    r.print(linha, coluna, (QStringLiteral("R$") + v.format(mascara)).rightJustified(mascara.size() + 2), estilo);
}

// Pads the page number with zeros to three digits: page 7 gives 007, and page 1000 keeps its four
// digits.
QString paginaListas(const report::TextReport& r)
{
    return QString::number(r.page()).rightJustified(3, u'0');
}

void cabecalhoFinalizadas(report::TextReport& r, const RelatorioFinalizadas& d)
{
    r.print(1, 1, RemoveAcentos(d.fantasia), report::Bold | report::Expanded);
    r.printRight(1, 80, QStringLiteral("Pag: ") + paginaListas(r));
    r.print(2, 1, RemoveAcentos(QStringLiteral("Transferência de Produtos entre filiais Finalizadas")), report::Bold);
    r.printRight(2, 80, QStringLiteral("Hora:   ") + d.agora.toString(QStringLiteral("hh:mm:ss")));
    r.print(3, 1, RemoveAcentos(QStringLiteral("Filial: ") + d.filial));
    r.printRight(3, 80, RemoveAcentos(QStringLiteral("Op.:") + d.operador));
    r.print(4, 1,
            RemoveAcentos(QStringLiteral("Período:  ") + d.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral("até ") + d.fim.toString(QStringLiteral("dd/MM/yyyy"))));
    r.print(5, 1, QString(80, u'='));
    r.print(6, 1,
            QStringLiteral("[ NUMERO ][  DATA   ][ORIGEM   ][ DESTINO ][OPERADOR  ][ ITENS] [ TOT.CUSTOS][ TOT.VENDA]"),
            report::Pitch12);
    r.setLine(7);
}

void quebraFinalizadas(report::TextReport& r)
{
    if (r.line() > 57) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

void cabecalhoTransferidos(report::TextReport& r, const RelatorioTransferidos& d)
{
    r.print(1, 1, d.fantasia, report::Bold | report::Expanded);
    r.printRight(1, 80, QStringLiteral("Data:  ") + d.data.toString(QStringLiteral("dd/MM/yyyy")));
    r.print(2, 1, QStringLiteral("Consulta de Transferência de Produtos entre filiais"), report::Bold);
    r.printRight(2, 80, QStringLiteral("Hora:   ") + d.agora.toString(QStringLiteral("hh:mm:ss")));
    r.print(3, 1, QStringLiteral("Filial Destino: ") + d.destino);
    r.printRight(3, 80, QStringLiteral("Op.:") + d.operador);
    r.print(4, 1,
            QStringLiteral("Período : ") + d.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a: ") +
                d.fim.toString(QStringLiteral("dd/MM/yyyy")));
    using transferenciaFiliais::Situacao;
    // A situation other than finalized or open is printed as all.
    r.print(5, 1,
            d.situacao == Situacao::Finalizadas ? QStringLiteral("Situação : finalizadas ")
            : d.situacao == Situacao::Abertas   ? QStringLiteral("Situação : abertas ")
                                                : QStringLiteral("Situação : todas "));
    r.print(6, 1, QString(80, u'='));
    r.print(7, 1, QStringLiteral("[Nº. ][ COD.][PRODUTO               ][QTD.][ CUSTO ][TOT.CUSTO][ VENDA ][C.MEDIO"));
    r.print(8, 1, QString(80, u'='));
    r.setLine(9);
}

void rodapeTransferidos(report::TextReport& r)
{
    r.print(63, 1, QString(80, u'='));
    r.printRight(64, 80, QStringLiteral("Página: ") + paginaListas(r));
}

void quebraTransferidos(report::TextReport& r)
{
    if (r.line() > 61) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

} // namespace

report::TextReport relatorioFinalizadas(const RelatorioFinalizadas& d)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de transferencias entre filiais finalizadas"));
    // The lambda holds a reference to the caller's structure, so d has to stay alive for as long
    // as the report can start a page.
    r.setHeader([&d](report::TextReport& x) { cabecalhoFinalizadas(x, d); });
    r.open();
    const QString mascara = QStringLiteral("#,##0.00");
    for (int i = 0; i < d.lista.recordCount(); ++i) {
        quebraFinalizadas(r);
        const int l = r.line();
        // Reads a field of the current row by name; the names are plain ASCII, as QLatin1String
        // requires.
        auto f = [&](const char* n) { return d.lista.field(i, QLatin1String(n)); };
        r.printRight(l, 2, f("numero").asString(), c17Listas);
        r.print(l, 10, f("data").asDate().toString(QStringLiteral("dd/MM/yyyy")), c17Listas);
        r.print(l, 20, f("filialorigem").asString(), c17Listas);
        r.print(l, 30, f("filialdestino").asString(), c17Listas);
        r.print(l, 40, RemoveAcentos(f("operador").asString()), c17Listas);
        r.printRight(l, 52, f("totitens").asString(), c17Listas);
        r.printValue(l, 60, mascara, f("totcusto").asCurrency(), c17Listas);
        r.printValue(l, 70, mascara, f("totvenda").asCurrency(), c17Listas);
        r.nextLine();
    }
    // One check covers the rule and the totals line, so they stay together. With the cursor on 57
    // they take 57 and 58; with it on 58 both move to a new page.
    quebraFinalizadas(r);
    r.print(r.line(), 1, QString(80, u'-'));
    r.nextLine();
    const int l = r.line();
    r.print(l, 20, QStringLiteral("Totais  ---->"), report::Bold);
    // The totals in the rows' pitch, under their columns.
    r.print(l, 52, d.totalItens, c17Listas);
    moedaListas(r, l, 60, QStringLiteral("###,##0.00"), d.totais.custo, c17Listas);
    moedaListas(r, l, 70, QStringLiteral("###,##0.00"), d.totais.venda, c17Listas);
    r.close();
    return r;
}

report::TextReport relatorioTransferidos(const RelatorioTransferidos& d)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Consulta de Transferência de produtos entre fiiais"));
    r.setHeader([&d](report::TextReport& x) { cabecalhoTransferidos(x, d); });
    r.setFooter([](report::TextReport& x) { rodapeTransferidos(x); });
    r.open();
    const QString mascara = QStringLiteral("###,##0.00");
    for (int i = 0; i < d.itens.recordCount(); ++i) {
        quebraTransferidos(r);
        const int l = r.line();
        auto f = [&](const char* n) { return d.itens.field(i, QLatin1String(n)); };
        const Currency q = f("quantidade").asCurrency();
        const Currency custo = f("custo").asCurrency();
        r.printRight(l, 6, f("numero").asString(), c17Listas);
        r.printRight(l, 12, f("codigo").asString(), c17Listas);
        r.print(l, 15, f("descricao").asString(), c17Listas);
        r.print(l, 42, q.toString(2), c17Listas);
        r.printValue(l, 44, mascara, custo, c17Listas);
        // The line total is worked out here and rounded to cents: 0.35 units at 1.25 make 0.4375,
        // printed as 0.44. The cost total below comes from the caller, so a change to this
        // rounding can make the column and its total disagree.
        r.printValue(l, 55, mascara, (q * custo).rounded(2), c17Listas);
        r.printValue(l, 65, mascara, f("preco").asCurrency(), c17Listas);
        r.printValue(l, 74, mascara, f("customedio").asCurrency(), c17Listas);
        r.nextLine();
    }
    // With the cursor on 61 the rule takes 61 and the totals 62, the last line before the footer.
    quebraTransferidos(r);
    r.print(r.line(), 1, QString(80, u'-'));
    r.nextLine();
    const int l = r.line();
    r.print(l, 20, QStringLiteral("Totais -------->"), report::Bold);
    // The three totals reuse the start columns 55, 65 and 74 of the row values, so moving a column
    // means changing both places.
    r.printValue(l, 55, mascara, d.totais.custo, c17Listas | report::Bold);
    r.printValue(l, 65, mascara, d.totais.venda, c17Listas | report::Bold);
    r.printValue(l, 74, mascara, d.totais.customedio, c17Listas | report::Bold);
    r.close();
    return r;
}

} // namespace estoque
