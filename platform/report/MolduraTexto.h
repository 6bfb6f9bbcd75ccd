#pragma once
// The frame of the text list reports: a text report of 66 lines by 80 columns at 10 cpi, the
// accents of the report's mode, the page events of the report's variant, the body line `linha`
// and its page-break test, and the preview with a given print road. A text placed outside the page
// is dropped and reported once per report. The session's texts and this workstation's print road
// come from `core/screens/MolduraSessao.h`.
//
//   report::Moldura m = molduraDaSessao(titulo, filialEscolhida);
//   report::TextReport r = report::novoRelatorio(m, report::VarianteMoldura::RodapeNoInicio);
//   r.open(); ... r.print(...); if (report::quebrarPagina(r)) ...; r.close();
//   mostrarRelatorioDaEstacao(r, this);

#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace report {

enum class VarianteMoldura {
    Padrao,         // header (lines 1-3, filters, rules, column headings) and footer (lines 63-64)
    LinhaOperador,  // date and time at the right of lines 1 and 2, "Operador:" on line 3, filter on 4
    TotaisMensais,  // trade name, title with "Data : ", "Operador.  : ", rule on 4, body from 5, no footer
    RodapeNoInicio, // no footer event: the header event prints the footer at lines 62 and 63
    RodapeCurto,    // footer at 62-63; date and time on line 3, operator and branch on line 4
    Producao,       // trade name expanded, "Op.:" on line 3, "Filial: " on line 4, filters from line 5
    SemEventos,     // the print action prints everything; no footer
    SemEventosComRodape, // the print action prints its header; the standard footer
};

struct Moldura {
    QString fantasia;   // trade name of the logged-in branch
    QString titulo;     // the report's title (line 2 and the print queue)
    QString operador;   // the logged-in operator
    QString filial;     // the chosen branch code
    QStringList filtros; // header lines after line 3 ("Período: ...")
    QString colunas;    // column headings, compressed 12 cpi
    QDateTime agora;    // the workstation's date and time
    QString rodapeTitulo, rodapeVersao; // the program's title and version
    TextReport::Accents acentos = TextReport::Accents::Strip;
};

// The footer of a page: rule, "Página: " + page "000" ending at column 80, title and version in
// 17 cpi from column 1, from line `primeira` (63 standard, 62 at page start and short).
void imprimirRodape(TextReport& r, const Moldura& m, int primeira = 63);
void imprimirCabecalho(TextReport& r, const Moldura& m, VarianteMoldura v);

TextReport novoRelatorio(const Moldura& m, VarianteMoldura v);

// Past the threshold: a new page (its header sets the line again). True when it broke.
bool quebrarPagina(TextReport& r, int limite = 60);

// The preview of the closed report, modal, printing through `opcoes`.
void mostrarRelatorio(const TextReport& r, const PrintOptions& opcoes, QWidget* parent);

// The workshop variant (quotation, service order, service lists): a page of `colunas` by `linhas` in
// the default type of `cpi`, set before opening; the report's own heading (it sets the first body
// line); the standard footer on lines 63-64, or on the last two lines of a shorter page. The report
// breaks its own pages (62 for the documents, 58 and 60 for the lists); the documents offer the
// printer set-up (PrinterSetup.h) before they print.
TextReport novoRelatorioOficina(const Moldura& m, int colunas, int linhas, int cpi, TextReport::Event cabecalho);

} // namespace report
