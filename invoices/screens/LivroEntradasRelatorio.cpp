/*
 * Lays out two 80-column text reports from rows the caller has already read. Both take the same
 * path: title, header and footer callbacks, open(), one printed line for each row, a gap from
 * continuar(), the totals, the closing line and close(). The page break is decided here, before
 * each row, and newPage() is what moves the output to the next sheet. No amount is added up: the
 * totals arrive as ready text in the header record, so they match the rows only if the caller
 * filled both from the same filter.
 */
#include "invoices/screens/LivroEntradasRelatorio.h"

namespace notas {

namespace {

const QString regua = QString(80, QLatin1Char('='));
const QString mascara = QStringLiteral("###,##0.00");
constexpr int ultimaLinha = 61;

QString campo(const DataSet& d, int linha, const char* nome)
{
    return d.field(linha, QLatin1String(nome)).asString();
}

Currency valor(const DataSet& d, int linha, const char* nome)
{
    return d.field(linha, QLatin1String(nome)).asCurrency();
}

QString dataBr(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The page head shared by both layouts; `titulo` is line 2, `colunas` line 6.
void cabecalho(report::TextReport& x, const CabecalhoLivroEntradas& cab, const QString& titulo, const QString& colunas,
               int primeira)
{
    x.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
    x.print(2, 1, titulo, report::Bold);
    x.print(3, 1, QStringLiteral("Período:  ") + dataBr(cab.inicio) + QStringLiteral("  até   ") + dataBr(cab.fim));
    x.print(4, 1, QStringLiteral("Op.:") + cab.operador);
    x.printRight(4, 80,
                 cab.impressao.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") +
                     cab.impressao.time().toString(QStringLiteral("hh:mm:ss")));
    x.print(5, 1, regua);
    x.print(6, 1, colunas);
    x.print(7, 1, regua);
    x.setLine(primeira);
}

void rodape(report::TextReport& x)
{
    x.print(63, 1, regua);
    // Page 3 prints as "00003"; a number longer than five digits is printed whole, not cut.
    x.printRight(64, 79, QStringLiteral("Total da Página: ") + QString::number(x.page()).rightJustified(5, u'0'));
}

void fimDoRelatorio(report::TextReport& r, int linha)
{
    // The 16 letters of the text plus 63 dashes fill 79 columns.
    r.print(linha, 1, QStringLiteral("Fim do relatório") + QString(63, QLatin1Char('-')));
}

// Room for the closing lines: "continua..." and a new page when the list ended past the last line.
void continuar(report::TextReport& r)
{
    if (r.line() > ultimaLinha) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
    r.nextLine();
}

} // namespace

report::TextReport livroEntradas(const CabecalhoLivroEntradas& cab, const DataSet& lista)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Livro de Entrada de Produtos"));
    // The callback captures the header record by value, so it does not depend on the caller's
    // object for as long as the report holds it.
    r.setHeader([cab](report::TextReport& x) {
        cabecalho(x, cab, QStringLiteral("LIVRO DE ENTRADAS"),
                  QStringLiteral("[ NF   ][FORNECEDOR                   ][EMISSAO ][OPERADOR][ T.PROD.][T.NOTA   ]"),
                  9);
    });
    r.setFooter(rodape);
    r.open();
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (r.line() > ultimaLinha)
            r.newPage();
        const int l = r.line();
        r.printRight(l, 7, campo(lista, i, "NF"), report::Pitch12);
        r.print(l, 9, campo(lista, i, "fornecedor").left(43), report::Pitch12);
        r.print(l, 40, dataBr(lista.field(i, QStringLiteral("DataEmissao")).asDate()), report::Pitch12);
        r.print(l, 50, campo(lista, i, "usuario").left(11), report::Pitch12);
        r.printValue(l, 60, mascara, valor(lista, i, "ValorProdutos"), report::Pitch12);
        r.printValue(l, 71, mascara, valor(lista, i, "ValorNota"), report::Pitch12);
        r.nextLine();
    }
    continuar(r);
    r.print(r.line(), 1, QStringLiteral("Total dos Produtos = ") + cab.moeda + cab.totalProdutos);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Total das Entradas = ") + cab.moeda + cab.totalNotas);
    r.nextLine();
    fimDoRelatorio(r, r.line());
    r.close();
    return r;
}

report::TextReport resumoCfop(const CabecalhoLivroEntradas& cab, const DataSet& lista)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Livro de Entrada de Produtos"));
    r.setHeader([cab](report::TextReport& x) {
        cabecalho(x, cab, QStringLiteral("LIVRO DE ENTRADAS - filial ") + cab.filial,
                  QStringLiteral("CFOP   V/Contábeis  B/CÁLCULO ICMS NORMAL DESPESAS FRETE             ]"), 8);
    });
    r.setFooter(rodape);
    r.open();
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (r.line() > ultimaLinha)
            r.newPage();
        const int l = r.line();
        r.printRight(l, 7, campo(lista, i, "cfopentrada"));
        // The field names are the SQL expressions themselves, so the query behind the list must
        // return columns with exactly these names. The entries book reads plain names such as
        // ValorNota instead.
        r.printValue(l, 9, mascara, valor(lista, i, "sum(valornota)"));
        r.printValue(l, 19, mascara, valor(lista, i, "sum(BaseIcms)"));
        r.printValue(l, 29, mascara, valor(lista, i, "sum(icms)"));
        r.printValue(l, 39, mascara, valor(lista, i, "sum(despesas)"));
        r.printValue(l, 49, mascara, valor(lista, i, "sum(frete)"));
        r.nextLine();
    }
    continuar(r);
    r.print(r.line(), 1, QStringLiteral("Total Contábil     = ") + cab.moeda + cab.totalNotas);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Total Base Cálculo = ") + cab.moeda + cab.baseIcms);
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Total ICMS         = ") + cab.moeda + cab.totalIcms);
    r.nextLine();
    fimDoRelatorio(r, r.line());
    r.close();
    return r;
}

} // namespace notas
