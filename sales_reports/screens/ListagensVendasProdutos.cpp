/*
 * Lays out the sales printouts as 80-column text reports, row by row from a data set, and closes
 * each with a summary. A builder creates a Listagem, installs the page header and footer before
 * opening the report, walks the rows while Listagem gathers the running sums, then writes the end
 * line and summary and moves the finished report out. The product and group listings receive their
 * period totals already computed, while the curve adds up its own from the rows. Printing goes to
 * the report's current line, so each step has to advance the line itself.
 */
#include "sales_reports/screens/ListagensVendasProdutos.h"

#include "core/LimpezaTexto.h"
#include "platform/report/ListReport.h"

namespace vendasprodutos {

namespace {

using report::Bold;
using report::Condensed;
using report::Expanded;
using report::Normal;

const QString moeda = QStringLiteral("R$###,##0.00");
const QString mascaraPct = QStringLiteral("---->  ##00.00%");
const QString notaPerdas = QStringLiteral("* Totais estão sendo abatidos as perdas e doações ");
constexpr int UltimaLinha = 59;

// A percentage a / b x 100 - deslocamento; none when the divisor is zero.
std::optional<Currency> percentual(Currency a, Currency b, double deslocamento = 0)
{
    // A zero divisor gives no value instead of a division error, and pct() then leaves the column
    // blank.
    if (b == Currency())
        return std::nullopt;
    // With deslocamento 1 the ratio becomes a margin over the cost: 150 / 120 - 1 gives 25. With 0
    // it is a plain share: 30 of 120 also gives 25.
    return Currency::fromDouble((a.toDouble() / b.toDouble() - deslocamento) * 100.0);
}

// A quantity as plain text: "3", "2.5".
QString qtdTexto(Currency q)
{
    QString s = q.toString(4);
    // Zeros are cut only after a decimal point, otherwise "10" would shrink to "1". "2.5000" ends
    // as "2.5", and "3.0000" first becomes "3." and then loses the point too.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

// One listing being written: its report, the header's texts, the tax bases and the quantity total.
struct Listagem {
    report::TextReport r;
    // Held by reference, so the header texts must outlive the listing. The builders meet this
    // because the Listagem is local and the Cabecalho belongs to their caller.
    const Cabecalho& c;
    // These sums grow while the rows are walked and are read only by the summary, so the summary
    // must come after the loop.
    Currency qtd, baseCofins, basePis, baseDespesas;

    explicit Listagem(const Cabecalho& cab) : c(cab) {}

    // Prints without moving to another line, so several columns can share one row; the caller ends
    // the row with nextLine(). Accents are dropped here, which lets callers pass the texts as they
    // are.
    void pr(int coluna, const QString& texto, unsigned estilo = Normal)
    {
        r.print(r.line(), coluna, RemoveAcentos(texto), estilo);
    }
    void valor(int coluna, const QString& mascara, Currency v, unsigned estilo = Normal)
    {
        r.printValue(r.line(), coluna, mascara, v, estilo);
    }
    // Takes the result of percentual() directly, including the case with no value, which prints
    // nothing.
    void pct(int coluna, std::optional<Currency> v)
    {
        if (v)
            valor(coluna, mascaraPct, *v);
    }
    // "continua..." and a new page before a row due after the last data line.
    void quebra()
    {
        // Must run before the row is printed, not after it: this way the mark appears only when
        // something more really follows.
        if (r.line() > UltimaLinha) {
            r.printRight(r.line(), 80, QStringLiteral("continua..."));
            r.newPage();
        }
    }
    // Adds the row's whole sale to the base of each tax that the row carries, not the tax amount.
    // A row of 100.00 with cofins 3.00 and pis 0 adds 100.00 to baseCofins and nothing to basePis.
    // The value is totalcupom even when the sale column shows the figure without charges.
    void bases(const DataSet& d, int i)
    {
        const Currency v = d.field(i, QStringLiteral("totalcupom")).asCurrency();
        if (d.field(i, QStringLiteral("cofins")).asCurrency() > Currency())
            baseCofins += v;
        if (d.field(i, QStringLiteral("pis")).asCurrency() > Currency())
            basePis += v;
        if (d.field(i, QStringLiteral("despesasacessorias")).asCurrency() > Currency())
            baseDespesas += v;
    }
    void fim()
    {
        // Leaves the last row first and then checks the page, because the end line obeys the same
        // limit as a row.
        r.nextLine();
        quebra();
        // The 16 characters of the text and the 64 dashes fill the 80 columns exactly.
        pr(1, QStringLiteral("Fim do relatorio") + QString(64, u'-'));
        r.nextLine(2);
        if (c.abaterPerdas) {
            pr(1, notaPerdas);
            r.nextLine(2);
        }
    }
    // Writes the tax block from two sources: the bases come from the sums made by bases(), the tax
    // amounts from the totals. It is therefore only meaningful after every row has passed through
    // bases(). The two labels are parameters because the listings space them differently.
    void impostos(const Totais& t, Currency vendaPeriodo, const QString& cofins, const QString& pis)
    {
        const auto linha = [&](const QString& rotulo, Currency base, Currency imposto) {
            pr(5, rotulo, Bold);
            valor(23, moeda, base, Bold);
            valor(43, moeda, imposto, Bold);
            r.nextLine();
        };
        linha(cofins, baseCofins, t.cofins);
        linha(pis, basePis, t.pis);
        linha(QStringLiteral("DESP.ACESSÓRIAS R$:"), baseDespesas, t.despesas);
        // The CSLL base is not gathered from the rows: it is the sale minus the cost, taken from
        // the totals.
        linha(QStringLiteral("TOTAL CSLL (") + c.csll + QStringLiteral("%)"), t.venda - t.custo, t.csll);
        pr(5, QStringLiteral("TOTAL TRIBUTOS....:"), Bold);
        valor(43, moeda, t.tributos, Bold);
        r.nextLine(2);
        pr(5, QStringLiteral("LUCRO (-)TRIBUTOS:"), Bold);
        valor(23, moeda, vendaPeriodo - t.custo - t.tributos, Bold);
        // The margin is what remains of the sale after taxes, measured against the cost. A sale of
        // 150, taxes of 10 and a cost of 100 give 140 / 100 - 1, printed as 40%.
        pct(40, percentual(vendaPeriodo - t.tributos, t.custo, 1));
        r.nextLine();
    }
};

// The page header of the listings; `linha4` the group or section line (empty for products and curve).
void instalarPagina(report::TextReport& r, const Cabecalho& c, const QString& titulo, const QString& colunas,
                    const QString& linha4)
{
    // The header texts are captured by copy. The report keeps this function and leaves the builder
    // with it, so a captured reference could point to a Cabecalho that no longer exists.
    r.setHeader([c, titulo, colunas, linha4](report::TextReport& rep) {
        // A header without a valid time falls back to the clock at the moment the page header is
        // written.
        const QDateTime agora = c.agora.isValid() ? c.agora : QDateTime::currentDateTime();
        const auto sa = [](const QString& s) { return RemoveAcentos(s); };
        rep.print(1, 1, sa(c.fantasia), Bold | Expanded);
        rep.print(2, 1, sa(titulo), Bold);
        rep.printRight(2, 80,
                       QStringLiteral("Data/hora:  ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral(" - ") + agora.time().toString(QStringLiteral("hh:mm:ss")),
                       Condensed);
        rep.print(3, 1,
                  sa(QStringLiteral("Periodo: ") + c.inicio + QStringLiteral(" até ") + c.fim +
                     QStringLiteral(" Op. venda:") + c.operadorVenda));
        rep.printRight(3, 80, sa(QStringLiteral("Usuario:") + c.usuario));
        int l = 4;
        if (!linha4.isEmpty())
            rep.print(l++, 1, sa(linha4));
        rep.print(l++, 1, sa(QStringLiteral("Filial: ") + c.filial + QStringLiteral(" Fabricante: ") + c.fabricante));
        rep.print(l++, 1,
                  sa(QStringLiteral("Fornecedor: ") + c.fornecedor + QStringLiteral(" Situação: ") + c.situacao));
        // The list of ticked classes can be long, so it goes out in a smaller pitch than the fixed
        // "Todas".
        if (c.classes.isEmpty())
            rep.print(l++, 1, sa(QStringLiteral("Classificação: Todas")));
        else
            rep.print(l++, 1, sa(QStringLiteral("Classificação:") + c.classes), report::Pitch20);
        rep.print(l++, 1, QString(80, u'='));
        rep.print(l++, 1, sa(colunas));
        rep.print(l++, 1, QString(80, u'='));
        // Hands the counted position to the report; without it the body would not know where this
        // variable header ended.
        rep.setLine(l);
    });
    report::ListFrame f;
    f.rodapeTitulo = c.rodapeTitulo;
    f.rodapeVersao = c.rodapeVersao;
    r.setFooter([f](report::TextReport& rep) { report::printListFooter(rep, f); });
}

} // namespace

report::TextReport listagemProdutos(const DataSet& d, const Totais& t, const Cabecalho& c, Agrupamento a)
{
    Listagem l(c);
    l.r.setTitle(QStringLiteral("Relatório de produtos Vendidos no período"));
    // Header and footer are installed before open(), so the first page gets them as well.
    instalarPagina(l.r, c, QStringLiteral("RELATÓRIO DE VENDAS"),
                   QStringLiteral("[ DESCRIÇÃO                         ][ QTD ][  CUSTO   ][  VENDA  ][  LUCRO    ]"),
                   QString());
    l.r.open();
    // The charges switch selects the field of the sale column and, through the row's profit, also
    // changes the last column.
    const QString venda = c.somaEncargos ? QStringLiteral("totalcupom") : QStringLiteral("totalsemencargos");
    for (int i = 0; i < d.recordCount(); ++i) {
        // Runs for each row, outside the analitico test, so a listing that prints no rows still
        // has its tax bases and quantity in the summary.
        l.bases(d, i);
        l.quebra();
        const Currency q = quantidade(d, i);
        if (c.analitico) {
            QString nome;
            const QString codProd = d.field(i, QStringLiteral("codigo")).asString() + u'-' +
                                    d.field(i, QStringLiteral("produto")).asString();
            // Only the name column depends on the grouping: by grade it is "code-product(grade)",
            // by supplier the supplier alone, otherwise "code-product".
            if (a == Agrupamento::Grade)
                nome = codProd + u'(' + d.field(i, QStringLiteral("grade")).asString() + u')';
            else if (a == Agrupamento::Fornecedor)
                nome = d.field(i, QStringLiteral("fornecedor")).asString();
            else
                nome = codProd;
            const Currency custo = d.field(i, QStringLiteral("Valorcustos")).asCurrency();
            const Currency v = d.field(i, venda).asCurrency();
            l.pr(2, nome, Condensed);
            // The quantity is aligned by its right edge at column 42, so the padding left by the
            // mask is trimmed first.
            l.r.printRight(l.r.line(), 42, report::TextReport::formatMask(QStringLiteral("##0.00"), q).trimmed(),
                           Condensed);
            l.valor(45, moeda, custo, Condensed);
            l.valor(58, moeda, v, Condensed);
            // With the ECF filter the profit moves three columns to the left, making room for the
            // coo and ccf numbers at column 75.
            l.valor(c.filtroEcf ? 67 : 70, moeda, v - custo, Condensed);
            if (c.filtroEcf)
                l.pr(75,
                     d.field(i, QStringLiteral("coo")).asString() + u'-' + d.field(i, QStringLiteral("ccf")).asString(),
                     report::Pitch20);
            l.r.nextLine();
        }
        l.qtd += q;
    }
    l.fim();
    const Currency vp = t.vendaPeriodo(c.somaEncargos);
    l.pr(5, QStringLiteral("Qtd. Produtos:"), Bold);
    l.valor(25, QStringLiteral("###00"), l.qtd, Bold);
    l.r.nextLine(2);
    l.pr(5, QStringLiteral("T. Venda Liq."), Bold);
    // The losses are added back to show the sale before them. With vp 950 and losses of 50 this
    // prints 1000, and the detailed summary goes on with 50 and then 950. The cost and average
    // cost blocks below follow the same pattern.
    l.valor(23, moeda, vp + t.perdasVenda, Bold);
    l.r.nextLine();
    if (c.discriminar) {
        l.pr(5, QStringLiteral("Total perdas:"));
        l.valor(23, moeda, t.perdasVenda);
        l.r.nextLine();
        l.pr(5, QStringLiteral("============:"), Bold);
        l.valor(23, moeda, vp, Bold);
        l.r.nextLine(2);
    }
    l.pr(5, QStringLiteral("Total Custos:"), Bold);
    l.valor(23, moeda, t.custo + t.perdasCusto, Bold);
    l.r.nextLine();
    if (c.discriminar) {
        l.pr(5, QStringLiteral("Custo Perdas:"));
        l.valor(23, moeda, t.perdasCusto);
        l.r.nextLine();
        l.pr(5, QStringLiteral("============="), Bold);
        l.valor(23, moeda, t.custo, Bold);
        l.r.nextLine(2);
        l.pr(5, QStringLiteral("Custo Médio :"), Bold);
        l.valor(23, moeda, t.customedio + t.perdasCustomedio, Bold);
        l.r.nextLine();
        l.pr(5, QStringLiteral("Médio perdas:"));
        l.valor(23, moeda, t.perdasCustomedio);
        l.r.nextLine();
        l.pr(5, QStringLiteral("============="), Bold);
        l.valor(23, moeda, t.customedio, Bold);
        l.r.nextLine();
    }
    l.pr(5, QStringLiteral("Descontos R$:"));
    l.valor(23, moeda, t.descontos);
    // Discounts are a share of t.venda, without the offset used for margins: 5 on a sale of 100
    // prints 5%.
    l.pct(40, percentual(t.descontos, t.venda));
    l.r.nextLine(2);
    l.pr(5, QStringLiteral("Lucro Líquido:"), Bold);
    l.valor(23, moeda, vp - t.custo, Bold);
    // Here the offset of 1 turns sale over cost into profit over cost: 150 against 120 prints 25%.
    l.pct(40, percentual(vp, t.custo, 1));
    if (c.discriminar) {
        l.r.nextLine(2);
        l.pr(5, QStringLiteral("Lucro s/ custo médio R$:"), Bold);
        l.valor(23, moeda, vp - t.customedio, Bold);
        l.pct(40, percentual(vp, t.customedio, 1));
    }
    l.r.nextLine(2);
    l.impostos(t, vp, QStringLiteral("  B.CALC COFINS R$:"), QStringLiteral("  B.CALC PIS    R$:"));
    l.r.close();
    // The report is a member of a local object, which the language does not move on its own at a
    // return, so the move is written out.
    return std::move(l.r);
}

// Breaks by key: each change of the key field closes the running group with its subtotal and opens
// the next one. The rows must arrive ordered by that key, since a key that came back later would
// start a second block with its own subtotal.
report::TextReport listagemGrupos(const DataSet& d, const Totais& t, const Cabecalho& c, bool secoes)
{
    Listagem l(c);
    const QString chave = secoes ? QStringLiteral("secao") : QStringLiteral("grupo");
    l.r.setTitle(secoes ? QStringLiteral("Relatório de produtos Vendidos por seções")
                        : QStringLiteral("Relatório de produtos Vendidos no períodos"));
    instalarPagina(l.r, c,
                   secoes ? QStringLiteral("RELATÓRIO DE PRODUTOS VENDIDOS - POR SEÇÕES")
                          : QStringLiteral("RELATÓRIO DE PRODUTOS VENDIDOS - POR GRUPOS"),
                   QStringLiteral("[ PRODUTO                           ][ QTD ][  CUSTO   ][  VENDA  ][  LUCRO    ]"),
                   secoes ? QStringLiteral("SEÇÃO : ") + c.secao
                          : QStringLiteral("GRUPO : ") + c.grupo + QStringLiteral("  SUB-GRUPO: ") + c.subgrupo);
    l.r.open();
    // Stands for "no group yet". It must differ from any real key, or the first row would get no
    // heading.
    const QString forca = QStringLiteral("Forca quebra");
    QString x = forca;
    Currency subtotal;
    const auto cabecalhoChave = [&](const QString& k) {
        // A group heading that falls past the last row line moves to a new page without the
        // "continua..." mark.
        if (l.r.line() > UltimaLinha)
            l.r.newPage();
        l.pr(1, QString(79, u'-'));
        l.r.nextLine();
        l.pr(2, k, Bold);
        l.r.nextLine();
        l.pr(1, QString(80, u'-'));
        l.r.nextLine();
    };
    const auto linhaSubtotal = [&](const QString& atual) {
        // On the first row there is nothing to close, so the key is only remembered.
        if (x == forca) {
            x = atual;
            return;
        }
        if (l.r.line() < 62) {
            l.r.nextLine();
        } else {
            l.r.newPage();
            cabecalhoChave(atual);
        }
        l.pr(40,
             (secoes ? QStringLiteral("Vendas da seção ") : QStringLiteral("Vendas do grupo ")) + x +
                 QStringLiteral(" ==>"),
             Bold | Condensed);
        l.valor(65, moeda, subtotal, Bold);
        l.r.nextLine();
        // The key is replaced and the sum cleared only after printing, because the line above
        // shows the name and amount of the group that just ended.
        x = atual;
        subtotal = Currency();
    };
    for (int i = 0; i < d.recordCount(); ++i) {
        l.bases(d, i);
        const QString k = d.field(i, chave).asString();
        if (k != x) {
            // The order matters: the subtotal of the previous group has to come before the heading
            // of the new one.
            linhaSubtotal(k);
            cabecalhoChave(k);
        }
        l.quebra();
        const Currency q = quantidade(d, i);
        // This listing works with totalcupom in the rows and t.venda in the summary; the
        // somaEncargos switch has no part in it.
        const Currency v = d.field(i, QStringLiteral("totalcupom")).asCurrency();
        if (c.analitico) {
            const Currency custo = d.field(i, QStringLiteral("Valorcustos")).asCurrency();
            l.pr(2,
                 d.field(i, QStringLiteral("codigo")).asString() + u'-' +
                     d.field(i, QStringLiteral("produto")).asString(),
                 Condensed);
            l.pr(42, qtdTexto(q), Condensed);
            l.valor(45, moeda, custo, Condensed);
            l.valor(58, moeda, v, Condensed);
            l.valor(70, moeda, v - custo, Condensed);
            l.r.nextLine();
        }
        l.qtd += q;
        subtotal += v;
    }
    // The last group has no later key change to close it, so its subtotal is asked for here with
    // its own key. An empty set skips this.
    if (d.recordCount() > 0) {
        l.r.nextLine();
        linhaSubtotal(x);
    }
    l.fim();
    const auto linha = [&](const QString& rotulo, Currency v) {
        l.pr(5, rotulo, Bold);
        l.valor(23, moeda, v, Bold);
    };
    l.pr(5, QStringLiteral("Qtd. Produtos:"), Bold);
    l.valor(25, QStringLiteral("###00"), l.qtd, Bold);
    l.r.nextLine();
    linha(QStringLiteral("T. Venda Liq:"), t.venda);
    l.r.nextLine();
    linha(QStringLiteral("Total Custos:"), t.custo);
    l.r.nextLine();
    linha(QStringLiteral("Custo médio :"), t.customedio);
    l.r.nextLine();
    linha(secoes ? QStringLiteral("Lucro Liq:") : QStringLiteral("Lucro Liq  :"), t.venda - t.custo);
    const auto margem = percentual(t.venda, t.custo, 1);
    // The group listing prints 100 when the cost is zero; the section listing omits it.
    l.pct(40, margem || secoes ? margem : std::optional<Currency>(Currency::fromUnits(100)));
    l.r.nextLine(2);
    l.impostos(t, t.venda, QStringLiteral(" B.CALC  COFINS R$:"), QStringLiteral(" B.CALC  PIS    R$:"));
    l.r.close();
    return std::move(l.r);
}

// Ranks by position: class and number follow from where the row stands in the set, so the set must
// arrive already in the order of the curve. The class sizes come from classesCurva() and depend
// only on the number of rows.
report::TextReport listagemCurva(const DataSet& d, const Cabecalho& c, Curva curva)
{
    Listagem l(c);
    l.r.setTitle(QStringLiteral("Curva A B C"));
    instalarPagina(l.r, c, QStringLiteral("RELARÓRIO  - CURVA A B C   DE ESTOQUE"),
                   QStringLiteral("[ PRODUTO                           ][QTD][TOT.VENDA][ACUMUL.][%VENDA][%ACUM][C]"),
                   QString());
    l.r.open();
    const QString tipo = curva == Curva::Fornecedor ? QStringLiteral("Fornecedor")
                         : curva == Curva::Grupo    ? QStringLiteral("Grupo")
                                                    : QStringLiteral("Produtos");
    const int n = d.recordCount();
    Currency total;
    // The total needs a pass of its own, because the share of the very first row already divides
    // by it.
    for (int i = 0; i < n; ++i)
        total += d.field(i, QStringLiteral("totalcupom")).asCurrency();
    const ClassesCurva k = classesCurva(n);
    l.pr(1, tipo + QStringLiteral(" A  "), Bold);
    l.r.nextLine();
    Currency acumulado;
    double acumuladoPct = 0;
    for (int r = 0; r < n; ++r) {
        l.quebra();
        // The headings come up by row index. With k.a 2 and k.b 3, rows 0 and 1 are A, rows 2 to 4
        // are B and the rest C. When k.b is 0, both headings are printed before the same row.
        if (r == k.a) {
            l.r.nextLine();
            l.pr(1, tipo + QStringLiteral(" B  "), Bold);
            l.r.nextLine();
        }
        if (r == k.a + k.b) {
            l.r.nextLine();
            l.pr(1, tipo + QStringLiteral(" C  "), Bold);
            l.r.nextLine();
        }
        const Currency v = d.field(r, QStringLiteral("totalcupom")).asCurrency();
        const auto share = percentual(v, total);
        acumulado += v;
        // The accumulated percentage adds up the row shares. In a total of 200, rows of 50 and 30
        // show 25% and 15%, and 25% and 40% accumulated.
        if (share)
            acumuladoPct += share->toDouble();
        const Currency q = quantidade(d, r);
        if (c.analitico) {
            QString nome;
            if (curva == Curva::Fornecedor)
                nome = d.field(r, QStringLiteral("fornecedor")).asString();
            else if (curva == Curva::Grupo)
                nome = d.field(r, QStringLiteral("grupo")).asString();
            else
                nome = d.field(r, QStringLiteral("codigo")).asString() + u'-' +
                       d.field(r, QStringLiteral("produto")).asString();
            l.pr(2, nome, Condensed);
            l.pr(38, qtdTexto(q), Condensed);
            l.valor(45, moeda, v, Condensed);
            l.valor(55, moeda, acumulado, Condensed);
            // With a zero total the shares are left blank.
            if (share) {
                l.valor(67, QStringLiteral("00.00%"), *share, Condensed);
                l.valor(73, QStringLiteral("00.00%"), Currency::fromDouble(acumuladoPct), Condensed);
            }
            l.pr(79, QString::number(r + 1), Bold | Condensed);
            l.r.nextLine();
        }
        l.qtd += q;
    }
    l.fim();
    l.pr(5, QStringLiteral("Qtd. Produtos:"), Bold);
    // The figure printed here is the number of rows ranked, not the sum of their quantities.
    l.valor(25, QStringLiteral("###00"), Currency::fromUnits(n), Bold);
    l.r.nextLine(2);
    l.pr(5, QStringLiteral("Total Vendas:"), Bold);
    l.valor(23, moeda, total, Bold);
    l.r.close();
    return std::move(l.r);
}

} // namespace vendasprodutos
