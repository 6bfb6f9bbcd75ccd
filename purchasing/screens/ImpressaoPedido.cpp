/*
 * Produces the purchase order as text lists and as a page layout for the PDF, and names the file
 * of that PDF. The text lists share one function for header and footer and the same closing
 * helpers; they differ in their columns and in how the rows are grouped. The closing helpers test
 * the page before printing a line and leave the report on the next free line, so they can be
 * called one after another. The order's total comes from the caller, while branch subtotals are
 * added up here. The PDF gets its items first and its page headings last.
 */
#include "purchasing/screens/ImpressaoPedido.h"

#include "core/Helpers.h"
#include "platform/files/Paths.h"
#include "platform/report/ListReport.h"

namespace compras {

namespace {

using report::Bold, report::Condensed, report::Expanded, report::Pitch12;

constexpr int UltimaLinha = 60;
const QString Moeda = QStringLiteral("R$");
const QString Regua = QString(80, QLatin1Char('-'));

// The page-break rule of the lists: a line due below line 60 goes to a new page after "continua...".
void quebra(report::TextReport& r)
{
    // Call this before copying r.line() into a variable: after a break the current line is 7
    // again, and an older copy would still say 61.
    if (r.line() > UltimaLinha) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

Currency valor(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QLatin1String(campo)).asCurrency();
}

QString texto(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QLatin1String(campo)).asString();
}

// The point is looked for on each turn, so the loop ends once it is gone: 100.0000 shrinks to
// "100." and then "100", keeping its own zeros. 2.5000 stops at "2.5".
QString quantidade(const DataSet& d, int i, const char* campo)
{
    QString s = valor(d, i, campo).toString(4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

// Returned unopened, ready for the caller to start the first page. The header copies c and both
// texts because it runs again for later pages. The date printed is c.data and the time is taken
// from c.agora, so the two need not belong to the same day.
report::TextReport novaListagem(const CabecalhoPedido& c, const QString& titulo, const QString& colunas)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Pedido de Compra"));
    r.setAccents(report::TextReport::Accents::Strip);
    r.setHeader([c, titulo, colunas](report::TextReport& t) {
        t.print(1, 1, c.fantasia, Bold | Expanded);
        t.printRight(1, 80, QStringLiteral("Data:  ") + c.data.toString(QStringLiteral("dd/MM/yyyy")));
        t.print(2, 1, titulo, Bold);
        t.printRight(2, 80, QStringLiteral("Hora:   ") + c.agora.toString(QStringLiteral("HH:mm:ss")));
        t.print(3, 1, QStringLiteral("Fornecedor : ") + c.fornecedor + QStringLiteral(" Número: ") + c.numero);
        t.printRight(3, 80, QStringLiteral("Op.:") + c.operador);
        t.print(4, 1, QString(80, QLatin1Char('=')));
        t.print(5, 1, colunas, Pitch12);
        t.print(6, 1, QString(80, QLatin1Char('=')));
        t.setLine(7);
    });
    r.setFooter([c](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        t.print(64, 1, c.rodape, Condensed);
        t.printRight(64, 80, QStringLiteral("Página: ") + report::numeroPagina(t.page()));
    });
    return r;
}

// The rule and "Total de ítens" line; the blind list keeps the order's value to itself.
void totais(report::TextReport& r, const CabecalhoPedido& c, bool comValor)
{
    quebra(r);
    r.print(r.line(), 1, Regua);
    r.nextLine();
    quebra(r);
    // The count is the caller's figure, so it has to be filled in to match the rows passed.
    r.print(r.line(), 5, QStringLiteral("Total de ítens: ") + QString::number(c.itens));
    if (comValor)
        r.printValue(r.line(), 36, QStringLiteral("Total do Pedido: ") + Moeda + QStringLiteral("###,##0.00"), c.total);
    r.nextLine();
}

// Takes seven lines whatever the length of the remark: the title and six lines, blank where the
// text has run out. Text after the sixth line is not printed.
void observacao(report::TextReport& r, const CabecalhoPedido& c)
{
    quebra(r);
    r.print(r.line(), 2, QStringLiteral("[ O B S E R V  A Ç ÃO ]"));
    r.nextLine();
    const QStringList linhas = c.observacao.split(QLatin1Char('\n'));
    for (int i = 0; i < 6; ++i) {
        quebra(r);
        // Splitting at the line feed leaves a carriage return on lines that end in CR LF; it is
        // removed here so that it does not reach the page.
        r.print(r.line(), 2, i < linhas.size() ? QString(linhas[i]).remove(QLatin1Char('\r')) : QString());
        r.nextLine();
    }
}

// "Produtos Vencidos" / "Produtos Substituidos": the three-line title, then one line per product.
void secao(report::TextReport& r, const QString& titulo, const DataSet& d, const char* descricao, bool comTotal,
           bool comValores)
{
    // With no rows the section leaves no trace, not even the blank line that sets it apart.
    if (d.isEmpty())
        return;
    r.nextLine();
    for (const QString& s : {Regua, titulo, Regua}) {
        quebra(r);
        // The title is told from the two rules by its text and is the one printed expanded. The
        // cast gives both branches of the choice the same unsigned type.
        r.print(r.line(), 1, s, s == titulo ? unsigned(Expanded) : 0u);
        r.nextLine();
    }
    for (int i = 0; i < d.recordCount(); ++i) {
        quebra(r);
        const int l = r.line();
        r.printRight(l, 7, texto(d, i, "codigo"), Condensed);
        // The caller names the field because the two sets hold the description under different
        // names, produto and descricao.
        r.print(l, 10, texto(d, i, descricao), Condensed);
        // comTotal has an effect only together with comValores. In the blind list both are moot
        // and the row ends after the description.
        if (comValores) {
            r.print(l, 50, quantidade(d, i, "quantidade"), Condensed);
            r.printValue(l, 56, Moeda + QStringLiteral("##0.00000"), valor(d, i, "custo"), Condensed);
            if (comTotal)
                r.printValue(l, 66, Moeda + QStringLiteral("###,##0.00"),
                             (valor(d, i, "quantidade") * valor(d, i, "custo")).rounded(4), Condensed);
        }
        r.nextLine();
    }
}

// Titles common to the lists here. The blind list uses them as they stand; the others append their
// own columns.
const QString ColunasPedido = QStringLiteral("[  COD. ][COD.F][  PRODUTO                         ] ");

} // namespace

// One loop serves the three lists; modo picks the titles, the columns after the description and
// whether values appear in the closing part. That part prints from the current line down, so the
// order of the calls is the order on paper. Nothing from the two extra sections is added to the
// order's total.
report::TextReport listagemPedido(const DataSet& d, const DataSet& vencidos, const DataSet& substitutos,
                                  ListagemPedido modo, const CabecalhoPedido& c)
{
    QString colunas = ColunasPedido, titulo = QStringLiteral("Pedido de Compra de Produtos ");
    if (modo == ListagemPedido::Pedido)
        colunas += QStringLiteral("[QUANT.] [  CUSTO  ][TOTAL CUSTO][ULT.CUSTO");
    else if (modo == ListagemPedido::Conferencia)
        colunas += QStringLiteral("[QTD.PEDI] [QTD.REC][DIFERENÇA");
    else
        titulo = QStringLiteral("Lista cega - Conferência de recebimento de produtos");
    report::TextReport r = novaListagem(c, titulo, colunas);
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        quebra(r);
        const int l = r.line();
        r.print(l, 1, texto(d, i, "codigo"), Condensed);
        r.printRight(l, 13, texto(d, i, "codigofornecedor"), Condensed);
        r.print(l, 15, texto(d, i, "produto"), Condensed);
        // Cega has no branch here, so its rows stop after the description and show neither
        // quantity nor cost.
        if (modo == ListagemPedido::Pedido) {
            r.print(l, 50, quantidade(d, i, "quantidade"), Condensed);
            r.printValue(l, 54, Moeda + QStringLiteral("##0.00000"), valor(d, i, "custo"), Condensed);
            r.printValue(l, 64, Moeda + QStringLiteral("###,##0.00"),
                         (valor(d, i, "quantidade") * valor(d, i, "custo")).rounded(4), Condensed);
            r.printValue(l, 74, Moeda + QStringLiteral("##0.00000"), valor(d, i, "ultcusto"), Condensed);
        } else if (modo == ListagemPedido::Conferencia) {
            r.print(l, 50, quantidade(d, i, "quantidade"), Condensed);
            r.print(l, 58, quantidade(d, i, "qtdrecebida"), Condensed);
            // The difference is read from the row, not worked out from the two quantities beside
            // it.
            r.print(l, 64, quantidade(d, i, "diferencaqtdrecebida"), Condensed);
        }
        r.nextLine();
    }
    const bool cega = modo == ListagemPedido::Cega;
    totais(r, c, !cega);
    secao(r, QStringLiteral("Produtos Vencidos"), vencidos, "produto", true, !cega);
    secao(r, QStringLiteral("Produtos Substituidos"), substitutos, "descricao", false, !cega);
    observacao(r, c);
    r.close();
    return r;
}

// Expects the rows grouped by codigofilial, since a new branch is noticed by comparing a row with
// the one before it; scattered rows would give a branch several headings and subtotals. With rows
// of 10 and 20 in one branch and 5 in the next, 30 is printed on reaching the third row and 5
// after the loop.
report::TextReport listagemPorFilial(const DataSet& d, const CabecalhoPedido& c)
{
    report::TextReport r = novaListagem(c, QStringLiteral("Pedido de Compra de Produtos "),
                                        ColunasPedido + QStringLiteral("[QUANT.] [  CUSTO  ][TOTAL CUSTO]"));
    r.open();
    // Prints the branch heading from row i. Its two lines are tested apart, so a page break can
    // fall between them.
    auto bloco = [&](int i) {
        const QString filial = texto(d, i, "codigofilial");
        const QString linhaFilial = filial + QStringLiteral(" - ") + texto(d, i, "fantasia") + QStringLiteral(" - ") +
                                    texto(d, i, "cidade") + QStringLiteral(" - ") + texto(d, i, "cnpj");
        quebra(r);
        r.print(r.line(), 1, filial + QStringLiteral(" - ") + linhaFilial, Bold | Condensed);
        r.nextLine();
        quebra(r);
        r.print(r.line(), 1, texto(d, i, "endereco") + QStringLiteral(" - ") + texto(d, i, "telefone1"),
                Bold | Condensed);
        r.nextLine();
    };
    const QString mascaraTotal = Moeda + QStringLiteral("###,##0.00");
    Currency subtotal;
    for (int i = 0; i < d.recordCount(); ++i) {
        // Row 0 is handled first because it has no row before it to compare with.
        if (i == 0) {
            bloco(i);
        } else if (texto(d, i, "codigofilial") != texto(d, i - 1, "codigofilial")) {
            // This subtotal belongs to the previous branch although i is already on the next one,
            // so it has to be printed before it is cleared below.
            quebra(r);
            r.printValue(r.line(), 64, mascaraTotal, subtotal, Condensed);
            r.nextLine(2);
            bloco(i);
            subtotal = Currency();
        }
        // Tested again because a heading may just have used the last lines of the page.
        quebra(r);
        const int l = r.line();
        const Currency total = (valor(d, i, "quantidade") * valor(d, i, "custo")).rounded(4);
        r.print(l, 1, texto(d, i, "codigo"), Condensed);
        r.printRight(l, 13, texto(d, i, "codigofornecedor"), Condensed);
        r.print(l, 15, texto(d, i, "produto"), Condensed);
        r.print(l, 50, quantidade(d, i, "quantidade"), Condensed);
        r.printValue(l, 54, Moeda + QStringLiteral("##0.00000"), valor(d, i, "custo"), Condensed);
        r.printValue(l, 64, mascaraTotal, total, Condensed);
        // Adds the rounded amount, the same value that was given to the printed column.
        subtotal += total;
        r.nextLine();
    }
    quebra(r);
    // No change of branch follows the last one, so its subtotal is printed here. With no rows this
    // line shows a zero subtotal.
    r.printValue(r.line(), 64, mascaraTotal, subtotal, Condensed);
    r.nextLine();
    totais(r, c, true);
    observacao(r, c);
    r.close();
    return r;
}

// Here y grows down the page. The body is written page by page with p pointing at the current
// page; the headings are added in a second pass, because "n/m" needs the final page count.
report::Document pdfPedido(const DataSet& d, const CabecalhoPedido& c)
{
    using report::Align, report::Font, report::FontFamily;
    // Rows at 3.5, 4.0 and so on up to 28.0 make 50 to a page. Steps of 0.5 are exact in a double,
    // so the comparison with 28.0 does not suffer from rounding.
    constexpr double Inicio = 3.5, Passo = 0.5, Limite = 28.0, Margem = 20.0;
    const Font f8{FontFamily::Helvetica, 8}, f10{FontFamily::Helvetica, 10}, f8b{FontFamily::Helvetica, 8, true};
    report::Document doc;
    doc.title = QStringLiteral("Pedido de compra");
    auto valor2 = [](Currency v) { return v.format(u"#,##0.00"); };
    report::Page* p = &doc.addPage();
    double y = Inicio;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (y > Limite) {
            // The notice belongs to the full page, at 28.5, so it has to be written before p moves
            // to the new one.
            p->text(15, y, QStringLiteral("continua..."), f8);
            p = &doc.addPage();
            y = Inicio;
        }
        const Currency q = valor(d, i, "quantidade"), custo = valor(d, i, "custo");
        p->text(2.8, y, texto(d, i, "codigo"), f8, Align::Right);
        p->text(3, y, texto(d, i, "codigofornecedor"), f8);
        p->text(5, y, texto(d, i, "produto"), f8);
        p->text(16.5, y, quantidade(d, i, "quantidade"), f8, Align::Right);
        p->text(18.5, y, valor2(custo), f8, Align::Right);
        p->text(Margem, y, valor2((q * custo).rounded(4)), f8, Align::Right);
        y += Passo;
    }
    // The closing lines need no page test: after a full page the rule falls at 28.5 and the total
    // at 29.0, inside the 29.7 cm of an A4 sheet. With no items they fall at 3.5 and 4.0.
    p->line(1, y, Margem, y);
    y += Passo;
    p->text(Margem, y, QStringLiteral("Total do pedido ....       ") + Moeda + valor2(c.total), f8b, Align::Right);
    p->text(1, y, QString::number(d.recordCount()) + QStringLiteral("      itens listados."), f8b);

    // The page header, now that the number of pages is known.
    const QString brancos(9, QLatin1Char(' '));
    // The headings end at 3 cm, above the first row at 3.5, so they can be added after the body.
    // With 51 items there are two pages, marked 1/2 and 2/2.
    for (int n = 0; n < doc.pageCount(); ++n) {
        report::Page& pg = doc.pages[size_t(n)];
        pg.text(Margem, 1.0, QStringLiteral("Página %1/%2").arg(n + 1).arg(doc.pageCount()) + brancos, f8, Align::Right);
        pg.text(1, 1.4, c.fantasia + QStringLiteral("- Pedido de compra n.º ") + c.numero, f10);
        pg.text(1, 1.8, QStringLiteral("Fornecedor :") + c.fornecedor, f8);
        pg.text(Margem, 1.8,
                QStringLiteral("Data: ") + c.agora.toString(QStringLiteral("dd/MM/yy HH:mm:ss")) +
                    QStringLiteral("  usuário: ") + c.operador + brancos,
                f8, Align::Right);
        pg.line(1, 2, 20, 2);
        pg.text(2.8, 3, QStringLiteral("Cod."), f8b, Align::Right);
        pg.text(3, 3, QStringLiteral("Cod.Forn. "), f8b);
        pg.text(5, 3, QStringLiteral("Produto"), f8b);
        pg.text(16, 3, QStringLiteral("Qtd."), f8b);
        pg.text(17, 3, QStringLiteral("Valor Unit."), f8b);
        pg.text(Margem, 3, QStringLiteral("Total"), f8b, Align::Right);
    }
    return doc;
}

// The name depends on the number alone, so the same order gives the same path each time. Take the
// path from here, since the fixed Windows path is passed through paths::map before it is returned.
QString arquivoPdfPedido(qint64 numero)
{
    return paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\pedido_compra_") +
                      CompletaZeros(QString::number(numero), 5) + QStringLiteral(".pdf"));
}

} // namespace compras
