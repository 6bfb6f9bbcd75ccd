#include "credit/screens/ImpressaoExtratoDiario.h"

#include "platform/report/TextReport.h"

namespace credito {

namespace {

const QString kMascaraExtrato = QStringLiteral("###,##0.00");
QString dmaExtrato(QDate d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void totalDoDia(report::TextReport& r, QDate dia, Currency total)
{
    r.print(r.line(), 40, QStringLiteral("total do dia ") + dmaExtrato(dia));
    r.printValue(r.line(), 70, kMascaraExtrato, total, report::Bold | report::Condensed);
}

} // namespace

void imprimirExtratoDiario(report::TextReport& r, const DataSet& linhas, const CabecalhoExtratoDiario& cab)
{
    r.setTitle(QStringLiteral("Extrato diário de contas à receber"));
    r.setHeader([cab](report::TextReport& t) {
        t.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("EXTRATO DE CONTAS A RECEBER DIÁRIO  "), report::Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + dmaExtrato(cab.hoje));
        t.print(3, 1, QStringLiteral("Usuário: ") + cab.operador + QStringLiteral(" Filial:") + cab.filial);
        t.printRight(3, 80, QStringLiteral("Hora:   ") + cab.hora.toString(QStringLiteral("hh:mm:ss")));
        t.print(4, 1, QStringLiteral("Vencimentos no Período: ") + dmaExtrato(cab.inicio) + QStringLiteral("  até ") + dmaExtrato(cab.fim));
        t.print(6, 1, QString(80, QLatin1Char('=')));
        t.print(7, 1,
                QStringLiteral("[CLIENTE                                                    ][ DOC.  ][ COMPRA ][  TOTAL   ]"),
                report::Bold | report::Pitch12);
        t.setLine(9);
    });
    r.setFooter([cab](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        t.printRight(64, 80, QStringLiteral("Página: ") + QString::number(t.page()).rightJustified(3, QLatin1Char('0')));
        t.print(64, 1, cab.titulo + QStringLiteral(" - ") + cab.versao, report::Condensed);
    });
    r.open();
    const QString venc = QStringLiteral("vencimento");
    QDate dia = linhas.isEmpty() ? QDate() : linhas.field(0, venc).asDate();
    Currency capDia, totalDia, capPeriodo, jurosPeriodo;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        const QDate v = linhas.field(i, venc).asDate();
        if (v != dia) {
            totalDoDia(r, dia, totalDia);
            dia = v;
            r.nextLine(2);
            capDia = totalDia = Currency();
        }
        const Currency total = linhas.field(i, QStringLiteral("total")).asCurrency();
        const int l = r.line();
        r.print(l, 2,
                linhas.field(i, QStringLiteral("codigo")).asString() + QLatin1Char('-') +
                    linhas.field(i, QStringLiteral("nome")).asString(),
                report::Condensed);
        r.printRight(l, 58, linhas.field(i, QStringLiteral("documento")).asString(), report::Condensed);
        r.printRight(l, 65, dmaExtrato(linhas.field(i, QStringLiteral("datacompra")).asDate()), report::Condensed);
        r.printValue(l, 70, kMascaraExtrato, total, report::Condensed);
        const Currency capital = linhas.field(i, QStringLiteral("capital")).asCurrency();
        capDia += capital;
        totalDia += total;
        capPeriodo += capital;
        jurosPeriodo += linhas.field(i, QStringLiteral("juros")).asCurrency();
        r.nextLine();
        if (r.line() > 60)
            r.newPage();
    }
    if (capDia > Currency()) {
        totalDoDia(r, dia, totalDia);
        r.nextLine();
    }
    r.print(r.line(), 1, QString(80, QLatin1Char('-')));
    r.nextLine();
    r.print(r.line(), 2, QStringLiteral("Totais do período ==> "), report::Bold);
    r.printValue(r.line(), 70, kMascaraExtrato, capPeriodo + jurosPeriodo, report::Bold | report::Condensed);
    r.close();
}

} // namespace credito
