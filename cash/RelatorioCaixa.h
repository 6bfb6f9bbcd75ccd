#pragma once
// The printouts of the cash summary: the simple and the detailed text reports (80 columns, 66 lines,
// with preview) and the texts of the management report on the fiscal printer. Plain functions that
// draw into a text report; the cash report window opens the preview.

#include "cash/Caixa.h"
#include "cash/ResumoCaixa.h"
#include "platform/report/TextReport.h"

#include <QDateTime>
#include <QStringList>

namespace cash {

struct CabecalhoCaixa {
    TipoEscopo escopo = TipoEscopo::Operador;
    QString fantasia;   // the branch's trade name
    QString operador;   // glb_operador
    QString ip;         // glb_ip
    QString abertura;   // opening time of the register
    QString fechamento; // closing time (set by the till closing)
    QDateTime agora;    // the workstation's date and time
    QString titulo;     // glb_titulo, for the page foot
    QString versao;     // glb_versao
};

// The header of the logged-in state: trade name of glb_filial, glb_operador, glb_ip, glb_titulo ...
CabecalhoCaixa cabecalhoDoLogin(Connection& c, TipoEscopo escopo, const ResumoCaixa& r);

// "Relatório de Caixa", simple and detailed. relvendas: the operator may see costs and profit.
void imprimirSimples(report::TextReport& rel, const ResumoCaixa& r, const CabecalhoCaixa& cab);
void imprimirDetalhe(report::TextReport& rel, const ResumoCaixa& r, const CabecalhoCaixa& cab, bool relvendas);

// The texts of the management report, one per call of the printer library, in order.
QStringList textosGerencial(const ResumoCaixa& r, const CabecalhoCaixa& cab);

// The money mask of the printouts.
QString moedaCaixa(Currency valor);

} // namespace cash
