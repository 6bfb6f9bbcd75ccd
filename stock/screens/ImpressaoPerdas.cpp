/*
 * Prints the loss and donation papers: one protocol with its items and signature lines, and the
 * report of losses over a period. The period report has two layouts, for all products or for a
 * single one, and the same flag picks both the header and the row columns, so the two must change
 * together. Its header also depends on the row loop, whose index tells it which row opens the
 * page. Counts and money totals close the report, the totals as supplied by the caller.
 */
#include "stock/screens/ImpressaoPerdas.h"

#include "platform/report/ListReport.h"

namespace estoque {

namespace {

// Shared by both printouts so that a quantity has the same two decimals on each.
QString quantidadePerda(const DataSet& d, int i)
{
    return d.field(i, QStringLiteral("quantidade")).asCurrency().format(u"##0.00");
}

void cabecalhoProtocolo(report::TextReport& r, const ImpressaoProtocolo& d)
{
    r.print(1, 1, d.fantasia, report::Bold | report::Expanded);
    r.print(2, 1, QStringLiteral("Protocolo de Perda / Doação de Mercadoria Número:") + QString::number(d.numero),
            report::Bold);
    r.printRight(2, 80, QStringLiteral("Data: ") + d.data.toString(QStringLiteral("dd/MM/yyyy")));
    r.print(3, 1, QStringLiteral("Operador: ") + d.operador);
    r.printRight(3, 80, QStringLiteral("Hora:   ") + d.agora.toString(QStringLiteral("hh:mm:ss")));
    r.print(4, 1, QStringLiteral("CFOP:") + d.cfop + QStringLiteral(" - ") + d.descricaoCfop);
    r.print(6, 1, QString(80, u'='));
    r.print(7, 1, QStringLiteral("[CODIGO] [PRODUTO                            ][ QTD.  ]"),
            report::Bold | report::Pitch12);
    r.print(8, 1, QString(80, u'='));
    r.setLine(9);
}

void cabecalhoRelPerdas(report::TextReport& r, const ImpressaoRelPerdas& d, int atual)
{
    r.print(1, 1, d.fantasia, report::Bold | report::Expanded);
    r.print(2, 1,
            d.todos ? QStringLiteral("RELATÓRIO DE PRODUTOS PERDIDOS/DOADOS - TODOS")
                    : QStringLiteral("RELATÓRIO DE PRODUTOS PERDIDOS/DOADOS - INDIVIDUAL"),
            report::Bold);
    r.printRight(2, 80, QStringLiteral("Data: ") + d.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.print(3, 1,
            QStringLiteral("Período :") + d.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                d.fim.toString(QStringLiteral("dd/MM/yyyy")));
    r.printRight(3, 80, QStringLiteral("Hora:   ") + d.agora.toString(QStringLiteral("hh:mm:ss")));
    r.print(4, 1, QStringLiteral("Op.:") + d.operador + QStringLiteral(" Filial: ") + d.filial);
    if (d.todos) {
        r.print(5, 1, QStringLiteral("Tipo de relatório: ") + d.tipo, report::Bold);
        if (d.porCfop)
            r.print(6, 1, QStringLiteral("CFOP: ") + d.cfopDescricao);
        r.print(7, 1, QString(80, u'='));
        r.print(8, 1,
                QStringLiteral(
                    "[ COD ][ PRODUTO                      [ QTD.   ][ DESTINO                        ][ DATA    ]"),
                report::Bold | report::Pitch12);
        r.setLine(9);
        return;
    }
    // One product's list: its code and name from the row that starts the page.
    const int i = std::min(atual, d.linhas.recordCount() - 1);
    if (i >= 0)
        r.print(5, 1,
                QStringLiteral("Produto:") + d.linhas.field(i, QStringLiteral("codigo")).asString() +
                    QStringLiteral(" - ") + d.linhas.field(i, QStringLiteral("produto")).asString());
    r.print(6, 1, QString(80, u'='));
    r.print(7, 1, QStringLiteral("[ DESTINO                         ][  QTD ][   DATA  ] [ USUARIO              ]"),
            report::Bold);
    r.setLine(8);
}

} // namespace

report::TextReport imprimirProtocolo(const ImpressaoProtocolo& d)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Impressão de Perda / Doações"));
    r.setHeader([&d](report::TextReport& x) { cabecalhoProtocolo(x, d); });
    r.open();
    for (int i = 0; i < d.itens.recordCount(); ++i) {
        report::breakIfFull(r);
        const int l = r.line();
        r.print(l, 2, d.itens.field(i, QStringLiteral("codigo")).asString());
        // Cutting the name to 30 characters makes it end at column 37 at the latest, clear of the
        // quantity at column 42.
        r.print(l, 8, d.itens.field(i, QStringLiteral("produto")).asString().left(30));
        r.print(l, 42, quantidadePerda(d.itens, i));
        r.nextLine();
    }
    // The cursor already stands below the last item, so two more steps leave two blank lines
    // before the signatures. The page check comes after that and uses its own limit, because the
    // signature rule and its captions take two lines that must share a page.
    r.nextLine(2);
    report::breakIfFull(r, 58);
    r.print(r.line(), 1, QStringLiteral("_________________________          ____________________________"));
    r.print(r.line() + 1, 1, QStringLiteral("   Operador                            Resp. Estoque "));
    r.close();
    return r;
}

report::TextReport imprimirRelatorioPerdas(const ImpressaoRelPerdas& d)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de Produtos Perdidos/Doados"));
    int atual = 0;
    report::ListFrame rodape;
    rodape.rodapeTitulo = d.rodapeTitulo;
    rodape.rodapeVersao = d.rodapeVersao;
    r.setHeader([&d, &atual](report::TextReport& x) { cabecalhoRelPerdas(x, d, atual); });
    r.setFooter([rodape](report::TextReport& x) { report::printListFooter(x, rodape); });
    r.open();
    const DataSet& l = d.linhas;
    for (atual = 0; atual < l.recordCount(); ++atual) {
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), report::Bold | report::Italic);
            r.newPage();
        }
        const int n = r.line();
        auto f = [&](const char* c) { return l.field(atual, QLatin1String(c)); };
        const QString data = f("data").asDate().toString(QStringLiteral("dd-MM-yyyy"));
        // For a single product the code and name stand in the header, which frees room in the row
        // for the operator.
        if (d.todos) {
            r.printRight(n, 6, f("codigo").asString(), report::Condensed);
            r.print(n, 7, f("produto").asString(), report::Condensed);
            r.printRight(n, 40, quantidadePerda(l, atual));
            r.print(n, 42, f("destino").asString(), report::Condensed);
            r.print(n, 70, data, report::Condensed);
        } else {
            r.print(n, 2, f("destino").asString(), report::Condensed);
            r.printRight(n, 43, quantidadePerda(l, atual));
            r.print(n, 45, data);
            r.print(n, 58, f("operador").asString());
        }
        r.nextLine();
    }
    // The closing lines are counted from this line without moving the cursor: if it is 30, the row
    // count goes on 31 and the three totals on 32 to 34.
    const int fim = r.line();
    // The 16 characters of text are filled up with 64 dashes to the full 80 columns.
    r.print(fim, 1, QStringLiteral("fim do relatório").leftJustified(80, u'-'));
    r.print(fim + 1, 2,
            QString::number(l.recordCount()) +
                (d.todos ? QStringLiteral(" produtos perdidos/doados.") : QStringLiteral(" qtd. produto(s).")));
    const std::pair<const char*, Currency> totais[] = {
        {"Custo       R$: ", d.custos}, {"Custo médio R$: ", d.customedio}, {"Perdas      R$: ", d.perdas}};
    int t = fim + 2;
    for (const auto& [rotulo, valor] : totais) {
        // The labels are narrow strings with an accented letter, so they are decoded as UTF-8;
        // reading them as Latin-1 would turn the accent into two characters.
        r.print(t, 1, QString::fromUtf8(rotulo));
        r.printValue(t, 22, QStringLiteral("R$##,###0.00"), valor, report::Bold | report::Expanded);
        ++t;
    }
    r.close();
    return r;
}

} // namespace estoque
