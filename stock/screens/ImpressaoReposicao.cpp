/*
 * Prints three shelf listings: the items of one replenishment document, the items replenished in a
 * period, and the products by shelf and deposit. The first two share a footer, a page break and a
 * closing line, and differ in header and columns. The third has its own page break, prints neither
 * footer nor closing line, and passes its header texts and product names through accent removal.
 * In all three the header sets the line where rows begin, and the break check runs before the
 * row's line is read.
 */
#include "stock/screens/ImpressaoReposicao.h"

#include "core/LimpezaTexto.h"

namespace estoque {

namespace {

const QString dmaReposicao = QStringLiteral("dd/MM/yyyy");

// The 18 characters of text are followed by 62 dashes, which makes a full line of 80 columns.
QString linhaFinalReposicao()
{
    return QStringLiteral("final da impressão").leftJustified(80, u'-');
}

void rodapeReposicao(report::TextReport& r, const CabecalhoReposicao& c)
{
    r.print(63, 1, QString(80, u'='));
    r.printRight(64, 80, QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, u'0'));
    r.print(64, 1, c.rodape, report::Condensed);
}

// A row due past line 61: "continua..." at column 50 of that line and a new page.
void quebrarReposicao(report::TextReport& r)
{
    if (r.line() > 61) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

// The single place where the shelf and deposit report changes its text; a new text column there
// should pass through it too.
QString textoDepPrat(const QString& t)
{
    return RemoveAcentos(t);
}

} // namespace

report::TextReport relatorioReposicao(const DataSet& d, const CabecalhoReposicao& cab, const QString& numero)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Reabasteciemento de prateleiras"));
    // The header data and the document number are copied into the lambda, so the pages do not
    // depend on the caller's objects.
    r.setHeader([cab, numero](report::TextReport& x) {
        x.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        x.printRight(1, 80, QStringLiteral("Data:  ") + cab.data.toString(dmaReposicao));
        x.print(2, 1, QStringLiteral("Reabastecimento de prateleiras da filial ") + cab.filial, report::Bold);
        x.printRight(2, 80, QStringLiteral("Hora:   ") + cab.agora.toString(QStringLiteral("hh:mm:ss")));
        x.print(3, 1, QStringLiteral("Acompanhamento n.º: ") + numero + QStringLiteral(" Operador:") + cab.operador);
        x.print(4, 1, QString(80, u'='));
        x.print(
            5, 1,
            QStringLiteral("[  COD.  ][  PRODUTO                                  ] [QUANT.]                        "
                           "       "),
            report::Bold | report::Pitch12);
        x.print(6, 1, QString(80, u'='));
        x.setLine(7);
    });
    r.setFooter([cab](report::TextReport& x) { rodapeReposicao(x, cab); });
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        quebrarReposicao(r);
        const int l = r.line();
        r.printRight(l, 7, d.field(i, QStringLiteral("codigo")).asString(), report::Pitch12);
        r.print(l, 10, d.field(i, QStringLiteral("descricao")).asString(), report::Condensed);
        // The quantity is printed as the field's own text, with no mask applied, so its decimals
        // are those the data set gives.
        r.print(l, 50, d.field(i, QStringLiteral("quantidade")).asString(), report::Pitch12);
        r.nextLine();
    }
    quebrarReposicao(r);
    r.print(r.line(), 1, linhaFinalReposicao());
    r.close();
    return r;
}

report::TextReport relatorioConsultaReposicao(const DataSet& d, const CabecalhoReposicao& cab, const QDate& inicial,
                                              const QDate& final)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Reabasteciemento de prateleiras"));
    r.setHeader([cab, inicial, final](report::TextReport& x) {
        x.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        x.printRight(1, 80, QStringLiteral("Data:  ") + cab.data.toString(dmaReposicao));
        x.print(2, 1, QStringLiteral("PRODUTOS REABASTECIDOS DA FILIAL ") + cab.filial, report::Bold);
        x.printRight(2, 80, QStringLiteral("Hora:   ") + cab.agora.toString(QStringLiteral("hh:mm:ss")));
        x.print(3, 1,
                QStringLiteral("Período:") + inicial.toString(dmaReposicao) + QStringLiteral(" até ") +
                    final.toString(dmaReposicao) + QStringLiteral(" Operador:") + cab.operador);
        x.print(4, 1, QString(80, u'='));
        x.print(5, 1,
                QStringLiteral("[Num.][  COD.  ][  PRODUTO                                  ] [QUANT.][OPERADOR ]"
                               "[DATA    ]"),
                report::Bold | report::Pitch12);
        x.setLine(7);
    });
    r.setFooter([cab](report::TextReport& x) { rodapeReposicao(x, cab); });
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        quebrarReposicao(r);
        const int l = r.line();
        r.print(l, 2, d.field(i, QStringLiteral("numero")).asString(), report::Condensed);
        // The code is aligned to end at column 12, while the other fields start at their column
        // and grow to the right towards the next one.
        r.printRight(l, 12, d.field(i, QStringLiteral("codigo")).asString(), report::Pitch12);
        r.print(l, 15, d.field(i, QStringLiteral("descricao")).asString(), report::Condensed);
        r.print(l, 55, d.field(i, QStringLiteral("quantidade")).asString(), report::Condensed);
        r.print(l, 60, d.field(i, QStringLiteral("operador")).asString(), report::Condensed);
        r.print(l, 70, d.field(i, QStringLiteral("data")).asDate().toString(dmaReposicao), report::Condensed);
        r.nextLine();
    }
    quebrarReposicao(r);
    r.print(r.line(), 1, linhaFinalReposicao());
    r.close();
    return r;
}

report::TextReport relatorioDepPrat(const DataSet& d, const CabecalhoReposicao& cab, TipoDepPrat tipo)
{
    // Indexed by the numeric value of the kind, so the order here has to match the order of
    // TipoDepPrat, and its values must stay within 0 to 2. A new kind needs its title added in the
    // same position.
    static const QString titulos[] = {QStringLiteral("Relatório de prateleiras desabastecidas"),
                                      QStringLiteral("Relatório de depósito vazio"),
                                      QStringLiteral("Relatório de quantidades negativas na prateleira/depósito")};
    const QString titulo = titulos[int(tipo)];
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de Produtos por prateleiras e depósito"));
    r.setHeader([cab, titulo](report::TextReport& x) {
        x.print(1, 1, textoDepPrat(cab.fantasia), report::Bold | report::Expanded);
        x.print(2, 1, textoDepPrat(titulo), report::Bold);
        x.printRight(2, 80, QStringLiteral("Data: ") + cab.data.toString(dmaReposicao));
        x.print(3, 1, textoDepPrat(QStringLiteral("Op.:") + cab.operador + QStringLiteral(" Filial: ") + cab.filial));
        x.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.toString(QStringLiteral("hh:mm:ss")));
        x.print(4, 1, QString(80, u'='));
        x.print(5, 1,
                textoDepPrat(QStringLiteral("[CODIGO/DESCRIÇÃO                               ][  QTD ][PRATELEIRAS]"
                                            "[DEPÓSITO]")));
        // There is no rule under the headings here, so rows start one line earlier than in the
        // other two listings.
        x.setLine(6);
    });
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), report::Bold | report::Italic);
            r.newPage();
        }
        const int l = r.line();
        r.printRight(l, 9, textoDepPrat(d.field(i, QStringLiteral("codigo")).asString()), report::Pitch12);
        // The cut to 40 characters keeps the description clear of the quantity: from column 11 it
        // would end at column 50 even in normal pitch, and the quantity starts at 55.
        r.print(l, 11, textoDepPrat(d.field(i, QStringLiteral("descricao")).asString().left(40)), report::Pitch12);
        r.print(l, 55, d.field(i, QStringLiteral("quantidade")).asString());
        r.print(l, 65, d.field(i, QStringLiteral("qtdprateleiras")).asString());
        r.print(l, 75, d.field(i, QStringLiteral("deposito")).asString());
        r.nextLine();
    }
    r.close();
    return r;
}

} // namespace estoque
