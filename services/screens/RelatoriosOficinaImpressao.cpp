/*
 * Lays out the workshop's three text reports from rows that were already selected: the filter is
 * only printed in the headings and is not applied to the data here. Each function creates its
 * report through novo with a heading callback, opens it, prints one line per row and closes it
 * before returning it. The callbacks end by setting the line where the body starts, and the body
 * checks its last permitted line before printing each row and the closing block.
 */
#include "services/screens/RelatoriosOficinaImpressao.h"


using report::TextReport;
using oficina::FiltroRelatorio;

namespace {

// An invalid date prints as blank, so a period with an open end leaves a gap in the heading.
QString data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A null field is tested before it is read as a date; an order not yet closed thus shows an empty
// column.
QString dataCampo(const Field& f)
{
    return f.isNull() ? QString() : data(f.asDate());
}

// Line 4 of the list and the analytic report: situation, seller and operator.
QString linhaExibindo(const FiltroRelatorio& f)
{
    QString s;
    switch (f.situacao) {
    case FiltroRelatorio::Situacao::Todas: s = QStringLiteral("EXIBINDO : TODOS "); break;
    case FiltroRelatorio::Situacao::Finalizadas: s = QStringLiteral("EXIBINDO : FINALIZADAS "); break;
    case FiltroRelatorio::Situacao::Abertas: s = QStringLiteral("EXIBINDO : ABERTAS "); break;
    }
    s += f.vendedor ? QStringLiteral(" VENDEDOR: ") + *f.vendedor + QStringLiteral(" ") : QStringLiteral(" VENDEDOR: TODOS ");
    s += f.responsavel ? QStringLiteral(" RESPONSAVEL: ") + *f.responsavel : QStringLiteral(" TODOS RESPONSAVEIS ");
    return s;
}

void novaPaginaSePassou(TextReport& r, int limite)
{
    if (r.line() > limite)
        r.newPage();
}

// Copies the caller's frame before putting the report's own title in it, so the same texts can
// serve several reports. The 17 is the pitch in characters per inch.
TextReport novo(int colunas, int linhas, const QString& nome, const TextosRelatorioOficina& t,
                std::function<void(TextReport&)> cabecalho)
{
    report::Moldura m = t.moldura;
    m.titulo = nome;
    return report::novoRelatorioOficina(m, colunas, linhas, 17, std::move(cabecalho));
}

} // namespace

TextReport relatorioListaOficina(const DataSet& linhas, const TextosRelatorioOficina& t)
{
    const FiltroRelatorio& f = t.filtro;
    const QString nome = f.orcamentos ? QStringLiteral("RELATORIO DE ORCAMENTOS") : QStringLiteral("RELATORIO DE SERVICOS");
    // The callback captures t and nome by copy, so it does not depend on the caller's texts
    // staying alive while the report holds it.
    TextReport r = novo(117, 66, nome, t, [t, nome](TextReport& x) {
        const FiltroRelatorio& f = t.filtro;
        x.print(2, 1, nome);
        x.print(3, 1, t.titulo.toUpper());
        x.print(4, 1, linhaExibindo(f));
        QString periodo = QStringLiteral("PERIODO  DE ") + data(f.inicio) + QStringLiteral("   A ") + data(f.fim) +
                          QStringLiteral(" ");
        // For orders filtered by who delivered them, that name takes the place of the date kind in
        // the heading; otherwise the kind of date is named.
        if (f.entrega && !f.orcamentos) {
            periodo += QStringLiteral(" ENTREGADO POR: ") + *f.entrega;
        } else {
            switch (f.periodo) {
            case FiltroRelatorio::Periodo::Abertura: periodo += QStringLiteral(" POR DATA DE ABERTURA "); break;
            case FiltroRelatorio::Periodo::Entrega: periodo += QStringLiteral(" POR DATA DE ENTREGA "); break;
            case FiltroRelatorio::Periodo::Finalizacao:
                periodo += QStringLiteral(" POR DATA DE FECHAMENTO/VENCIMENTO ");
                break;
            }
            periodo += QStringLiteral(" TODAS AS ENTREGAS ");
        }
        x.print(5, 1, periodo);
        x.print(6, 1, QString(110, u'-'));
        x.print(7, 1, QStringLiteral("Numero"));
        x.print(7, 12, QStringLiteral("Abertura"));
        x.print(7, 23, QStringLiteral("Fechamento"));
        x.print(7, 35, QStringLiteral("Responsavel"));
        x.print(7, 46, QStringLiteral("Vendedor"));
        x.print(7, 62, QStringLiteral("Cliente"));
        x.print(7, 105, QStringLiteral("Total"));
        x.print(8, 1, QString(110, u'-'));
        x.setLine(9);
    });
    r.open();
    // The third column shares one heading, but holds the due date of a quotation or the closing
    // date of an order.
    const QString terceira = f.orcamentos ? QStringLiteral("vencimento") : QStringLiteral("datafechamento");
    Currency soma;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        novaPaginaSePassou(r, 60);
        const int l = r.line();
        r.print(l, 1, linhas.field(i, QStringLiteral("numero")).asString());
        r.print(l, 12, dataCampo(linhas.field(i, QStringLiteral("dataabertura"))));
        r.print(l, 23, dataCampo(linhas.field(i, terceira)));
        r.print(l, 35, linhas.field(i, QStringLiteral("responsavelnome")).asString());
        r.print(l, 46, linhas.field(i, QStringLiteral("xvendedor")).asString());
        // Cut to 40 characters, the name ends at column 101 at the latest and stays clear of the
        // total at column 105.
        r.print(l, 62, linhas.field(i, QStringLiteral("nomecliente")).asString().left(40));
        const Currency total = linhas.field(i, QStringLiteral("totalreal")).asCurrency();
        r.printValue(l, 105, QStringLiteral("###,##0.00"), total);
        // The grand total is summed from the rows as they are printed, so it agrees with the list
        // above it.
        soma += total;
        r.nextLine();
    }
    r.nextLine();
    novaPaginaSePassou(r, 60);
    r.print(r.line(), 1, QString(110, u'-'));
    r.nextLine();
    novaPaginaSePassou(r, 60);
    r.printValue(r.line(), 100, QStringLiteral("###,##0.00"), soma);
    r.close();
    return r;
}

TextReport relatorioProducaoAnalitica(const DataSet& linhas, const TextosRelatorioOficina& t)
{
    TextReport r = novo(78, 60, QStringLiteral("RELATORIO DE PRODUÇÃO"), t, [t](TextReport& x) {
        const FiltroRelatorio& f = t.filtro;
        x.print(2, 1, QStringLiteral("RELATORIO DE PRODUÇÃO"));
        x.print(3, 1, t.titulo.toUpper());
        x.print(4, 1, linhaExibindo(f));
        QString periodo = QStringLiteral("PERIODO  DE ") + data(f.inicio) + QStringLiteral("   A ") + data(f.fim) +
                          QStringLiteral(" ");
        // Here the filter's entrega is printed as the employee whose production is listed.
        if (f.entrega)
            periodo += QStringLiteral(" FUNCIONARIO: ") + *f.entrega;
        else
            periodo += (f.periodo == FiltroRelatorio::Periodo::Abertura ? QStringLiteral(" POR DATA DE ABERTURA ")
                                                                         : QStringLiteral(" POR DATA DE FECHAMENTO/VENCIMENTO ")) +
                       QStringLiteral(" TODAS AS ENTREGAS ");
        x.print(5, 1, periodo);
        x.print(6, 1, QString(75, u'-'));
        x.print(7, 1, QStringLiteral("Servico"));
        x.print(7, 55, QStringLiteral("Quantidade"));
        x.print(7, 70, QStringLiteral("Total"));
        x.print(8, 1, QString(75, u'-'));
        x.setLine(9);
    });
    r.open();
    for (int i = 0; i < linhas.recordCount(); ++i) {
        novaPaginaSePassou(r, 58);
        const int l = r.line();
        r.print(l, 1, linhas.field(i, QStringLiteral("servico")).asString());
        // The quantity is printed without padding zeros: 2 gives "2" and 1.5 gives "1.5".
        r.print(l, 60, QString::number(linhas.field(i, QStringLiteral("quantidade")).asFloat()));
        r.printValue(l, 65, QStringLiteral("###,###.00"), linhas.field(i, QStringLiteral("total")).asCurrency());
        r.nextLine();
    }
    r.nextLine();
    novaPaginaSePassou(r, 58);
    r.print(r.line(), 1, QString(75, u'-'));
    r.close();
    return r;
}

TextReport relatorioProducaoSintetica(const DataSet& linhas, const TextosRelatorioOficina& t)
{
    TextReport r = novo(78, 60, QStringLiteral("RELATORIO DE PRODUCAO GERAL"), t, [t](TextReport& x) {
        x.print(2, 1, QStringLiteral("RELATORIO DE PRODUCAO GERAL"));
        x.print(3, 1, QStringLiteral("LISTANDO SOMENTE ORDENS DE SERVICO FINALIZADAS"));
        x.print(4, 1, QStringLiteral("PERIODO DE :") + data(t.filtro.inicio) + QStringLiteral(" A ") + data(t.filtro.fim));
        x.print(5, 1, QString(75, u'-'));
        x.print(6, 1, QStringLiteral("Funcionario"));
        x.print(6, 30, QStringLiteral("Total"));
        x.print(6, 45, QStringLiteral("Descontos"));
        x.print(6, 60, QStringLiteral("Liquido"));
        x.print(7, 1, QString(75, u'-'));
        x.setLine(8);
    });
    r.open();
    const QString m = QStringLiteral("###,###.00");
    for (int i = 0; i < linhas.recordCount(); ++i) {
        novaPaginaSePassou(r, 58);
        const int l = r.line();
        r.print(l, 1, linhas.field(i, QStringLiteral("funcionario")).asString());
        r.printValue(l, 30, m, linhas.field(i, QStringLiteral("total")).asCurrency());
        r.printValue(l, 45, m, linhas.field(i, QStringLiteral("descontos")).asCurrency());
        // The net value comes ready from the data set; it is not worked out from the two columns
        // before it.
        r.printValue(l, 60, m, linhas.field(i, QStringLiteral("liquido")).asCurrency());
        r.nextLine();
    }
    r.nextLine();
    novaPaginaSePassou(r, 58);
    r.print(r.line(), 1, QString(75, u'-'));
    r.close();
    return r;
}
