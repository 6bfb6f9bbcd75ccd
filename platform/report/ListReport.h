#pragma once
// The page frame shared by the list reports of the registers: the branch-list and company page
// headers, the common footer ("=" rule, the product title and version in condensed type, and
// "Página: " with at least three digits), and "continua..." before a page break. The caller fills the
// texts from the logged-in state; these functions only place them.
//
//   report::TextReport r;                       // 66 lines of 80 columns
//   report::ListFrame frame{...};               // texts of the header and footer
//   report::useListFrame(r, frame);             // header and footer events
//   r.open();                                   // page 1, header printed, current line 8
//   for (each row) { report::breakIfFull(r); r.print(r.line(), 2, ...); r.nextLine(); }
//   r.close();                                  // last footer
//   report::PreviewWindow::preview(r.document(), options);

#include "platform/report/TextReport.h"

#include <QDateTime>
#include <QString>

namespace report {

enum class HeaderForm {
    BranchList, // lines 1-7, data from line 8
    Company,    // lines 1-4, then the screen's own lines
};

struct ListFrame {
    HeaderForm form = HeaderForm::BranchList;
    QString fantasia;      // trade name of the logged-in branch
    QString titulo;        // header title (line 2)
    QString operador;      // glb_operador
    QString filial;        // text of the screen's branch chooser ("Filial : " line); empty: no line
    QString colunas;       // the column-title line (branch-list form)
    QDateTime agora;       // workstation's date and time (invalid: now)
    QDate dataTrabalho;    // company form: the working date glb_data
    QString rodapeTitulo;  // glb_titulo
    QString rodapeVersao;  // glb_versao
    int primeiraLinha = 8; // first data line after the header
    // Company form: more header lines the screen prints after line 4.
    TextReport::Event restoDoCabecalho;
};

// Last line that takes a data row; a row due on a later line first prints "continua..." there.
constexpr int UltimaLinhaDados = 59;

void printListHeader(TextReport& r, const ListFrame& f);
void printListFooter(TextReport& r, const ListFrame& f);
// Installs the frame's header and footer as the report's page events.
void useListFrame(TextReport& r, const ListFrame& f);
// Page number as the footer prints it: at least three digits.
QString numeroPagina(int page);
// When the current line is past the last data line: "continua..." at column 50 of the current line
// and a new page (footer, header). Returns true when it broke the page.
bool breakIfFull(TextReport& r, int lastDataLine = UltimaLinhaDados);

} // namespace report
