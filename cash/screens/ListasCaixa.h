#pragma once
// The printed lists of the ledger lines behind the values of the cash report: cash, cheques, cards,
// store credit, receipts, returns, renegotiations, debts forgiven and the reversals made by the till,
// and the list of the occurrences. Each prints the lines of the report's scope (every line of the open
// registers, as the totals count them) with the summary's value as its total; the reversal list sums
// its own lines.

#include "cash/LinhasCaixa.h"
#include "cash/ResumoCaixa.h"
#include "platform/report/TextReport.h"

#include <QDate>

class Connection;

namespace cash {

struct CabecalhoLista {
    QString fantasia;
    QString operador;
    QDate hoje;
};

// The title of a list ("Entradas em Dinheiro" ...).
QString tituloLista(ListaCaixa lista);

void imprimirLista(report::TextReport& rel, Connection& c, ListaCaixa lista, const EscopoCaixa& escopo,
                   const ResumoCaixa& r, const CabecalhoLista& cab);

// "Visualização de Ocorrências no Caixa": one block per difference line of the scope.
void imprimirOcorrencias(report::TextReport& rel, Connection& c, const EscopoCaixa& escopo, const CabecalhoLista& cab);

// "Desconto nas vendas": per document of the branch's open sale items, the item and coupon discounts.
void imprimirDescontosVenda(report::TextReport& rel, Connection& c, const QString& filial, const ResumoCaixa& r,
                            const CabecalhoLista& cab);

// "Descontos no recebimento de crediário": the logged-in operator's receipt lines of today in the
// branch that carry a discount.
void imprimirDescontosRecebimento(report::TextReport& rel, Connection& c, const QString& operador,
                                  const QString& filial, const ResumoCaixa& r, const CabecalhoLista& cab);

} // namespace cash
