#pragma once
// The printout "Histórico de produto" of a product history search: a first page with the summary,
// then the receipts, the sales, the adjustments, the transfers to other branches, the transfers
// between products and the losses, each section after the previous one, with the page head (company,
// product, stock), the foot (page number, program and version) and "continua..." where a section
// goes on on the next page. It prints what the search loaded and runs no statement.

#include "platform/report/TextReport.h"
#include "products/HistoricoProduto.h"

#include <QDateTime>

namespace historico {

struct CabecalhoImpressao {
    QString fantasia;
    QDateTime agora;
    QString operador;
    QString codigo, descricao;
    QString quantidade, qtdanterior, qtdultent; // as plain numbers
    QDate dataultent;
    QString rodape; // program title " - " version
};

report::TextReport impressaoHistorico(const CabecalhoImpressao& cab, const Historico& h, const Resumo& r);

} // namespace historico
