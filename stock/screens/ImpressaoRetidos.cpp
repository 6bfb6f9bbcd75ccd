/*
 * Prints the products held at assistance over a period, as one block of labelled lines per record
 * rather than a row of columns. The individual form names the product once in the header and
 * leaves it out of the blocks; the general form repeats it in each. The first line, the height of
 * a block and the break limit depend on one another, so that pages end between records.
 */
#include "stock/screens/ImpressaoRetidos.h"

namespace retencao {

namespace {

QString reguaRetidos(QChar c)
{
    return QString(80, c);
}

// An invalid date formats to an empty string, which leaves the label without a value.
QString dataRetidos(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QLatin1String(campo)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

report::TextReport relatorioRetidos(const DataSet& d, const CabecalhoRetidos& cab, bool individual)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de Produtos Retidos (assistência)"));
    const int primeira = individual ? 7 : 6;
    // The data set and header data are held by reference and must stay alive while the report can
    // still start a page.
    r.setHeader([&cab, &d, individual, primeira](report::TextReport& t) {
        t.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        t.print(2, 1,
                individual ? QStringLiteral("RELATÓRIO DE PRODUTOS RETIDOS - INDIVIDUAL")
                           : QStringLiteral("RELATÓRIO DE PRODUTOS RETIDOS - TODOS"),
                report::Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + cab.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        t.print(3, 1,
                QStringLiteral("Período :") + cab.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" até ") + cab.fim.toString(QStringLiteral("dd/MM/yyyy")));
        t.printRight(3, 80, QStringLiteral("Hora:   ") + cab.agora.time().toString(QStringLiteral("hh:mm:ss")));
        t.print(4, 1,
                QStringLiteral("Op.:") + cab.operador + QStringLiteral(" Filial: ") + cab.filial +
                    QStringLiteral(" Tipo: ") + cab.tipo);
        if (individual) {
            // The product is taken from the first row for all pages, so the individual form
            // expects rows of a single product.
            t.print(5, 1,
                    QStringLiteral("Produto:") + d.field(0, QStringLiteral("codigo")).asString() +
                        QStringLiteral(" - ") + d.field(0, QStringLiteral("produto")).asString());
        }
        t.print(primeira - 1, 1, reguaRetidos(u'='));
        t.setLine(primeira);
    });
    r.setFooter([](report::TextReport& t) {
        t.print(63, 1, reguaRetidos(u'='));
        t.printRight(64, 80, QStringLiteral("Página: ") + QString::number(t.page()).rightJustified(3, u'0'));
    });
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), report::Bold | report::Italic);
            r.newPage();
        }
        const auto v = [&](const char* c) { return d.field(i, QLatin1String(c)).asString(); };
        const auto q = [&](const char* c) { return d.field(i, QLatin1String(c)).asCurrency().toString(2); };
        // Prints at the cursor and then advances, so the order of the calls below is the order on
        // paper.
        const auto linha = [&](const QString& texto, unsigned estilo = report::Normal) {
            r.print(r.line(), 2, texto, estilo);
            r.nextLine();
        };
        if (!individual)
            linha(QStringLiteral("PRODUTO: ") + v("codigo") + QStringLiteral(" - ") + v("produto"));
        linha(QStringLiteral("DESTINO: ") + v("assistencia"));
        linha(QStringLiteral("QUANTIDADE: ") + q("quantidade") + QStringLiteral("    PREVISÃO: ") +
              dataRetidos(d, i, "previsao"));
        if (!individual)
            linha(QStringLiteral("RETORNO: ") + q("qtdretorno"));
        linha(QStringLiteral("CONTACTO: ") + v("contacto"));
        linha(QStringLiteral("CLIENTE: ") + v("codigocli") + QStringLiteral("-") + v("nome"));
        linha(QStringLiteral("ENDEREÇO: ") + v("endereco") +
              (individual ? QStringLiteral("  N.º ") : QStringLiteral("  N.º : ")) + v("numero"));
        linha(QStringLiteral("BAIRRO: ") + v("bairro") +
              (individual ? QStringLiteral("  CIDADE: ") : QStringLiteral("  CIDADE  : ")) + v("cidade") +
              QStringLiteral("  UF :") + v("estado"));
        linha(QStringLiteral("TELEFONE: ") + v("telefone"));
        // Collapsing line breaks and repeated spaces keeps the note to one printed line, which the
        // fixed block height relies on.
        linha(QStringLiteral("OBS: ") + v("obs").simplified(), report::Condensed);
        r.print(r.line(), 1, reguaRetidos(u'-'));
        r.nextLine();
    }
    const QString n = QString::number(d.recordCount());
    r.print(r.line(), 1, QStringLiteral("fim do relatório com ") + n + QStringLiteral(" itens na assistência"));
    if (individual) {
        r.nextLine();
        r.print(r.line(), 2, n + QStringLiteral(" produtos retidos."));
    }
    r.close();
    return r;
}

} // namespace retencao
