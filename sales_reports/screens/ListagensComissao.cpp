/*
 * Lays out the commission listings as paged text from figures worked out beforehand. Each builder
 * sets the header and footer, opens the report, prints the body at the current line and closes it.
 * The header callback leaves the line on the first body row, and the long bodies test that line to
 * decide when to change page. The analytic and general listings find their groups by comparing
 * neighbouring rows, so the data set must arrive sorted by class or by seller.
 */
#include "sales_reports/screens/ListagensComissao.h"

#include "platform/report/ListReport.h"

#include <algorithm>

namespace comissao {

using report::Bold;
using report::Condensed;
using report::Expanded;
using report::Italic;
using report::Pitch12;
using report::TextReport;

namespace {

const QString M = QStringLiteral("###,##0.00");

QString dia(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Without a valid time in the header data the system clock is used, and it is read again for each
// page header.
QDateTime agoraDe(const Cabecalho& h)
{
    return h.agora.isValid() ? h.agora : QDateTime::currentDateTime();
}

// Rows 1 to 3 shared by the listings: trade name; title with the date; the time on row 3.
void topo(TextReport& r, const Cabecalho& h, const QString& titulo, int fimData = 80, unsigned estilo = 0)
{
    // Read once, so the date and the hour come from the same instant even around midnight.
    const QDateTime agora = agoraDe(h);
    r.print(1, 1, h.fantasia, Bold | Expanded);
    r.print(2, 1, titulo, Bold | estilo);
    r.printRight(2, fimData, QStringLiteral("Data: ") + dia(agora.date()), estilo);
    // Only the right end of row 3 is used; the listings print the seller or the period at its left
    // afterwards.
    r.printRight(3, fimData, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")), estilo);
}

QString periodo(const Cabecalho& h)
{
    return QStringLiteral("Período :") + dia(h.inicio) + QStringLiteral(" a ") + dia(h.fim);
}

// Only the two footer texts of the frame are filled in; its other fields keep their defaults.
void rodape(TextReport& r, const Cabecalho& h)
{
    report::ListFrame q;
    q.rodapeTitulo = h.rodapeTitulo;
    q.rodapeVersao = h.rodapeVersao;
    report::printListFooter(r, q);
}

Currency dinheiro(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QString::fromLatin1(campo)).asCurrency();
}

// The closing line of the class listings, on the next page when the page is full: sales, commission,
// returns, their commission and the net, the sales starting at `colunaValor`.
void linhaTotais(TextReport& r, const QString& rotulo, int colunaValor, const Totais& t)
{
    if (r.line() > 61)
        r.newPage();
    r.print(r.line(), 1, QString(79, u'-'));
    r.nextLine();
    r.print(r.line(), 2, rotulo, Bold);
    // Only the sales column varies: 10 where the class label stands at column 2, and 20 where the
    // label itself starts at column 10. The other four amounts have the same columns in both
    // listings.
    r.printValue(r.line(), colunaValor, M, t.valor, Bold);
    r.printValue(r.line(), 30, M, t.valorcomissao, Bold);
    r.printValue(r.line(), 45, M, t.devolucao, Bold);
    r.printValue(r.line(), 55, M, t.valorcomisdev, Bold);
    r.printValue(r.line(), 70, M, t.valorliquido, Bold);
}

// A class "A" with percentage "2.50" and separator " - " gives "A - 2.5%".
QString rotuloClasse(const DataSet& d, int i, const QString& separador)
{
    return d.field(i, QStringLiteral("comissao")).asString() + separador +
           numeroSimples(d.field(i, QStringLiteral("percentual")).asString()) + QStringLiteral("%");
}

} // namespace

// Zeros are cut only after a decimal point, so "100" stays "100" while "2.50" gives "2.5" and
// "3.00" gives "3". An empty text, or one such as ".00" that is cut down to nothing, gives "0".
QString numeroSimples(const QString& decimal)
{
    QString t = decimal.trimmed();
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// The analytic form groups the rows under class headings with a subtotal of the net commission;
// the synthetic form prints one line per row, its label in front. The closing totals come from t
// and are not added up from the rows, so the caller must pass figures that belong to the same
// data.
report::TextReport relatorioIndividual(const Cabecalho& h, const FigurasIndividual& f, const DataSet& classes,
                                       const Totais& t, bool analitico)
{
    TextReport r;
    r.setTitle(QStringLiteral("Comissão de vendedores"));
    // Zero adds no style, so the synthetic form keeps the normal pitch in the lines that take p12.
    const unsigned p12 = analitico ? unsigned(Pitch12) : 0u;
    // Captures by value, so the callback works on its own copies each time it prints a page
    // header.
    r.setHeader([=](TextReport& rep) {
        topo(rep, h,
             analitico ? QStringLiteral("COMISSÃO DE VENDEDORES INDIVIDUAL - ANALÍTICO ")
                       : QStringLiteral("COMISSÃO DE VENDEDORES INDIVIDUAL - SINTÉTICO "),
             80, p12);
        rep.print(3, 1, QStringLiteral("Vendedor:") + f.vendedor, p12);
        rep.print(4, 1, periodo(h), p12);
        rep.printRight(4, 80, QStringLiteral("Op.:") + h.operador);
        rep.print(5, 1,
                  (analitico ? QStringLiteral("[Qtd.Venda]: ") : QStringLiteral("[Qtd. Venda]: ")) + f.documentos +
                      QStringLiteral(" [Qtd. Cupons Dev]: ") + f.grupos + QStringLiteral("-> ") + f.participacao +
                      QStringLiteral("   ") + f.media,
                  Pitch12);
        // The caption takes 16 columns. A goal of five characters ends at column 21 and leaves the
        // performance at 23, while "10000.00" ends at 24 and moves it to 26.
        const QString meta = QStringLiteral("Meta mensal R$: ") + f.cota;
        rep.print(6, 1, meta);
        // At column 23 while the goal ends before it; a longer goal pushes it on, a blank between them.
        rep.print(6, std::max(23, int(meta.size()) + 2), f.desempenho);
        rep.print(7, 1, QString(80, u'='));
        rep.print(8, 1,
                  QStringLiteral("[ COMISS. ][ VENDA R$ ][  %VENDA  ][ COMISSAO R$ ] [ DEVOLUCAO  ] [(-)DESCONTOS][ "
                                 "COMISSAO LIQ.]"),
                  Bold | Pitch12);
        // The analytic body opens with a class heading that brings its own rule, so only the
        // synthetic form needs one on row 9.
        if (analitico) {
            rep.setLine(9);
        } else {
            rep.print(9, 1, QString(80, u'='));
            rep.setLine(10);
        }
    });
    r.setFooter([h](TextReport& rep) { rodape(rep, h); });
    r.open();

    // A zero total gives a zero share instead of a division by zero. The multiplication comes
    // first, so any rounding falls on the percentage itself: 250 of 1000 is 25000 / 1000 = 25.
    auto participacao = [&](Currency valor) {
        return t.valor.isZero() ? Currency() : valor * Currency::fromUnits(100) / t.valor;
    };
    // Writes on the current row before leaving the page. It does not repeat the class heading, so
    // the caller prints that next.
    auto continua = [&] {
        r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
        r.newPage();
    };
    if (analitico) {
        auto cabecalhoClasse = [&](int i) {
            if (r.line() > 59)
                r.newPage();
            r.print(r.line(), 1, QString(79, u'-'));
            r.nextLine();
            r.print(r.line(), 2, rotuloClasse(classes, i, QStringLiteral(" - ")), Bold);
            r.nextLine();
            r.print(r.line(), 1, QString(80, u'-'));
            r.nextLine();
        };
        // Holds the net commission of the open class only; totalClasse() prints it and sets it
        // back to zero for the next one.
        Currency subtotal;
        auto totalClasse = [&](int i) {
            if (r.line() < 62) {
                r.nextLine();
            } else {
                r.newPage();
                cabecalhoClasse(i);
            }
            r.print(r.line(), 40,
                    QStringLiteral("Total da comissao(") + classes.field(i, QStringLiteral("comissao")).asString() +
                        QStringLiteral(") ==>"));
            r.printValue(r.line(), 70, M, subtotal, Bold);
            r.nextLine();
            subtotal = Currency();
        };
        for (int i = 0; i < classes.recordCount(); ++i) {
            const QString classe = classes.field(i, QStringLiteral("comissao")).asString();
            // Only the row before is compared, so a class that came back later in the data would
            // get a second heading and a second subtotal.
            if (i == 0 || classe != classes.field(i - 1, QStringLiteral("comissao")).asString()) {
                // The finished class must be closed before the new heading is printed, or its
                // total would stand under the wrong class.
                if (i > 0)
                    totalClasse(i - 1);
                cabecalhoClasse(i);
            }
            if (r.line() > 60) {
                continua();
                cabecalhoClasse(i);
            }
            const Currency valor = dinheiro(classes, i, "valor");
            r.printValue(r.line(), 10, M, valor);
            r.printValue(r.line(), 23, QStringLiteral("##0.00"), participacao(valor));
            r.print(r.line(), 29, QStringLiteral("%"));
            // The commission is printed as the field's own text, right-aligned to column 40, and
            // not through the mask M as the amounts are.
            r.printRight(r.line(), 40, classes.field(i, QStringLiteral("pcomissao")).asString());
            r.printValue(r.line(), 45, M, dinheiro(classes, i, "devolucao"));
            r.printValue(r.line(), 55, M, dinheiro(classes, i, "pdevolucao"));
            r.printValue(r.line(), 70, M, dinheiro(classes, i, "liquido"), Bold);
            subtotal += dinheiro(classes, i, "liquido");
            r.nextLine();
        }
        // The loop closes a class only when the next one begins, so the last is closed here. With
        // no rows there is no class to close.
        if (classes.recordCount() > 0)
            totalClasse(classes.recordCount() - 1);
    } else {
        for (int i = 0; i < classes.recordCount(); ++i) {
            if (r.line() > 59)
                r.newPage();
            const QString rotulo = rotuloClasse(classes, i, QStringLiteral(" - "));
            r.print(r.line(), 2, rotulo, Bold);
            if (r.line() > 60) {
                continua();
                r.print(r.line(), 2, rotulo, Bold);
            }
            if (r.line() >= 62) {
                r.newPage();
                r.print(r.line(), 2, rotulo, Bold);
            }
            const Currency valor = dinheiro(classes, i, "valor");
            r.printValue(r.line(), 10, M, valor, Bold);
            r.printValue(r.line(), 23, QStringLiteral("##0.00"), participacao(valor), Bold);
            r.print(r.line(), 29, QStringLiteral("%"), Bold);
            r.printValue(r.line(), 30, M, dinheiro(classes, i, "pcomissao"), Bold);
            r.printValue(r.line(), 45, M, dinheiro(classes, i, "devolucao"), Bold);
            r.printValue(r.line(), 55, M, dinheiro(classes, i, "pdevolucao"), Bold);
            r.printValue(r.line(), 70, M, dinheiro(classes, i, "liquido"), Bold);
            r.nextLine();
        }
    }
    // Column 10 puts the total sales under the sales of the rows in both forms.
    linhaTotais(r, QStringLiteral("Totais :"), 10, t);
    r.close();
    return r;
}

// The sales total arrives as finished text and is printed as given, while the number of documents
// is counted from docs.
report::TextReport relatorioDocumentos(const Cabecalho& h, const QString& filialTexto, const DataSet& docs,
                                       const QString& totalVendas)
{
    TextReport r;
    r.setTitle(QStringLiteral("Documentos"));
    r.setHeader([=](TextReport& rep) {
        topo(rep, h, QStringLiteral("Listagem de documentos por vendedor"));
        rep.print(3, 1, QStringLiteral("Período:") + dia(h.inicio) + QStringLiteral(" até ") + dia(h.fim));
        rep.print(4, 1, QStringLiteral("Filial ") + filialTexto);
        rep.printRight(4, 80, QStringLiteral("Op.:") + h.operador);
        rep.print(5, 1, QString(80, u'='));
        rep.print(6, 1,
                  QStringLiteral("[DOC.  ][  VENDA LIQ. ] [ DATA     ] [ DESCONTOS ] [ TOTAL VENDA ] [CLASSE "
                                 "][VENDEDOR][OPERADOR]"),
                  Bold | Pitch12);
        rep.print(7, 1, QString(80, u'='));
        rep.setLine(8);
    });
    r.setFooter([h](TextReport& rep) { rodape(rep, h); });
    r.open();
    const QString m = QStringLiteral("##,##0.00");
    for (int i = 0; i < docs.recordCount(); ++i) {
        if (r.line() >= 60) {
            r.print(r.line(), 30, QStringLiteral("continua ..."));
            r.nextLine();
            r.newPage();
        }
        r.print(r.line(), 1, docs.field(i, QStringLiteral("documento")).asString());
        r.printValue(r.line(), 10, m, dinheiro(docs, i, "liquido"));
        r.print(r.line(), 21, dia(docs.field(i, QStringLiteral("data")).asDate()));
        r.printValue(r.line(), 33, m, dinheiro(docs, i, "desconto"));
        r.printValue(r.line(), 45, m, dinheiro(docs, i, "total"));
        r.print(r.line(), 58, docs.field(i, QStringLiteral("classe")).asString(), Condensed);
        r.print(r.line(), 65, docs.field(i, QStringLiteral("vendedor")).asString(), Condensed);
        r.print(r.line(), 73, docs.field(i, QStringLiteral("operador")).asString(), Condensed);
        r.nextLine();
    }
    r.print(r.line(), 1, QStringLiteral("------------------------------------------------fim do relatório"));
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Qtd. documentos : ") + QString::number(docs.recordCount()));
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Total da venda : R$") + totalVendas);
    r.close();
    return r;
}

// Prints one block per seller, with a heading, a line per class and a subtotal. The subtotals are
// added up from the rows, while the closing line takes its figures from t.
report::TextReport relatorioGeral(const Cabecalho& h, const QString& filial, const DataSet& classes,
                                  const QMap<QString, QString>& nomes, const Totais& t)
{
    TextReport r;
    r.setTitle(QStringLiteral("Comissão de vendedores"));
    r.setHeader([=](TextReport& rep) {
        topo(rep, h, QStringLiteral("COMISSÃO DE VENDEDORES GERAL"));
        rep.print(3, 1, periodo(h));
        rep.print(4, 1, QStringLiteral("Filial:") + filial + QStringLiteral(" Operador :") + h.operador);
        rep.print(5, 1, QString(80, u'='));
        rep.print(6, 1,
                  QStringLiteral("[VENDEDOR ][ COMISSAO ][  VENDA   ][ COMISSAO R$ ] [ DEVOLUCAO  ] [(-)DESCONTOS][ "
                                 "COMISSAO LIQ.]"),
                  Bold | Pitch12);
        rep.setLine(7);
    });
    r.setFooter([h](TextReport& rep) { rodape(rep, h); });
    r.open();
    QString vendedor;
    Currency sVenda, sComis, sDev, sComisDev, sLiq;
    // Reads the captured vendedor, so that variable must hold the seller before the call. A code
    // missing from nomes gives an empty name, and the heading then ends at the dash.
    auto cabecalhoVendedor = [&] {
        if (r.line() > 59)
            r.newPage();
        r.print(r.line(), 1, QString(79, u'-'));
        r.nextLine();
        r.print(r.line(), 2, vendedor + QStringLiteral("-") + nomes.value(vendedor), Bold);
        r.nextLine();
        r.print(r.line(), 1, QString(79, u'-'));
        r.nextLine();
    };
    // When no row is left the heading is repeated on the new page, so the sums do not stand there
    // without a seller. All five sums go back to zero together, ready for the next one.
    auto subtotal = [&] {
        if (r.line() >= 62) {
            r.newPage();
            cabecalhoVendedor();
        }
        r.printValue(r.line(), 20, M, sVenda, Bold);
        r.printValue(r.line(), 30, M, sComis, Bold);
        r.printValue(r.line(), 45, M, sDev, Bold);
        r.printValue(r.line(), 55, M, sComisDev, Bold);
        r.printValue(r.line(), 70, M, sLiq, Bold);
        r.nextLine();
        sVenda = sComis = sDev = sComisDev = sLiq = Currency();
    };
    for (int i = 0; i < classes.recordCount(); ++i) {
        const QString v = classes.field(i, QStringLiteral("vendedor")).asString();
        // The test of the first row matters when its seller code is empty: it would equal the
        // initial vendedor and get no heading.
        if (i == 0 || v != vendedor) {
            // Must run before vendedor changes, because subtotal() may repeat the heading on a new
            // page and needs the name of the seller being closed.
            if (i > 0)
                subtotal();
            vendedor = v;
            cabecalhoVendedor();
        }
        // Repeats the seller heading after the break, so the rows that go on overleaf can still be
        // told apart.
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
            r.newPage();
            cabecalhoVendedor();
        }
        r.print(r.line(), 10, rotuloClasse(classes, i, QStringLiteral(" ")));
        r.printValue(r.line(), 20, M, dinheiro(classes, i, "valor"));
        r.printValue(r.line(), 30, M, dinheiro(classes, i, "pcomissao"));
        r.printValue(r.line(), 45, M, dinheiro(classes, i, "devolucao"));
        r.printValue(r.line(), 55, M, dinheiro(classes, i, "pdevolucao"));
        r.printValue(r.line(), 70, M, dinheiro(classes, i, "liquido"));
        sVenda += dinheiro(classes, i, "valor");
        sComis += dinheiro(classes, i, "pcomissao");
        sDev += dinheiro(classes, i, "devolucao");
        sComisDev += dinheiro(classes, i, "pdevolucao");
        sLiq += dinheiro(classes, i, "liquido");
        r.nextLine();
    }
    // The last seller has no following one to trigger the subtotal, so it is printed here.
    if (classes.recordCount() > 0)
        subtotal();
    linhaTotais(r, QStringLiteral("Totais=>"), 20, t);
    r.close();
    return r;
}

// One line per ticked type. The totals come from p and are not the sum of the lines printed, so an
// unticked type is left out of them only if p was worked out without it. No page test is needed:
// seven lines from row 10 end on 16, and the totals stand on 18.
report::TextReport relatorioPorValores(const Cabecalho& h, const QString& vendedor, const QString& filial,
                                       const PorValores& p, const Tipos& tipos)
{
    TextReport r;
    r.setTitle(QStringLiteral("Comissão de vendedores"));
    r.setHeader([=](TextReport& rep) {
        topo(rep, h, QStringLiteral("COMISSÃO DE VENDEDORES - POR VALORES "));
        rep.print(3, 1, periodo(h));
        rep.print(4, 1, QStringLiteral("Vendedor: ") + vendedor);
        rep.printRight(4, 80, QStringLiteral("Op.: ") + h.operador);
        rep.print(5, 1, QStringLiteral("Filial: ") + filial);
        rep.print(6, 1, QString(80, u'='));
        rep.setLine(8);
    });
    r.setFooter([h](TextReport& rep) { rodape(rep, h); });
    r.open();
    r.print(8, 1, QStringLiteral("[ TIPO DE VALOR             ][   VALOR   ][ COMISSÃO ]"));
    r.print(9, 1, QString(80, u'-'));
    r.setLine(10);
    // An unticked type returns before nextLine(), so it leaves no blank row between the others.
    auto linha = [&](bool marcado, const char* rotulo, Currency valor, Currency comis) {
        if (!marcado)
            return;
        // The labels are plain char texts with accents, so they must be read as UTF-8.
        r.print(r.line(), 3, QString::fromUtf8(rotulo));
        r.printValue(r.line(), 30, M, valor);
        r.printValue(r.line(), 42, M, comis);
        r.nextLine();
    };
    linha(tipos.dinheiro, "Dinheiro :", p.Dinheiro, p.ComisDH);
    linha(tipos.cheque, "Cheque   :", p.Cheque, p.ComisCH);
    linha(tipos.cartao, "Cartão   :", p.cartao, p.ComisCA);
    linha(tipos.crediario, "Crediário:", p.crediario, p.comisCR);
    linha(tipos.financeira, "Financeira: (-)", p.financeira, p.comisFN);
    linha(tipos.devolucao, "Devolução: (-)", p.devolucao, p.comisDV);
    linha(tipos.recebimento, "Recebimento :", p.recebimento, p.ComisRC);
    r.print(r.line(), 1, QString(80, u'-'));
    r.nextLine();
    // This mask is two characters longer than M, so its columns start two earlier, 28 for 30 and
    // 40 for 42. Both fields then end at the same place: 28 + 12 and 30 + 10 are both 40.
    const QString mt = QStringLiteral("#,###,##0.00");
    r.print(r.line(), 3, QStringLiteral("Totais :"), Bold);
    r.printValue(r.line(), 28, mt, p.ComissaoValor(), Bold);
    r.printValue(r.line(), 40, mt, p.ComissaoLiq(), Bold);
    r.close();
    return r;
}

// The ticked types affect only the closing line; a seller's row shows the amounts of every type.
// The page is 136 columns wide to hold them.
report::TextReport relatorioGeralValores(const Cabecalho& h, const QString& filial,
                                         const std::vector<LinhaGeral>& linhas, const Tipos& tipos)
{
    TextReport r(136);
    r.setTitle(QStringLiteral("Comissão de vendedores"));
    r.setHeader([=](TextReport& rep) {
        topo(rep, h, QStringLiteral("COMISSÃO DE VENDEDORES GERAL POR VALORES"), 85);
        rep.print(3, 1, periodo(h));
        rep.print(4, 1, QStringLiteral("Filial:") + filial.left(5) + QStringLiteral(" Operador :") + h.operador);
        rep.print(5, 1, QString(136, u'='));
        rep.print(6, 1,
                  QStringLiteral("[ VENDEDOR         ][   TOTAL   ][  DINHEIRO ][   CHEQUE  ][   CARTAO  "
                                 "][CREDIARIO][FINANCEIRA][RECEBIMENTO][DEVOLUCAO]"),
                  Bold);
        rep.setLine(7);
    });
    r.setFooter([h](TextReport& rep) { rodape(rep, h); });
    r.open();
    // The format may pad with blanks, so the text is trimmed to keep the minus right before the
    // first digit: 12.50 prints as "-12.50", ending at column 119.
    auto devolucao = [&](Currency v, unsigned estilo) {
        r.printRight(r.line(), 119, QStringLiteral("-") + v.format(u"###,##0.00").trimmed(), estilo);
    };
    LinhaGeral total;
    // Adds up the net of the printed rows as liquido() gives it, without looking at the ticks, so
    // the grand total can include a type whose own total is left blank.
    Currency geral;
    for (const LinhaGeral& l : linhas) {
        // A line without a name is neither printed nor added to the totals.
        if (l.nome.isEmpty())
            continue;
        r.print(r.line(), 2, l.nome);
        r.printValue(r.line(), 23, M, l.liquido());
        r.printValue(r.line(), 36, M, l.dinheiro);
        r.printValue(r.line(), 49, M, l.cheque);
        r.printValue(r.line(), 62, M, l.cartao);
        r.printValue(r.line(), 73, M, l.crediario);
        r.printValue(r.line(), 85, M, l.financeira);
        r.printValue(r.line(), 98, M, l.recebimento);
        devolucao(l.devolucao, 0);
        total.dinheiro += l.dinheiro;
        total.cheque += l.cheque;
        total.cartao += l.cartao;
        total.crediario += l.crediario;
        total.financeira += l.financeira;
        total.recebimento += l.recebimento;
        total.devolucao += l.devolucao;
        geral += l.liquido();
        r.nextLine();
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
            r.newPage();
        }
    }
    if (r.line() > 61)
        r.newPage();
    r.print(r.line(), 1, QString(136, u'-'));
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Totais=>"), Bold);
    r.printValue(r.line(), 23, M, geral, Bold);
    // An unticked type leaves its column empty in the totals instead of showing zero.
    auto tot = [&](bool marcado, int coluna, Currency v) {
        if (marcado)
            r.printValue(r.line(), coluna, M, v, Bold);
    };
    tot(tipos.dinheiro, 36, total.dinheiro);
    tot(tipos.cheque, 49, total.cheque);
    tot(tipos.cartao, 62, total.cartao);
    tot(tipos.crediario, 73, total.crediario);
    tot(tipos.financeira, 85, total.financeira);
    tot(tipos.recebimento, 98, total.recebimento);
    if (tipos.devolucao)
        devolucao(total.devolucao, Bold);
    r.close();
    return r;
}

report::TextReport relatorioCobradores(const Cabecalho& h, const QString& cobrador, const QString& filial,
                                       const Cobranca& c, bool porCliente, bool todos)
{
    TextReport r;
    r.setTitle(QStringLiteral("Comissão de cobradores"));
    r.setHeader([=](TextReport& rep) {
        topo(rep, h, QStringLiteral("COMISSÃO DE COBRADORES  "));
        rep.print(3, 1, periodo(h));
        rep.print(4, 1, QStringLiteral("Cobrador : ") + cobrador);
        rep.printRight(4, 80, QStringLiteral("Op.: ") + h.operador);
        rep.print(5, 1, QStringLiteral("Filial: ") + filial);
        rep.print(6, 1, QString(80, u'='));
        // Only the first page carries the column titles; on later pages the line is set to 7,
        // right below the rule.
        if (rep.page() == 1) {
            rep.print(
                8, 1,
                QStringLiteral("[Cliente                                        ][ Doc ]  [Capital]    [Juros]    "
                               "[Com.Cap] [Com.Juros][Com.Enc] [Liq.Comis]"),
                Condensed);
            rep.print(9, 1, QString(80, u'='));
            rep.setLine(10);
        } else {
            rep.setLine(7);
        }
    });
    r.setFooter([h](TextReport& rep) { rodape(rep, h); });
    r.open();
    if (porCliente || todos) {
        for (const GrupoCobranca& g : c.grupos) {
            // In this listing r.line() stands on the last row used, because the line moves before
            // each print. From 61 the group goes on 62, while 62 starts a new page. On the first
            // page row 10 stays blank and the first group falls on 11.
            if (r.line() > 61)
                r.newPage();
            r.nextLine();
            r.print(r.line(), 2, porCliente ? g.cliente : g.nomeCobrador, Condensed);
            if (porCliente)
                r.print(r.line(), 30, g.documento, Condensed);
            r.printValue(r.line(), 33, M, g.recebido, Condensed);
            r.printValue(r.line(), 40, M, g.juros, Condensed);
            r.printValue(r.line(), 47, M, g.comisCapital, Condensed);
            r.printValue(r.line(), 55, M, g.comisJuros, Condensed);
            r.printValue(r.line(), 65, M, g.comisEncargos, Condensed);
            r.printValue(r.line(), 72, M, g.liquido(), Condensed);
        }
    }
    r.nextLine();
    if (r.line() > 55)
        r.newPage();
    r.print(r.line(), 1, QString(80, u'='));
    // Moves to a new row first, so after the call the line is still on the row just printed. When
    // segundo is false the second label and amount are ignored, as for the total received, which
    // has no commission beside it.
    auto linha = [&](const char* rotulo, Currency v, const char* rotulo2, Currency v2, bool segundo) {
        r.nextLine();
        r.print(r.line(), 2, QString::fromUtf8(rotulo), Condensed);
        r.printValue(r.line(), 23, M, v, Condensed);
        if (segundo) {
            r.print(r.line(), 40, QString::fromUtf8(rotulo2), Condensed);
            r.printValue(r.line(), 50, M, v2, Condensed);
        }
    };
    linha("Total Recebido R$:", c.TotalRecebido, "", Currency(), false);
    linha("Total Capital R$:", c.Capital, "Com.Capital R$:", c.ComisCapital, true);
    linha("Total Juros R$:", c.Juros, "Com.Juros R$:", c.ComisJuros, true);
    linha("Total Encargos R$:", c.Encargos, "Com.Encar R$:", c.comisEncargos, true);
    // Two steps leave one blank row, since the line still stands on the last pair.
    r.nextLine();
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Comissão Líquida R$:"), Condensed);
    r.printValue(r.line(), 23, M, c.ComissaoLiq, Condensed | Bold);
    r.close();
    return r;
}

} // namespace comissao
