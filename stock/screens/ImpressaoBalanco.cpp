/*
 * Lays out the stock count reports in fixed columns and shows them in the preview. The relatorio
 * functions work only on rows and header data handed to them; the imprimir functions read what is
 * lacking, give up if that read fails, then build and show the report. Header and footer are
 * callbacks registered before open(), and the body moves down line by line, testing for a full
 * page before each row. The count report and the T_FrmRelBalanco report share one body, while the
 * period report has its own rows with an extra leading column.
 */
#include "stock/screens/ImpressaoBalanco.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"

namespace estoque {

namespace {

const QString mascaraBalanco = QStringLiteral("##0.00");
// Also used by the period report, which puts the 8 characters of "[N.Bal] " in front; a change
// here shows in all three reports.
const QString tituloColunasBalanco = QStringLiteral("[Cód.  ]  [Descrição                               ] [ QTD.ANT]  "
                                                    "[DIF.][ACERTO]    [Dep]  [Prat]");
constexpr unsigned condensadoBalanco = report::Pitch12;
constexpr int ultimaLinhaBalanco = 59;

QString reguaBalanco(int n)
{
    return QString(n, QLatin1Char('='));
}

QString dataHoraBalanco(const QDateTime& t)
{
    return t.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

void cabecalhoBalanco(report::TextReport& r, const CabecalhoBalanco& cab, int colunas, const QString& rotuloData)
{
    r.print(1, 1, cab.fantasia, report::Bold | report::Expanded);
    r.print(2, 1, QStringLiteral("CONTAGEM DO ESTOQUE (BALANÇO) "), report::Bold);
    r.printRight(2, colunas, rotuloData + dataHoraBalanco(cab.agora));
    r.print(4, 1, QStringLiteral("Filial : ") + cab.filial);
    r.printRight(4, colunas, QStringLiteral("Oper...:") + cab.operador);
}

void rodapeBalanco(report::TextReport& r, int colunas)
{
    r.print(63, 1, reguaBalanco(colunas));
    // Padding to three digits gives "007" for page 7; a longer number is printed whole.
    r.printRight(64, colunas, QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, u'0'));
}

// A row due past the last line: "continua..." on the next line and a new page.
void quebrarBalanco(report::TextReport& r)
{
    if (r.line() > ultimaLinhaBalanco) {
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("continua..."), condensadoBalanco);
        r.newPage();
    }
}

void linhaItemBalanco(report::TextReport& r, const DataSet& d, int i)
{
    // Writes on the current line without advancing, so the caller breaks the page before and calls
    // nextLine after.
    const int l = r.line();
    r.print(l, 2, d.field(i, QStringLiteral("codigo")).asString(), condensadoBalanco);
    // The cut bounds a long description ahead of the figures that start at column 48. The period
    // report starts it further right and cuts it at 40.
    r.print(l, 10, d.field(i, QStringLiteral("descricao")).asString().left(45), condensadoBalanco);
    r.printValue(l, 48, mascaraBalanco, d.field(i, QStringLiteral("quantidadeatual")).asCurrency(), condensadoBalanco);
    r.printValue(l, 55, mascaraBalanco, d.field(i, QStringLiteral("diferenca")).asCurrency(), condensadoBalanco);
    r.printValue(l, 62, mascaraBalanco, d.field(i, QStringLiteral("quantidade")).asCurrency(), condensadoBalanco);
    r.printValue(l, 69, mascaraBalanco, d.field(i, QStringLiteral("qtddeposito")).asCurrency(), condensadoBalanco);
    r.printValue(l, 76, mascaraBalanco, d.field(i, QStringLiteral("qtdprateleiras")).asCurrency(), condensadoBalanco);
}

void linhaSomaBalanco(report::TextReport& r, const QString& texto)
{
    // Each sum tests the page for itself, so the closing block can split across two pages.
    quebrarBalanco(r);
    r.print(r.line(), 2, texto, condensadoBalanco);
    r.nextLine();
}

// The body of the count printout and of T_FrmRelBalanco: the column title, the rows, the sums, then
// (the count printout) its value differences, and the accuracy.
void corpoBalanco(report::TextReport& r, const DataSet& d, const std::optional<DiferencaValores>& dif)
{
    r.nextLine();
    r.print(r.line(), 1, reguaBalanco(80));
    r.nextLine();
    // The column title belongs to the body and not to the header callback, so it is printed once,
    // ahead of the first row.
    r.print(r.line(), 1, tituloColunasBalanco, condensadoBalanco);
    r.nextLine();
    r.print(r.line(), 1, reguaBalanco(80));
    r.nextLine();
    for (int i = 0; i < d.recordCount(); ++i) {
        quebrarBalanco(r);
        linhaItemBalanco(r, d, i);
        r.nextLine();
    }
    // Summed from the very rows just printed, with no new query, so the totals agree with the list
    // above them. The block is printed even when there are no rows.
    const TotaisBalanco t = somarBalanco(d);
    linhaSomaBalanco(r, QStringLiteral("Produtos do balanço : ") + QString::number(t.linhas));
    linhaSomaBalanco(r, QStringLiteral("Qtd. de  Ítens do balanço : ") + textoSoma(t.a));
    linhaSomaBalanco(r, QStringLiteral("Ítens do balanço com diferença  : ") + textoSoma(t.b));
    // relatorioRelBalanco passes no differences, as its rows may come from several counts; the two
    // lines are then left out and the accuracy line follows directly.
    if (dif) {
        const QString m = QStringLiteral("###,###,###.00");
        linhaSomaBalanco(r, QStringLiteral("Diferença Total por preço de venda : ") + dif->venda.format(m).trimmed());
        linhaSomaBalanco(r, QStringLiteral("Diferença Total por custo : ") + dif->custo.format(m).trimmed());
    }
    linhaSomaBalanco(r, linhaAcuracidade(t));
}

} // namespace

report::TextReport relatorioBalanco(const DataSet& linhas, const CabecalhoBalanco& cab, const QString& numero,
                                    const std::optional<DiferencaValores>& dif)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Contagem do Estoque - Balanço"));
    // cab and numero are captured by copy because the callback stays in the report, which is
    // returned and may outlive the arguments. The same holds for the other reports' callbacks.
    r.setHeader([cab, numero](report::TextReport& x) {
        cabecalhoBalanco(x, cab, 80, QStringLiteral("Data   : "));
        x.print(3, 1, QStringLiteral("Número :") + numero);
        x.setLine(6);
    });
    r.setFooter([](report::TextReport& x) { rodapeBalanco(x, 80); });
    r.open();
    corpoBalanco(r, linhas, dif);
    r.close();
    return r;
}

report::TextReport relatorioBalancoPeriodo(const DataSet& d, const CabecalhoBalanco& cab, const QDate& inicial,
                                           const QDate& final)
{
    // The extra count column needs a wider page than the other reports. Header and footer keep to
    // 80 columns, and the rules are 88 long: the usual 80 plus the 8 characters of "[N.Bal] ".
    report::TextReport r(96);
    r.setTitle(QStringLiteral("Balanço por período"));
    r.setHeader([cab, inicial, final](report::TextReport& x) {
        cabecalhoBalanco(x, cab, 80, QStringLiteral("Impressão data   : "));
        x.print(3, 1,
                QStringLiteral("Relação de balanço por periodo de :") + inicial.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" a: ") + final.toString(QStringLiteral("dd/MM/yyyy")));
        x.setLine(6);
    });
    r.setFooter([](report::TextReport& x) { rodapeBalanco(x, 80); });
    r.open();
    r.nextLine();
    r.print(r.line(), 1, reguaBalanco(88));
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("[N.Bal] ") + tituloColunasBalanco, condensadoBalanco);
    r.nextLine();
    r.print(r.line(), 1, reguaBalanco(88));
    r.nextLine();
    for (int i = 0; i < d.recordCount(); ++i) {
        quebrarBalanco(r);
        // Read after quebrarBalanco, since a page break changes the current line.
        const int l = r.line();
        // inc takes column 2 and the other fields sit 6 columns to the right of those in
        // linhaItemBalanco: 2 becomes 8, 48 becomes 54, 76 becomes 82. A column moved there has to
        // be moved here as well.
        r.print(l, 2, d.field(i, QStringLiteral("inc")).asString(), condensadoBalanco);
        r.print(l, 8, d.field(i, QStringLiteral("codigo")).asString(), condensadoBalanco);
        r.print(l, 16, d.field(i, QStringLiteral("descricao")).asString().left(40), condensadoBalanco);
        r.printValue(l, 54, mascaraBalanco, d.field(i, QStringLiteral("quantidadeatual")).asCurrency(),
                     condensadoBalanco);
        r.printValue(l, 61, mascaraBalanco, d.field(i, QStringLiteral("diferenca")).asCurrency(), condensadoBalanco);
        r.printValue(l, 68, mascaraBalanco, d.field(i, QStringLiteral("quantidade")).asCurrency(), condensadoBalanco);
        r.printValue(l, 75, mascaraBalanco, d.field(i, QStringLiteral("qtddeposito")).asCurrency(), condensadoBalanco);
        r.printValue(l, 82, mascaraBalanco, d.field(i, QStringLiteral("qtdprateleiras")).asCurrency(),
                     condensadoBalanco);
        r.nextLine();
    }
    r.nextLine();
    quebrarBalanco(r);
    r.print(r.line(), 2,
            QStringLiteral("======================== fim do relatório ========================") +
                QString::number(d.recordCount()));
    r.close();
    return r;
}

report::TextReport relatorioRelBalanco(const DataSet& linhas, const CabecalhoBalanco& cab, const QString& numeros,
                                       const QDate& inicial, const QDate& final)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de Balanço"));
    r.setHeader([cab, numeros, inicial, final](report::TextReport& x) {
        cabecalhoBalanco(x, cab, 80, QStringLiteral("Data   : "));
        // Typed numbers win over the period, which is then not shown at all; a field of blanks
        // counts as none typed.
        if (!numeros.trimmed().isEmpty())
            x.print(3, 1, QStringLiteral("NÚMERO BALANÇOS: ") + numeros, report::Bold);
        else
            x.printRight(3, 80,
                         QStringLiteral("Período: ") + dataHoraBalanco(inicial.startOfDay()) +
                             QStringLiteral(" até: ") + dataHoraBalanco(final.startOfDay()));
        x.setLine(4);
    });
    r.open();
    corpoBalanco(r, linhas, std::nullopt);
    r.close();
    return r;
}

CabecalhoBalanco cabecalhoAtual()
{
    CabecalhoBalanco c;
    // The result is ignored on purpose of the flow here: if the name cannot be read, the error is
    // shown and the report goes on with an empty fantasia.
    ui::comErroMostrado([&] { c.fantasia = fantasiaDaFilial(_dm().ConnecDm, glb_filial); });
    c.filial = glb_filial;
    c.operador = glb_operador;
    // Taken once and kept in the struct, so all pages of a report carry the same time even when
    // printing crosses a minute.
    c.agora = relogio::agora();
    return c;
}

void mostrarRelatorio(QWidget* dono, const report::TextReport& r)
{
    // Expects a finished report: the three builders call close() before returning it.
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), dono);
}

void imprimirBalanco(QWidget* dono, const DataSet& linhas, const QString& numero, const QString& filialBalanco)
{
    std::optional<DiferencaValores> dif;
    // A failed read cancels the printout instead of printing it without the differences. Text that
    // is not a number converts to 0, so the differences are then asked for count 0, while the
    // report shows the text as typed. An empty filialBalanco means the logged-in branch.
    if (!ui::comErroMostrado([&] {
            dif = diferencaValores(_dm().ConnecDm, numero.trimmed().toLongLong(),
                                   filialBalanco.isEmpty() ? glb_filial : filialBalanco);
        }))
        return;
    mostrarRelatorio(dono, relatorioBalanco(linhas, cabecalhoAtual(), numero, dif));
}

void imprimirBalancoPeriodo(QWidget* dono, const QDate& inicial, const QDate& final)
{
    DataSet d;
    // Covers the logged-in branch only. A failed read shows its error and opens no preview,
    // whereas a period without rows still gives a report.
    if (!ui::comErroMostrado([&] { d = itensPorPeriodo(_dm().ConnecDm, glb_filial, inicial, final); }))
        return;
    mostrarRelatorio(dono, relatorioBalancoPeriodo(d, cabecalhoAtual(), inicial, final));
}

} // namespace estoque
