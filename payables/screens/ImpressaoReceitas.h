#pragma once
// The revenue receipt and the printed list of revenue postings.
//
// The receipt goes by one of two roads: in the preview, on a page of 66 lines of 80 columns with its
// texts at 20 characters per inch; or as raw text 55 columns wide at 20 characters per inch straight
// to the printer (the workstation prints directly and bypasses the print manager, and every reprint).

#include "payables/Receitas.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace payables_telas {

// Draws the receipt (opened and closed here). `reimpressao`: the company name in compressed bold and
// the " Receita: " line.
void imprimirReciboReceita(report::TextReport& rel, const payables::ReciboReceita& r, bool direto,
                           bool reimpressao);

struct CabecalhoListaReceitas {
    QString fantasia, operador, titulo, versao;
    QDateTime agora;
    Currency total;
};

// "Listagem de receitas": one line per posting, then the total.
void imprimirListaReceitas(report::TextReport& rel, const DataSet& linhas, const CabecalhoListaReceitas& cab);

} // namespace payables_telas
