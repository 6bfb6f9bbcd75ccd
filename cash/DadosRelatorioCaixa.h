#pragma once
// What the printouts of the cash summary show besides the summary: the header (trade name, operator,
// workstation, opening and closing times) and the texts of the management report on the fiscal printer.

#include "cash/Caixa.h"
#include "cash/ResumoCaixa.h"

#include <QDateTime>
#include <QStringList>

class Connection;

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

// The texts of the management report, one per call of the printer library, in order.
QStringList textosGerencial(const ResumoCaixa& r, const CabecalhoCaixa& cab);

// The money mask of the printouts ("###,###,##0.00"), and an amount through it.
const QString& mascaraCaixa();
QString moedaCaixa(Currency valor);

} // namespace cash
