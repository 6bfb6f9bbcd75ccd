// The price tables of the register's tools tab: plain, with the branch's interest plans, wholesale,
// by grade, and the price-survey listing.

#include "core/Helpers.h"
#include "products/screens/ListagensProdutos.h"

namespace listagens {

using report::Bold;
using report::Condensed;
using report::Normal;
using report::Pitch12;

namespace {

QString campoTexto(const DataSet& ds, int i, const char* campo)
{
    // Names pass through QLatin1String without conversion, so `campo` has to stay plain Latin-1
    // text.
    return ds.field(i, QLatin1String(campo)).asString();
}

Currency campoValor(const DataSet& ds, int i, const char* campo)
{
    return ds.field(i, QLatin1String(campo)).asCurrency();
}

// Opens a 66-line report of 80 columns whose pages start with `cabecalho` and end with the common footer.
void abrir(report::TextReport& r, const Moldura& m, const QString& titulo, report::TextReport::Event cabecalho)
{
    r.setTitle(titulo);
    r.setHeader(std::move(cabecalho));
    // Keeps a reference to `m`, which must outlive the printing; the callers meet this by closing
    // the report before they return. Header and footer are set before open so that the first page
    // has them too.
    r.setFooter([&m](report::TextReport& t) { rodapeComum(t, m); });
    r.open();
}

// Before a product line: past `ultima`, "continua..." at column 50 and a new page.
void quebrar(report::TextReport& r, int ultima)
{
    if (r.line() > ultima) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

// After the last product: "continua..." ending at column 80 when past `ultima`, then the end lines.
void fimDoRelatorio(report::TextReport& r, int ultima, int contador)
{
    if (r.line() > ultima) {
        r.printRight(r.line(), 80, QStringLiteral("continua..."));
        r.newPage();
    }
    r.print(r.line(), 1, QStringLiteral("Fim do relatório"));
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Produtos listados  ==> "));
    // The label fills columns 1 to 23 and the count ends at column 30, which leaves room for seven
    // digits.
    r.printRight(r.line(), 30, QString::number(contador), Bold);
    r.nextLine();
}

// Shared by the four price tables; the survey listing builds its own rules of 79 characters.
const QString separador80 = ReplicarCaractere(QLatin1Char('='), 80);

} // namespace

void imprimirTabelaPreco(report::TextReport& r, const Moldura& m, const DataSet& produtos, const Colunas& c)
{
    const QString titulo = QStringLiteral("TABELA DE PREÇOS");
    // This header runs again on each new page, so it holds its own copy of the title.
    abrir(r, m, titulo, [&m, titulo](report::TextReport& t) {
        cabecalhoBasico(t, m, titulo);
        t.print(4, 1, separador80);
        // The heading has more than 80 characters and fits the page only in condensed print. It is
        // the same whatever columns are chosen: a column left out keeps its heading and stays
        // empty below.
        t.print(5, 1,
                QStringLiteral("[  COD.  ][  PRODUTO                                                             ] "
                               "[UNID.]  [QTD. ]    [CUSTO]      [PRECO ][PRECO.PROM.]"),
                Condensed);
        t.print(6, 1, separador80);
        // Decides where the first product of each page goes; it must stay below the last heading
        // line.
        t.setLine(7);
    });
    for (int i = 0; i < produtos.recordCount(); ++i) {
        quebrar(r, 60);
        // The line is read once, after a possible page break, so that all fields of the product
        // land on the same line.
        const int l = r.line();
        r.printRight(l, 10, campoTexto(produtos, i, "codigo").left(13), Condensed);
        r.print(l, 12, campoTexto(produtos, i, "descricao"), Condensed);
        r.print(l, 50, campoTexto(produtos, i, "unidade"), Condensed);
        if (c.qtd)
            r.printValue(l, 55, QStringLiteral("#0.00"), campoValor(produtos, i, "quantidade"), Condensed);
        if (c.custo)
            r.printValue(l, 60, QStringLiteral("##,##0.00"), campoValor(produtos, i, "custo"), Condensed);
        const Currency preco = campoValor(produtos, i, "precovenda");
        r.printValue(l, 68, QStringLiteral("##,##0.00"), preco, Condensed);
        const Currency desconto = campoValor(produtos, i, "descontopromocao");
        // The promotional price appears only for a discount above zero; without one the column
        // stays blank instead of repeating the normal price.
        if (desconto > Currency())
            r.printValue(l, 75, QStringLiteral("##,##0.00"), precoPromocional(preco, desconto), Condensed);
        r.nextLine();
    }
    fimDoRelatorio(r, 60, produtos.recordCount());
    r.close();
}

void imprimirTabelaJuros(report::TextReport& r, const Moldura& m, const DataSet& produtos,
                         const std::vector<PlanoJuros>& planos, const Colunas& c)
{
    const QString titulo = QStringLiteral("TABELA DE PREÇOS - Pela tabela de juros");
    QStringList rotulos;
    for (const PlanoJuros& p : planos)
        rotulos << p.rotulo;
    // The heading grows with the plans: labels "30" and "60" end it with "[PRECO][30][60]". The
    // text is finished before abrir because the header keeps a copy for the later pages.
    const QString colunas = QStringLiteral("[  COD.  ][  PRODUTO                     ] [UN][QTD][PRECO][") +
                            rotulos.join(QStringLiteral("][")) + QLatin1Char(']');
    abrir(r, m, titulo, [&m, titulo, colunas](report::TextReport& t) {
        cabecalhoBasico(t, m, titulo);
        t.print(4, 1, separador80);
        t.print(5, 1, colunas, Pitch12);
        t.setLine(6);
    });
    // Print columns of the plan prices, in the order of `planos`. Adding a position means raising
    // the limit of 5 in the loop below as well, and moving a position means checking it against
    // the heading.
    const int colunasPlano[] = {51, 57, 64, 70, 75};
    for (int i = 0; i < produtos.recordCount(); ++i) {
        quebrar(r, 60);
        const int l = r.line();
        r.print(l, 2, campoTexto(produtos, i, "codigo").left(13), Condensed);
        r.print(l, 10, campoTexto(produtos, i, "descricao"), Condensed);
        r.print(l, 37, campoTexto(produtos, i, "unidade"), Condensed);
        if (c.qtd)
            r.printValue(l, 40, QStringLiteral("#0.00"), campoValor(produtos, i, "quantidade"), Condensed);
        const Currency preco = campoValor(produtos, i, "precovenda");
        r.printValue(l, 45, QStringLiteral("#,##0.00"), preco, Condensed);
        // Each price is worked out from the selling price and that plan's rate, not from the
        // previous plan. The limit keeps the index inside colunasPlano; with fewer plans the
        // remaining positions stay blank.
        for (size_t p = 0; p < planos.size() && p < 5; ++p)
            r.printValue(l, colunasPlano[p], QStringLiteral("#,##0.00"), precoDoPlano(preco, planos[p].taxa),
                         Condensed);
        r.nextLine();
    }
    fimDoRelatorio(r, 60, produtos.recordCount());
    r.close();
}

void imprimirTabelaAtacado(report::TextReport& r, const Moldura& m, const DataSet& produtos)
{
    const QString titulo = QStringLiteral("TABELA DE PREÇOS ATACADO");
    abrir(r, m, titulo, [&m, titulo](report::TextReport& t) {
        cabecalhoBasico(t, m, titulo);
        t.print(4, 1, separador80);
        t.print(5, 1,
                QStringLiteral("[ COD. ][PRODUTO                              ][EMBALAGEM ][ATACADO ][PRECO UN ]"));
        t.print(6, 1, separador80);
        t.setLine(7);
    });
    for (int i = 0; i < produtos.recordCount(); ++i) {
        quebrar(r, 60);
        const int l = r.line();
        r.print(l, 2, campoTexto(produtos, i, "codigo").left(12), Condensed);
        r.print(l, 11, campoTexto(produtos, i, "descricao"), Condensed);
        // Joins the packing unit and the packing field: "CX" and "12" print as "CX X 12".
        r.print(l, 50,
                campoTexto(produtos, i, "unidembalagem") + QStringLiteral(" X ") +
                    campoTexto(produtos, i, "embalagem"));
        r.printValue(l, 60, QStringLiteral("##,##0.00"), campoValor(produtos, i, "precoatacado"));
        // The selling price serves as the unit price, next to the wholesale price.
        r.printValue(l, 70, QStringLiteral("##,##0.00"), campoValor(produtos, i, "precovenda"));
        r.nextLine();
    }
    fimDoRelatorio(r, 60, produtos.recordCount());
    r.close();
}

void imprimirTabelaGrade(report::TextReport& r, const Moldura& m, const DataSet& linhas)
{
    const QString titulo = QStringLiteral("TABELA DE PREÇOS POR GRADE");
    abrir(r, m, titulo, [&m, titulo](report::TextReport& t) {
        cabecalhoBasico(t, m, titulo, true, Normal);
        t.print(4, 1, separador80);
        t.print(5, 1,
                QStringLiteral("[  COD.  ][  PRODUTO                             [UNID][QTD ][ PREÇO1 ][ PREÇO2 ]"),
                Bold);
        t.setLine(6);
    });
    for (int i = 0; i < linhas.recordCount(); ++i) {
        quebrar(r, 60);
        const int l = r.line();
        const QString grade = campoTexto(linhas, i, "grade");
        r.print(l, 2, campoTexto(linhas, i, "codigo"), Pitch12);
        // Each row is one variant, with its grade after the description: "CAMISA" with "M" prints
        // "CAMISA M". A row without a grade prints the description alone, with no trailing space.
        r.print(l, 11,
                grade.isEmpty() ? campoTexto(linhas, i, "descricao")
                                : campoTexto(linhas, i, "descricao") + u' ' + grade);
        r.print(l, 52, campoTexto(linhas, i, "unidade"));
        r.printValue(l, 57, QStringLiteral("#0.00"), campoValor(linhas, i, "quantidade"));
        const Currency preco = campoValor(linhas, i, "precovenda");
        r.printValue(l, 62, QStringLiteral("#,##0.00"), preco);
        r.printValue(l, 72, QStringLiteral("#,##0.00"), preco);
        r.nextLine();
    }
    r.print(r.line(), 1, QStringLiteral("total de ítens  ==> "));
    r.printRight(r.line(), 30, QString::number(linhas.recordCount()), Bold);
    r.close();
}

void imprimirListagemPesquisa(report::TextReport& r, const Moldura& m, const DataSet& produtos, const Colunas& c,
                              bool linhasDivisorias)
{
    const QString titulo = QStringLiteral("LISTAGEM PARA PESQUISA DE PREÇOS");
    const QString sep79 = ReplicarCaractere(QLatin1Char('='), 79);
    const QString hifens = ReplicarCaractere(QLatin1Char('-'), 79);
    // Captures the column choices by value, as they are needed again for the heading of each page.
    abrir(r, m, titulo, [&m, titulo, c, sep79](report::TextReport& t) {
        cabecalhoBasico(t, m, titulo);
        t.print(4, 1, sep79);
        t.print(5, 1, QStringLiteral("[  COD.  ][  PRODUTO                      |     |     |    |    |    |    |"),
                Bold | Pitch12);
        if (c.qtd)
            t.print(5, 38, QStringLiteral("QTD   |"), Bold | Pitch12);
        if (c.preco)
            t.print(5, 45, QStringLiteral("PREÇO"), Bold | Pitch12);
        if (c.custo)
            t.print(5, 51, QStringLiteral("CUSTO"), Bold | Pitch12);
        if (c.icms)
            t.print(5, 59, QStringLiteral("ICMS"), Bold | Pitch12);
        t.print(6, 1, sep79);
        t.setLine(7);
    });
    for (int i = 0; i < produtos.recordCount(); ++i) {
        quebrar(r, 61);
        const int l = r.line();
        r.printRight(l, 7, campoTexto(produtos, i, "codigo"), Condensed);
        r.print(l, 10, campoTexto(produtos, i, "descricao"), Condensed);
        // Prints the empty ruled cells on each product line; chosen values are then printed on the
        // same line.
        r.print(l, 49, QStringLiteral("|     |    |    |    |    |"), Pitch12);
        if (c.qtd)
            r.printValue(l, 39, QStringLiteral("#0.00"), campoValor(produtos, i, "quantidade"), Condensed);
        if (c.preco)
            r.printValue(l, 43, QStringLiteral("##,##0.00"), campoValor(produtos, i, "precovenda"), Condensed);
        if (c.custo)
            r.printValue(l, 49, QStringLiteral("##,##0.00"), campoValor(produtos, i, "custo"), Condensed);
        if (c.icms)
            r.printValue(l, 59, QStringLiteral("#0.00"), campoValor(produtos, i, "icms"), Condensed);
        r.nextLine();
        if (linhasDivisorias) {
            r.print(r.line(), 1, hifens);
            r.nextLine();
        }
    }
    // Repeats the page check of fimDoRelatorio instead of calling it, because the closing rule has
    // to come between the page break and the end lines.
    if (r.line() > 61) {
        r.printRight(r.line(), 80, QStringLiteral("continua..."));
        r.newPage();
    }
    // With dividing lines the last product already has a rule under it, so the closing one is
    // printed only without them. An empty list follows the same path and reports 0 products.
    if (!linhasDivisorias) {
        r.print(r.line(), 1, hifens);
        r.nextLine();
    }
    r.print(r.line(), 1, QStringLiteral("Fim do relatório"));
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Produtos listados  ==> "));
    r.printRight(r.line(), 30, QString::number(produtos.recordCount()), Bold);
    r.close();
}

} // namespace listagens
