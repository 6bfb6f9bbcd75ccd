/*
 * Prints cheque receipts, one per row or one per run of rows with the same company, and a wide
 * summary of issued cheques with its total. Receipts are blocks of fixed height, placed from a
 * starting line that the printing function steps down the sheet itself. The summary instead
 * follows the report's own cursor, which its head callback sets to the first row line. Both
 * functions set geometry, accents and title before opening the report.
 */
#include "payables/screens/ImpressaoReciboCheque.h"

#include "payables/screens/ImpressaoContas.h"

namespace payables_telas {

using namespace report;

namespace {

// In a grouped receipt cheques and documentos hold joined lists, valor holds the sum and historico
// stays empty.
struct Recibo {
    QString cheques, documentos, empresa, historico;
    Currency valor;
};

// One receipt from line l; a grouped one has no history line and its signature a line higher.
void recibo(TextReport& r, int l, const Recibo& rec, const CabecalhoRecibo& c, bool agrupado)
{
    r.print(l, 2, c.fantasia + QStringLiteral("  filial ") + c.filial);
    r.print(l + 1, 2, c.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.print(l + 2, 2, QStringLiteral("RECIBO DE CHEQUE   Numero do cheque: ") + rec.cheques, Bold);
    r.print(l + 3, 2, QString(r.columns() - 1, u'-'));
    r.print(l + 4, 2, QStringLiteral("Recebi da :") + c.fantasia, Bold);
    r.print(l + 5, 2,
            agrupado ? QStringLiteral("a importância paga em cheque da(s) duplicata(s) abaixo descriminada(s)")
                     : QStringLiteral("a importância paga em cheque da duplicata abaixo descriminada"),
            Bold);
    r.print(l + 6, 2, QStringLiteral("Documento: ") + rec.documentos);
    r.print(l + 7, 2, QStringLiteral("Empresa  : ") + rec.empresa);
    r.printValue(l + 8, 2, QStringLiteral("Valor: ") + c.simbolo + QStringLiteral("##,###0.00"), rec.valor, Bold);
    // With no extenso set the brackets print empty; calling it would throw.
    r.print(l + 9, 2, QLatin1Char('(') + (c.extenso ? c.extenso(rec.valor) : QString()) + QLatin1Char(')'));
    const int assinatura = agrupado ? l + 11 : l + 12;
    if (!agrupado)
        r.print(l + 10, 2, QStringLiteral("Histórico: ") + rec.historico.left(50));
    r.print(assinatura, 20, QString(60, u'-'));
    r.print(assinatura + 1, 20, rec.empresa);
}

} // namespace

void imprimirRecibosCheque(TextReport& r, const DataSet& d, const CabecalhoRecibo& c, bool agrupados)
{
    r.setPageGeometry(80, 66, 20);
    r.setAccents(TextReport::Accents::Strip);
    r.setTitle(QStringLiteral("Recibo de cheque"));
    r.open();
    // A grouped receipt ends on l + 12 and a single one on l + 13, so both steps leave two empty
    // lines. Singles start on 1, 17, 33 and 49; the next would be 65, past 60, and opens a page.
    // Grouped ones start on 1, 16, 31 and 46, also four to a sheet.
    const int passo = agrupados ? 15 : 16;
    int l = 1;
    const auto proximo = [&] {
        l += passo;
        if (l > 60) {
            r.newPage();
            l = 1;
        }
    };
    const int n = d.recordCount();
    if (!agrupados) {
        for (int i = 0; i < n; ++i) {
            recibo(r, l,
                   {campo(d, i, "cheque"), campo(d, i, "documento"), campo(d, i, "empresa"), campo(d, i, "historico"),
                    d.field(i, QStringLiteral("valor")).asCurrency()},
                   c, false);
            // Stepping only when another receipt follows avoids an empty last page.
            if (i + 1 < n)
                proximo();
        }
    } else {
        Recibo atual;
        for (int i = 0; i < n; ++i) {
            const QString empresa = campo(d, i, "empresa");
            // Only neighbouring rows are compared, so rows must come ordered by company, or one
            // company gets several receipts. On the first row nothing has been gathered yet.
            if (i > 0 && empresa != atual.empresa) {
                recibo(r, l, atual, c, true);
                proximo();
                atual = Recibo();
            }
            atual.empresa = empresa;
            // Each number brings its own separator, so cheques 101 and 102 read "101, 102, ".
            atual.cheques += campo(d, i, "cheque") + QStringLiteral(", ");
            atual.documentos += campo(d, i, "documento") + QStringLiteral(", ");
            atual.valor += d.field(i, QStringLiteral("valor")).asCurrency();
        }
        // The loop prints a group only when the next one begins, so the last is still pending
        // here.
        if (n > 0)
            recibo(r, l, atual, c, true);
    }
    r.close();
}

void imprimirRelacaoCheques(TextReport& r, const DataSet& d, const CabecalhoRecibo& c)
{
    r.setPageGeometry(136, 66, 17);
    r.setAccents(TextReport::Accents::Strip);
    r.setTitle(QStringLiteral("Resumo de cheques emitidos"));
    r.setHeader([c](TextReport& rel) {
        rel.print(1, 1, c.fantasia, Expanded);
        rel.print(2, 1, QStringLiteral("Resumo de cheques emitidos para pagamentos de duplicatas"), Bold);
        rel.printRight(2, 80, QStringLiteral("Data : ") + c.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        rel.print(3, 1, QStringLiteral("Operador.  : ") + c.operador);
        rel.print(4, 1, QString(130, u'='));
        // The rows print at these same column numbers, so a column moved here must move in the
        // loop too.
        const std::pair<int, const char*> titulos[] = {{2, "CONTA"},      {12, "CHEQUE"},        {22, "DOCUMENTO"},
                                                       {35, "EMPRESA"},   {66, "HISTORICO"},     {105, "DT PAGAMENTO"},
                                                       {121, "VALOR"}};
        for (const auto& [coluna, texto] : titulos)
            rel.print(5, coluna, QLatin1String(texto), Condensed);
        rel.setLine(6);
    });
    r.open();
    Currency total;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > 65)
            r.newPage();
        const int l = r.line();
        const Currency v = d.field(i, QStringLiteral("valor")).asCurrency();
        r.print(l, 2, campo(d, i, "contabancaria"), Condensed);
        r.print(l, 12, campo(d, i, "cheque"), Condensed);
        r.print(l, 22, campo(d, i, "documento"), Condensed);
        r.print(l, 35, campo(d, i, "empresa"), Condensed);
        r.print(l, 66, campo(d, i, "historico").left(30), Condensed);
        r.print(l, 105, d.field(i, QStringLiteral("datapagamento")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                Condensed);
        r.printValue(l, 121, QStringLiteral("###,##0.00"), v, Condensed);
        total += v;
        r.nextLine();
    }
    // One empty line, the rule and the total; past the sheet they go on a page of their own.
    if (r.line() + 2 > 66)
        r.newPage();
    const int l = r.line() + 1;
    r.print(l, 1, QString(130, u'='));
    r.print(l + 1, 105, QStringLiteral("TOTAL .. "), Condensed);
    r.printValue(l + 1, 121, QStringLiteral("###,##0.00"), total, Condensed);
    r.close();
}

} // namespace payables_telas
