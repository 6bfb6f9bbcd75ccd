#pragma once
// The frame of the analysis list reports: a text report of 66 lines by 80 columns at 10 cpi, the
// accents of the report's mode ("SemAcento" for the receivables reports), the page events of the
// report's variant, the body line `linha` and its page-break test, and the preview with the
// workstation's print road (ecf.usargerenciador "N": straight to the device; anything else: the
// print queue). A text placed outside the page is dropped and reported once per report.
//
//   gerencial::Moldura m = gerencial::molduraDaSessao(titulo, filialEscolhida);
//   report::TextReport r = gerencial::novoRelatorio(m, gerencial::Variante::RodapeNoInicio);
//   r.open(); ... r.print(...); if (gerencial::quebrarPagina(r)) ...; r.close();
//   gerencial::mostrarRelatorio(r, this);

#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace gerencial {

enum class Variante {
    Padrao,         // header (lines 1-3, filters, rules, column headings) and footer (lines 63-64)
    LinhaOperador,  // date and time at the right of lines 1 and 2, "Operador:" on line 3, filter on 4
    TotaisMensais,  // trade name, title with "Data : ", "Operador.  : ", rule on 4, body from 5, no footer
    RodapeNoInicio, // no footer event: the header event prints the footer at lines 62 and 63
    RodapeCurto,    // footer at 62-63; date and time on line 3, operator and branch on line 4
    Producao,       // trade name expanded, "Op.:" on line 3 and "Filial: " on line 4
    SemEventos,     // the print action prints everything; no footer
    SemEventosComRodape, // the print action prints its header; the standard footer
};

struct Moldura {
    QString fantasia;   // trade name of the logged-in branch
    QString titulo;     // the report's title (line 2 and the print queue)
    QString operador;   // glb_operador
    QString filial;     // the chosen branch code
    QStringList filtros; // header lines after line 3 ("Período: ...")
    QString colunas;    // column headings, compressed 12 cpi
    QDateTime agora;    // the workstation's date and time
    QString rodapeTitulo, rodapeVersao; // glb_titulo, glb_versao
    report::TextReport::Accents acentos = report::TextReport::Accents::Strip;
};

// The texts of the logged-in session (trade name, operator, title, version, now).
Moldura molduraDaSessao(const QString& titulo, const QString& filial);

// The footer of a page: rule, "Página: " + page "000" ending at column 80, title and version in
// 17 cpi from column 1, from line `primeira` (63 standard, 62 at page start and short).
void imprimirRodape(report::TextReport& r, const Moldura& m, int primeira = 63);
void imprimirCabecalho(report::TextReport& r, const Moldura& m, Variante v);

report::TextReport novoRelatorio(const Moldura& m, Variante v);

// Past the threshold: a new page (its header sets the line again). True when it broke.
bool quebrarPagina(report::TextReport& r, int limite = 60);

// The print road of this workstation: only "N" bypasses the print manager.
report::PrintOptions opcoesImpressao();
// The preview of the closed report, modal; a position outside the page was reported while printing.
void mostrarRelatorio(const report::TextReport& r, QWidget* parent);

} // namespace gerencial
