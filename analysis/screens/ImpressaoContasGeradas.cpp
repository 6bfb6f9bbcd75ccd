/*
 * Lays out two printouts on the common report frame: the generated instalments with their totals
 * and averages, and the amount a branch received. Title, filters and columns go into the frame
 * before novoRelatorio receives it, then the report is opened, filled by line and column, and
 * closed. The first report breaks pages itself as its rows advance; the second is a single page at
 * fixed lines.
 */
#include "analysis/screens/ImpressaoContasGeradas.h"

namespace gerencial {

using namespace report;

namespace {

QString periodo(const QDate& inicio, const QDate& fim)
{
    return QStringLiteral("Período: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
           fim.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Detailed and simple form run through the same loop, so both end in the same totals. The frame is
// taken by value, since its title, filters and columns are overwritten here.
TextReport relatorioContasGeradas(Moldura m, const QDate& inicio, const QDate& fim, const ContasGeradas& g,
                                  bool detalhado, const QString& simbolo)
{
    m.titulo = detalhado ? QStringLiteral("RELATÓRIO DETALHADO DE CONTAS A RECEBER GERADAS")
                         : QStringLiteral("RELATÓRIO SIMPLES DE CONTAS A RECEBER GERADAS");
    m.filtros = {periodo(inicio, fim)};
    m.colunas = QStringLiteral(
        "[DOC/PARC. ][ CLIENTE                                ][ DATA    ][VENCIMENTO][  VALOR      ] ");
    TextReport r = novoRelatorio(m, Variante::Padrao);
    r.open();
    const DataSet& d = g.parcelas;
    Currency total;
    for (int i = 0; i < d.recordCount(); ++i) {
        // The current row is added to the total only further down, so the partial total covers
        // just the rows already printed. In the simple form the rows do not advance the line, so
        // they cause no break.
        if (r.line() > 59) {
            const int l = r.line() + 2;
            r.print(l, 60, QStringLiteral("Continua ..."));
            r.print(l, 2, QStringLiteral("Total parcial  => "));
            r.printValue(l, 30, QStringLiteral("###,###,##0.00"), total);
            r.newPage();
        }
        if (detalhado) {
            const int l = r.line();
            const auto texto = [&](const char* n) { return d.field(i, QLatin1String(n)).asString(); };
            const auto data = [&](const char* n) {
                return d.field(i, QLatin1String(n)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
            };
            // Document 123 with instalment 2 is printed as 123-2.
            r.print(l, 2, texto("documento") + QLatin1Char('-') + texto("Nrparcela"), Condensed);
            r.print(l, 12, texto("nome"), Condensed);
            r.print(l, 46, data("data"), Pitch12);
            r.print(l, 56, data("vencimento"), Pitch12);
            r.printValue(l, 67, QStringLiteral("###,##0.00"), d.field(i, QStringLiteral("valor")).asCurrency());
            r.nextLine();
        }
        total += d.field(i, QStringLiteral("valor")).asCurrency();
    }
    if (r.line() > 59)
        r.newPage();
    // The line is read after the possible page break; read earlier, it would place the block by
    // the old page's position.
    const int l = r.line();
    const int n = d.recordCount();
    r.print(l, 1, QString(80, u'-'));
    r.print(l + 1, 2, QStringLiteral("Total Gerado ==> "));
    r.printValue(l + 1, 30, simbolo + QStringLiteral("###,###,##0.00"), total, Bold);
    r.print(l + 1, 50, QStringLiteral("Parcelas geradas == > ") + QString::number(n));
    r.print(l + 2, 2, QStringLiteral("Média de parcelas ====== ==> "));
    r.print(l + 3, 2, QStringLiteral("Valor Médio das parcelas ==> "));
    // Averages over no instalment are not printed.
    if (n > 0 && g.documentos > 0) {
        // With 30 instalments from 10 documents and a total of 4500.00, the averages are 3.00
        // instalments per document and 150.00 per instalment. The check on both counts also keeps
        // the divisions from a zero divisor.
        r.printValue(l + 2, 30, QStringLiteral("#,##0.00"), Currency::fromUnits(n) / g.documentos);
        r.printValue(l + 3, 30, simbolo + QStringLiteral("#,##0.00"), total / n);
    }
    // The block was printed at lines relative to l without moving the cursor, so it is set past
    // the block before closing.
    r.setLine(l + 4);
    r.close();
    return r;
}

// Prints a heading and one amount. The heading lines are written here one by one, and the caller's
// frame is copied because it is const and the title changes.
TextReport relatorioRecebidas(const Moldura& m, const QString& entradaFilial, const QDate& inicio, const QDate& fim,
                              Currency total, const QString& simbolo)
{
    Moldura mr = m;
    mr.titulo = QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS POR FILIAIS");
    TextReport r = novoRelatorio(mr, Variante::SemEventosComRodape);
    r.open();
    r.print(1, 1, mr.fantasia, Bold | Expanded);
    r.print(2, 1, mr.titulo, Bold);
    r.printRight(2, 80, QStringLiteral("Data: ") + mr.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.print(3, 1, QStringLiteral(" Filial:") + entradaFilial + QStringLiteral("  Usuário: ") + mr.operador);
    r.printRight(3, 80, QStringLiteral("Hora:   ") + mr.agora.time().toString(QStringLiteral("hh:mm:ss")));
    r.print(4, 1, periodo(inicio, fim));
    r.print(5, 1, QString(80, u'='));
    r.print(9, 20, QStringLiteral("Total Recebido ==> "), Bold);
    r.printValue(9, 48, simbolo + QStringLiteral("###,##0.00"), total);
    // Printing at explicit lines leaves the cursor where it was; this puts it below the total
    // before the report is closed.
    r.setLine(10);
    r.close();
    return r;
}

} // namespace gerencial
