#pragma once
// The printouts of the transfer lists: the posted transfers of a branch in a period with their totals
// (printed without accents), and the transferred items of a period with their cost, sale and
// average-cost totals.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "stock/ListasTransf.h"

#include <QDate>
#include <QDateTime>

namespace estoque {

struct RelatorioFinalizadas {
    QString fantasia; // the logged-in branch's trade name
    QString filial;   // the branch combo's text
    QString operador;
    QDateTime agora;
    QDate inicio, fim;
    QString totalItens; // "Total ítens :" as shown
    transferenciaFiliais::TotaisFinalizadas totais;
    DataSet lista; // conttransf rows in grid order
};

report::TextReport relatorioFinalizadas(const RelatorioFinalizadas& d);

struct RelatorioTransferidos {
    QString fantasia;
    QString destino; // the destination combo's text
    QString operador;
    QDate data; // glb_data
    QDateTime agora;
    QDate inicio, fim;
    transferenciaFiliais::Situacao situacao = transferenciaFiliais::Situacao::Finalizadas;
    transferenciaFiliais::TotaisTransferidos totais;
    DataSet itens; // movtransf rows in grid order
};

report::TextReport relatorioTransferidos(const RelatorioTransferidos& d);

} // namespace estoque
