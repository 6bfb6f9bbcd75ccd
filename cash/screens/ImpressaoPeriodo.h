#pragma once
// "CAIXAS ENCERRADOS POR PERÍODO": the simple and the detailed printout of the totals of the registers
// closed in a period, one page each, drawn into a text report (80 columns, the common page foot).

#include "cash/TotaisPeriodo.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace cash {

struct CabecalhoTotaisPeriodo {
    QString fantasia;
    QString emitente; // the logged-in operator
    QString filial;   // the branch box's text
    QString operador; // the operator box's text
    QDate inicio, fim;
    QDateTime agora;
    QString titulo, versao;
};

void imprimirPeriodoSimples(report::TextReport& rel, const TotaisPeriodo& t, const CabecalhoTotaisPeriodo& cab);
void imprimirPeriodoDetalhe(report::TextReport& rel, const TotaisPeriodo& t, const CabecalhoTotaisPeriodo& cab);

} // namespace cash
