/*
 * Builds three printed listings of returned goods from a DataSet: one by product, one by group
 * with subtotals, and one of the items under each return. Each builder registers a header and a
 * footer handler before opening the report, walks the records once in the order given, and closes
 * the report before returning it. The header handlers end with setLine, which fixes where the body
 * starts, and the builders test the current row before printing to decide on a page change. Group
 * and customer breaks only compare neighbouring records, so the caller must supply the data
 * already ordered. The product and group listings share their top rows, totals and closing block;
 * the item listing has its own.
 */
#include "sales_reports/screens/ListagensDevolucao.h"

#include "core/LimpezaTexto.h"
#include "platform/report/ListReport.h"
#include "sales_reports/RelatoriosDevolucao.h"

namespace devolucoes {

namespace {

using namespace report;

const QString mascaraMoedaDev = QStringLiteral("R$###,##0.00");
// Highest row on which the product and group listings still start a line: a record due on row 59
// is printed there, one due on row 60 first causes a page change.
constexpr int UltimaLinhaDev = 59;

QString sa(const QString& s)
{
    return RemoveAcentos(s);
}

// Fills in only the two footer texts; the other ListFrame members keep their defaults. The
// builders copy the result into the footer lambda, so the handler does not depend on a local
// variable.
ListFrame rodapeDevolucoes(const QString& titulo, const QString& versao)
{
    ListFrame f;
    f.rodapeTitulo = titulo;
    f.rodapeVersao = versao;
    return f;
}

// Prints rows 1 to 3, which the product and group listings have in common. It does not move the
// current row: each header handler goes on from row 4 and sets the body start itself.
void topoDevolvidos(TextReport& r, const CabecalhoDevolvidos& c, const QString& titulo)
{
    r.print(1, 1, sa(c.fantasia), Bold | Expanded);
    r.print(2, 1, sa(titulo), Bold);
    r.printRight(2, 80,
                 QStringLiteral("Data/hora:  ") + c.agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" - ") + c.agora.time().toString(QStringLiteral("hh:mm:ss")),
                 Pitch12);
    r.print(3, 1, sa(QStringLiteral("Periodo: ") + c.inicio + QStringLiteral(" até ") + c.fim), Pitch12);
    r.printRight(3, 80, sa(QStringLiteral("Op.:") + c.usuario + QStringLiteral("    Vendedor : ") + c.vendedor),
                 Pitch12);
}

QString linhaFilial(const CabecalhoDevolvidos& c)
{
    return sa(QStringLiteral("Filial: ") + c.filial + QStringLiteral(" Fabricante: ") + c.fabricante);
}

// Uses the current row for the continuation mark, then changes page. Callers reach it only after
// the row has passed UltimaLinhaDev, so the mark falls below the last record and overwrites
// nothing.
void quebrarDev(TextReport& r)
{
    r.printRight(r.line(), 80, QStringLiteral("continua..."));
    r.newPage();
}

// Running sums for the whole report. They are not reset at a page or group change, unlike the
// separate subtotal in listagemGrupos.
struct TotaisDev {
    Currency qtd, venda, custo, customedio;
};

// Adds the signed unit count, although the listings print units without a sign. Call it exactly
// once per printed record, or the closing block will disagree with the lines above it.
void somarLinha(TotaisDev& t, const DataSet& d, int i)
{
    t.qtd += unidades(d, i);
    t.venda += d.field(i, QStringLiteral("totalcupom")).asCurrency();
    t.custo += d.field(i, QStringLiteral("Valorcustos")).asCurrency();
    t.customedio += d.field(i, QStringLiteral("totalcustomedio")).asCurrency();
}

// Drops the sign of a quantity for printing. In the totals it is applied after summing, so lines
// of -2 and -3 show 2 and 3 and close with 5, while 2 and -3 would close with 1.
Currency absoluto(Currency v)
{
    return v < Currency() ? -v : v;
}

// Writes five consecutive rows and leaves the current row just below them: started on row 20, the
// rule is on 20, the average cost on 24, and the current row becomes 25. It makes no page check of
// its own, so callers test the row first. The quantity mask is a parameter because the two
// listings format the units differently.
void fechamento(TextReport& r, const TotaisDev& t, const QString& mascaraQtd)
{
    int n = r.line();
    r.print(n, 1, QStringLiteral("Fim do relatorio----------------------------------------------------------------"));
    r.print(++n, 5, QStringLiteral("Qtd. Produtos:"));
    r.printValue(n, 25, mascaraQtd, absoluto(t.qtd), Bold);
    r.print(++n, 5, QStringLiteral("Total Devolucoes:"));
    r.printValue(n, 23, mascaraMoedaDev, t.venda, Bold);
    r.print(++n, 5, QStringLiteral("Total Custos:"));
    r.printValue(n, 23, mascaraMoedaDev, t.custo, Bold);
    r.print(++n, 5, QStringLiteral("Custo medio :"));
    r.printValue(n, 23, mascaraMoedaDev, t.customedio, Bold);
    r.setLine(n + 1);
}

QString codigoProduto(const DataSet& d, int i)
{
    return sa(d.field(i, QStringLiteral("codigo")).asString() + u'-' +
              d.field(i, QStringLiteral("produto")).asString());
}

} // namespace

// Prints one row per record without grouping anything itself, so whether a row stands for a
// product or for a product and document depends on the data passed in. An empty DataSet gives the
// header and a closing block with zero totals.
TextReport listagemProdutos(const DataSet& d, const CabecalhoDevolvidos& c, bool detalhado)
{
    TextReport r;
    r.setTitle(QStringLiteral("Relatório de produtos Devolvidos"));
    const ListFrame f = rodapeDevolucoes(c.rodapeTitulo, c.rodapeVersao);
    // The heading data is captured by value, so the handler stored in the returned report never
    // refers to the caller's object.
    r.setHeader([c](TextReport& rep) {
        topoDevolvidos(rep, c, QStringLiteral("RELATÓRIO DE PRODUTOS DEVOLVIDOS"));
        rep.print(4, 1, linhaFilial(c), Pitch12);
        rep.print(5, 1,
                  sa(QStringLiteral("Fornecedor: ") + c.fornecedor + QStringLiteral("    Situação: ") + c.situacao),
                  Pitch12);
        rep.print(6, 1, QString(80, u'='));
        rep.print(7, 1,
                  QStringLiteral("[ PRODUTO                        [ QTD ][ CUSTO ][ VALOR][N.DEV.][DATA  ][DOC  ]"));
        rep.print(8, 1, QString(80, u'-'));
        rep.setLine(9);
    });
    r.setFooter([f](TextReport& rep) { printListFooter(rep, f); });
    r.open();
    TotaisDev t;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > UltimaLinhaDev)
            quebrarDev(r);
        const int n = r.line();
        r.print(n, 2, codigoProduto(d, i), Condensed);
        r.printValue(n, 36, QStringLiteral("###0.00"), absoluto(unidades(d, i)), Condensed);
        r.printValue(n, 42, mascaraMoedaDev, d.field(i, QStringLiteral("Valorcustos")).asCurrency(), Condensed);
        r.printValue(n, 50, mascaraMoedaDev, d.field(i, QStringLiteral("totalcupom")).asCurrency(), Condensed);
        // The header always shows the columns for return number, date and document; without
        // detalhado they stay blank and the other columns keep their positions.
        if (detalhado) {
            r.printRight(n, 64, d.field(i, QStringLiteral("numerodevolucao")).asString(), Condensed);
            r.printRight(n, 73, d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yy")),
                         Condensed);
            r.printRight(n, 79, d.field(i, QStringLiteral("documento")).asString(), Condensed);
        }
        r.nextLine();
        somarLinha(t, d, i);
    }
    r.nextLine();
    if (r.line() > UltimaLinhaDev)
        quebrarDev(r);
    fechamento(r, t, QStringLiteral("######"));
    r.close();
    return r;
}

// Prints a heading whenever the group changes and a subtotal when it ends. Records must arrive
// ordered by group: a group that reappears later gets a second heading and a separate subtotal.
// With groups A, A, B worth 10, 5 and 7, the third record prints 15 for A and starts B, and the
// call after the loop prints 7.
TextReport listagemGrupos(const DataSet& d, const CabecalhoDevolvidos& c)
{
    TextReport r;
    r.setTitle(QStringLiteral("Relatório de produtos Devolvidos"));
    const ListFrame f = rodapeDevolucoes(c.rodapeTitulo, c.rodapeVersao);
    r.setHeader([c](TextReport& rep) {
        topoDevolvidos(rep, c, QStringLiteral("RELATÓRIO DE PRODUTOS DEVOLVIDOS - POR GRUPOS"));
        rep.print(4, 1, sa(QStringLiteral("GRUPO : ") + c.grupo + QStringLiteral("  SUB-GRUPO: ") + c.subgrupo),
                  Pitch12);
        rep.print(5, 1, linhaFilial(c), Pitch12);
        rep.print(6, 1, sa(QStringLiteral("Fornecedor: ") + c.fornecedor + QStringLiteral(" Situação: ") + c.situacao),
                  Pitch12);
        rep.print(7, 1, QString(80, u'='));
        rep.print(8, 1, sa(QStringLiteral("[ PRODUTO                           ][ QTD ][  CUSTO   ][ DEVOLUÇÃO  ]")));
        rep.print(9, 1, QString(80, u'-'));
        rep.setLine(10);
    });
    r.setFooter([f](TextReport& rep) { printListFooter(rep, f); });
    r.open();

    // Marker meaning that no group is open yet. It makes the first record count as a change of
    // group, which brings out the first heading without a subtotal before it; this relies on no
    // real group having this text.
    const QString forcaQuebra = QStringLiteral("Forca quebra");
    QString x = forcaQuebra;
    Currency subtotal;
    TotaisDev t;
    // Shared by reference with the lambdas below, which read the group name through it. It must
    // index a valid record whenever one of them runs, and is therefore declared outside the loop.
    int atual = 0;
    const auto grupo = [&](int i) { return d.field(i, QStringLiteral("grupo")).asString(); };
    // Prints the three-row heading for the group of the current record, not for x, and leaves the
    // row below it current.
    const auto QuebraGrupo = [&] {
        if (r.line() > UltimaLinhaDev)
            r.newPage();
        int n = r.line();
        r.print(n, 1, QString(79, u'-'));
        r.print(++n, 2, sa(grupo(atual)), Bold);
        r.print(++n, 1, QString(80, u'-'));
        r.setLine(n + 1);
    };
    // Closes the group named in x, then makes the current record's group the open one and clears
    // the subtotal. It has to run before QuebraGrupo, so that the old group's total comes before
    // the new heading.
    const auto TotalGrupo = [&] {
        // On the first record there is nothing to total, so only the group name is taken over.
        if (x == forcaQuebra) {
            x = grupo(atual);
            return;
        }
        if (r.line() <= 61)
            r.nextLine();
        else {
            r.newPage();
            QuebraGrupo();
        }
        r.print(r.line(), 40, sa(QStringLiteral("Devoluções do grupo ") + x + QStringLiteral(" ==>")),
                Bold | Condensed);
        r.printValue(r.line(), 65, mascaraMoedaDev, subtotal, Bold);
        r.nextLine();
        x = grupo(atual);
        subtotal = Currency();
    };
    for (atual = 0; atual < d.recordCount(); ++atual) {
        if (grupo(atual) != x) {
            TotalGrupo();
            QuebraGrupo();
        }
        // Tested after the group break, because a subtotal and a heading may just have moved the
        // current row down.
        if (r.line() > UltimaLinhaDev)
            quebrarDev(r);
        const int n = r.line();
        r.print(n, 2, codigoProduto(d, atual), Condensed);
        r.printValue(n, 38, QStringLiteral("#####"), absoluto(unidades(d, atual)), Condensed);
        r.printValue(n, 45, mascaraMoedaDev, d.field(atual, QStringLiteral("Valorcustos")).asCurrency(), Condensed);
        r.printValue(n, 58, mascaraMoedaDev, d.field(atual, QStringLiteral("totalcupom")).asCurrency(), Condensed);
        r.nextLine();
        somarLinha(t, d, atual);
        subtotal += d.field(atual, QStringLiteral("totalcupom")).asCurrency();
    }
    // The loop leaves the index one past the last record, and TotalGrupo still reads the group at
    // that index. Stepping back keeps the read valid while the last group is totalled; with no
    // records the index is 0 and the check below skips the call.
    atual = std::max(0, d.recordCount() - 1);
    r.nextLine();
    if (!d.isEmpty())
        TotalGrupo();
    if (r.line() > UltimaLinhaDev)
        quebrarDev(r);
    fechamento(r, t, QStringLiteral("###00"));
    r.close();
    return r;
}

namespace {

constexpr int UltimaLinhaCorpoItens = 62; // the footer starts on row 63

// Shortens a quantity formatted with three decimals: "2.500" becomes "2.5" and "3.000" becomes
// "3".
QString quantidadeTexto(Currency q)
{
    QString s = q.toString(3);
    // Zeros are cut only when there is a decimal point, since otherwise "100" would shrink to "1".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

// Prints a four-row heading from record i and leaves the row below it current. A negative i stands
// for no record: the labels are printed with blank values and the DataSet is not read.
void cabecalhoDevolucao(TextReport& r, const DataSet& d, int i)
{
    const auto campo = [&](const char* nome) {
        return i < 0 ? QString() : d.field(i, QString::fromLatin1(nome)).asString();
    };
    const QString data =
        i < 0 ? QString() : d.field(i, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    int n = r.line();
    r.print(n, 6, sa(QStringLiteral("Devolução nr: ") + campo("numero")), Condensed);
    r.print(++n, 6, sa(QStringLiteral("Cliente     : ") + campo("cliente")), Condensed);
    r.print(++n, 6, QStringLiteral("Data        : ") + data, Condensed);
    r.print(n, 26, sa(QStringLiteral("Operador : ") + campo("operador")), Condensed);
    r.print(n, 41, QStringLiteral("Filial : ") + campo("codigofilial"), Condensed);
    r.print(n, 56, QStringLiteral("Vendedor: ") + campo("vendedor"), Condensed);
    r.print(++n, 6, QStringLiteral("Codigo"), Condensed);
    r.print(n, 17, QStringLiteral("Produto"), Condensed);
    r.printRight(n, 50, QStringLiteral("Quantidade"), Condensed);
    r.print(n, 62, QStringLiteral("Preco"), Condensed);
    r.print(n, 72, QStringLiteral("Subtotal"), Condensed);
    r.setLine(n + 1);
}

// Counterpart of quebrarDev for the item listing: it marks the current row as continued and
// changes page. The return's heading is not repeated on the new page.
void continuaItens(TextReport& r)
{
    r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
    r.newPage();
}

// Takes one row and leaves the next one current. The caller resets the sum afterwards.
void totalDevolucao(TextReport& r, Currency total)
{
    r.print(r.line(), 62, QStringLiteral("Total Dev."), Condensed);
    r.printValue(r.line(), 70, QStringLiteral("#,###,##0.00"), total, Condensed);
    r.nextLine();
}

} // namespace

// Lists items under the heading of their return. The break looks only at the customer, so
// consecutive returns of one customer share the first one's heading and a single total. Records
// must therefore be ordered by customer.
TextReport listagemItens(const DataSet& d, const CabecalhoItens& c)
{
    TextReport r;
    r.setTitle(QStringLiteral("Relatório Devolução"));
    const ListFrame f = rodapeDevolucoes(c.rodapeTitulo, c.rodapeVersao);
    r.setHeader([c](TextReport& rep) {
        using namespace report;
        rep.print(1, 1, sa(c.fantasia), Bold | Expanded);
        rep.print(2, 1, sa(QStringLiteral("RELATÓRIO DE PRODUTOS DEVOLVIDOS")), Bold);
        rep.printRight(2, 80, QStringLiteral("Data: ") + c.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rep.print(3, 1,
                  sa(QStringLiteral("Período :") + c.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" até ") + c.fim.toString(QStringLiteral("dd/MM/yyyy"))));
        rep.printRight(3, 80, QStringLiteral("Hora:   ") + c.agora.time().toString(QStringLiteral("hh:mm:ss")));
        rep.print(4, 1, sa(QStringLiteral("Op.:") + c.usuario + QStringLiteral(" Filial: ") + c.filial));
        rep.print(5, 1, QString(80, u'='));
        rep.setLine(6);
    });
    r.setFooter([f](TextReport& rep) { printListFooter(rep, f); });
    r.open();
    // Without records the heading is still printed with blank values, followed by the end line but
    // no total.
    if (d.isEmpty()) {
        cabecalhoDevolucao(r, d, -1);
    } else {
        QString cliente = d.field(0, QStringLiteral("cliente")).asString();
        Currency total;
        cabecalhoDevolucao(r, d, 0);
        for (int i = 0; i < d.recordCount(); ++i) {
            if (r.line() > 60)
                continuaItens(r);
            const QString esteCliente = d.field(i, QStringLiteral("cliente")).asString();
            // The old customer's total must be printed before the heading, and the sum cleared
            // before this record's value is added further down. The first record never enters
            // here, because its customer was loaded before the loop.
            if (esteCliente != cliente) {
                // The closing line and the next heading take five rows together.
                if (r.line() + 4 > UltimaLinhaCorpoItens)
                    continuaItens(r);
                totalDevolucao(r, total);
                cabecalhoDevolucao(r, d, i);
                cliente = esteCliente;
                total = Currency();
            }
            const int n = r.line();
            r.print(n, 6, sa(d.field(i, QStringLiteral("codigo")).asString()), Condensed);
            r.print(n, 17, sa(d.field(i, QStringLiteral("produto")).asString()), Condensed);
            r.print(n, 50, quantidadeTexto(d.field(i, QStringLiteral("quantidade")).asCurrency()), Condensed);
            r.printValue(n, 62, QStringLiteral("#,###,##0.00"), d.field(i, QStringLiteral("preco")).asCurrency(),
                         Condensed);
            r.printValue(n, 70, QStringLiteral("#,###,##0.00"), d.field(i, QStringLiteral("total")).asCurrency(),
                         Condensed);
            r.nextLine();
            total += d.field(i, QStringLiteral("total")).asCurrency();
        }
        // The last closing line and the end line take three rows.
        if (r.line() + 2 > UltimaLinhaCorpoItens)
            continuaItens(r);
        totalDevolucao(r, total);
    }
    r.nextLine();
    r.print(r.line(), 1,
            QStringLiteral("fim do relatorio----------------------------------------------------------------"));
    r.close();
    return r;
}

} // namespace devolucoes
