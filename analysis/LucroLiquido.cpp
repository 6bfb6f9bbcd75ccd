/*
 * Builds a year's monthly profit from two grouped queries, one over the archived sale items and
 * one over the expense postings. The sales query runs first and creates the months; the expense
 * query then only fills in the fixed and variable amounts of months already there. Both share the
 * same dates and branch condition. The remaining functions turn a month or a value into the text
 * and percentage shown for it.
 */
#include "analysis/LucroLiquido.h"

#include "platform/db/Connection.h"

#include <QDate>

namespace gerencial {

QString rotuloMes(int mes, int ano, int anoAtual)
{
    // Built here, not by the server, so the names never follow the server's locale.
    static const char* const nomes[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    // Months count from 1 and the array from 0, so month 3 reads nomes[2]. The blank stays at the
    // end when the year is left off.
    QString r = QString::fromUtf8(nomes[(mes - 1) % 12]) + u' ';
    if (ano != anoAtual)
        r += QString::number(ano);
    return r;
}

Currency percentualSobre(Currency v, Currency base)
{
    // The shift hardly shows on ordinary values: 50 over 200 gives 50.001 x 100 / 200.001, printed
    // as 25.00. On a zero base it dominates: zero over zero gives 100.
    const Currency milesimo = Currency::fromString(u"0.001");
    return ((v + milesimo) * Currency::fromString(u"100")) / (base + milesimo);
}

QString comPercentual(Currency v, Currency base)
{
    return v.format(u"###,###,##0.00") + QStringLiteral(" (%") + percentualSobre(v, base).format(u"##0.00") +
           u')';
}

std::vector<MesLucro> lucroLiquidoMensal(Connection& c, int ano, const QString& filial)
{
    // The year as a range of dates, so an index on the date serves.
    Params p{{QStringLiteral("ini"), QDate(ano, 1, 1)}, {QStringLiteral("fim"), QDate(ano, 12, 31)}};
    // The condition and its value are added together and reused by both queries, so sales and
    // expenses cover the same branch; with no branch neither is present.
    QString daFilial;
    if (!filial.isEmpty()) {
        daFilial = QStringLiteral(" and codigofilial = :filial");
        p.push_back({QStringLiteral("filial"), filial});
    }
    // The current year comes from the database server, so the labels do not depend on the clock of
    // the user's machine.
    const int anoAtual = c.scalar(QStringLiteral("select year(current_date)")).toInt();
    const DataSet v = c.select(QStringLiteral("select month(data) as mes, sum(total - ratdesc + rateioencargos) as "
                                              "vendas, sum(abs(quantidade * embalagem) * custo) as custos from "
                                              "vendaarquivo where data between :ini and :fim and cancelado = 'N'") +
                                   daFilial + QStringLiteral(" group by month(data) order by month(data)"),
                               p);
    std::vector<MesLucro> meses;
    for (int i = 0; i < v.recordCount(); ++i) {
        MesLucro m;
        m.mes = int(v.field(i, QStringLiteral("mes")).asInteger());
        m.rotulo = rotuloMes(m.mes, ano, anoAtual);
        m.vendas = v.field(i, QStringLiteral("vendas")).asCurrency();
        m.custos = v.field(i, QStringLiteral("custos")).asCurrency();
        meses.push_back(m);
    }
    // Joined by the month's number; a month with expenses and no sales is left out.
    const DataSet d = c.select(QStringLiteral("select month(data) as mes, tipodespesa, sum(valor) as total from "
                                              "movdespesas where despesa = 'S' and data between :ini and :fim and "
                                              "tipodespesa in ('F', 'V')") +
                                   daFilial + QStringLiteral(" group by month(data), tipodespesa"),
                               p);
    for (int i = 0; i < d.recordCount(); ++i) {
        const int mes = int(d.field(i, QStringLiteral("mes")).asInteger());
        for (MesLucro& m : meses)
            if (m.mes == mes) {
                // The query lets through only 'F' and 'V', so the else branch is 'V'. Grouping by
                // month and type gives one row per pair, which is why the total is assigned and
                // not added; a type without postings keeps its initial value.
                if (d.field(i, QStringLiteral("tipodespesa")).asString() == QStringLiteral("F"))
                    m.fixa = d.field(i, QStringLiteral("total")).asCurrency();
                else
                    m.variavel = d.field(i, QStringLiteral("total")).asCurrency();
            }
    }
    return meses;
}

} // namespace gerencial
