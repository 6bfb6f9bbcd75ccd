#pragma once
// The printout of a financial closing: classes, totals, expenses and the summary, 80 x 66, with the
// page foot of the text reports. A closing that runs past line 62 goes on with its head on a new page.

#include "payables/Fechamento.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace payables_telas {

struct CabecalhoFechamento {
    QString filial, fantasia, operador, titulo, versao, tempoDecorrido;
    QDate inicio, fim;
    QDateTime agora;
    bool veJuros = false; // relacessorelmatriz
};

void imprimirFechamento(report::TextReport& rel, const payables::Fechamento& f, const CabecalhoFechamento& cab);

// The head of the documents report: the logged-in branch's trade name, the period and branch as their
// boxes show them.
struct CabecalhoDocumentos {
    QString fantasia, operador, titulo, versao;
    QString inicio, fim, filial; // the boxes' texts
    QDateTime agora;
};

// The documents of a closing, 80 x 66 with the page foot of the text reports, and their sums.
void imprimirDocumentosFechamento(report::TextReport& rel, const DataSet& documentos, const CabecalhoDocumentos& cab);

} // namespace payables_telas
