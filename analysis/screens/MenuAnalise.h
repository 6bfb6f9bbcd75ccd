#pragma once
// The main window's entries of the receivables reports: "Análise de Contas à Receber" (Action25),
// "Acompanhamento Mensal" (Action73, refused with "Acesso negado !" without relreceberacompmensal),
// "Relatório de Inadimplência" (Action106 and the tab area's "5 - &Inadimplência"), each shown
// modally; and the start-up run of the monthly follow-up.
//
//   gerencial::registrarMenu(*m.menu, &m);

#include <QString>

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace gerencial {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

// The monthly follow-up computed and recorded as a marker without the screen: the logged-in branch,
// every class, the working date's year, every seller, operator and sector. A failure is shown once
// and the start goes on.
void acompanhamentoInicioDia();

} // namespace gerencial
