#pragma once
// The printouts of the payables list as the screen holds it: the complete report (detailed by sector,
// optionally by sub-sector, or the sector summary), the simple listing, the listing with creditor
// subtotals and the listing by due date; and the page frames the payables printouts share. Every page
// is 66 lines of 80 columns at 10 cpi without accents; each frame (heads, first body line, foot line,
// print job title) is one row of a settings table.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>
#include <QString>

namespace payables_telas {

// What the screen shows when a printout starts: its filters as typed, the list's description and the
// totals with their captions as the list last set them.
struct TelaContas {
    QString fantasia; // the chosen branch's trade name, the login branch's with "Todas"
    QString tipoRel;
    int dataPor = 1; // 0 payment, 1 due date, 2 posting, 3 document date
    QString grupo, filial, setor, subsetor, empresa;
    QDate inicio, fim;
    QString operador, titulo, versao;
    QDateTime agora;
    QString rotuloPeriodo = QStringLiteral("Total do período :");
    QString totalPeriodo;
    QString rotuloAtraso = QStringLiteral("Valor Total em Atrazo :");
    QString totalAtraso;
    QString simbolo = QStringLiteral("R$");
};

// The page frames of the payables printouts.
enum class Moldura {
    Completo, // complete report: heads 1-9, body from 10, foot 63/64
    Simples,  // simple listings: heads 1-9, body from 10, foot 60/61
    PorDia,   // listing by day: heads 1-6, body from 7, foot 63/64
    Previsao, // expense forecast: heads 1-6, body from 7, foot 63/64
    Carta,    // payment request and receipt: no heads, foot 60/61
};

// A report on the frame: page size, accents stripped, title, head and foot events.
void prepararRelatorio(report::TextReport& r, Moldura m, const TelaContas& t);

// The complete report: `detalhado` prints the bills by sector (and sub-sector with `porSubsetor`);
// otherwise only the sector totals.
void imprimirCompleto(report::TextReport& r, const DataSet& linhas, const TelaContas& t, bool detalhado,
                      bool porSubsetor);
void imprimirListagem(report::TextReport& r, const DataSet& linhas, const TelaContas& t);
// The listing with a subtotal per creditor (the list ordered by creditor); `comDocumentos` false
// prints the subtotals only.
void imprimirListagemSubtotal(report::TextReport& r, const DataSet& linhas, const TelaContas& t, bool comDocumentos);
// The listing by due date: the rows in due-date order.
void imprimirPorDia(report::TextReport& r, const DataSet& linhas, const TelaContas& t);

// Shared by the payables printouts.
QString dataCurta(const QDate& d);  // dd/MM/yyyy, empty when unset
QString dataAbrev(const QDate& d);  // dd/MM/yy, empty when unset
QString diaDaSemana(const QDate& d); // "Segunda" ... "Domingo" as the listing by day names them
// A row's field as text and as an amount.
QString campo(const DataSet& d, int linha, const char* nome);
Currency valor(const DataSet& d, int linha, const char* nome = "valor");
// The text a break key holds until the first row gives it one.
inline const QString forcaQuebra = QStringLiteral("Forca quebra");
// A number through a mask, without the mask's left padding, for the texts printed "ending at" a column.
QString valorMascara(const QString& mascara, Currency v);

} // namespace payables_telas
