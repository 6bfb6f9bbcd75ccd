#pragma once
// The printed lists of the period window: the payment lines of closed registers behind a period
// total (both archives), the occurrences, the reversals, the discounts on sales and on receipts and
// the finished DAVs. Each draws its pages (head, "Continua ..." after line 59, foot) into a text
// report. The lists that feed a summary also append their movement rows when given the printout.

#include "cash/ListasPeriodo.h"
#include "cash/MovimentoDiario.h"
#include "cash/TotaisPeriodo.h"
#include "platform/report/TextReport.h"

namespace cash {

// What the page head and foot of every list print.
struct CabecalhoPeriodo {
    QString fantasia;
    QString emitente;      // the logged-in operator
    QString operadorCaixa; // the operator box's text
    QString titulo, versao;
    QDate hoje, inicio, fim;
};

QString tituloListaPeriodo(ListaPeriodo lista);

// One payment-type list; its total is the period figure (not the sum of the rows). mov: the
// movement printout of a summary being built, or null.
void imprimirListaPeriodo(report::TextReport& rel, Connection& c, ListaPeriodo lista, const FiltroListas& f,
                          const TotaisPeriodo& t, const CabecalhoPeriodo& cab, bool ordenarPorNome = false,
                          T_frmMovimentoDiarioCaixa* mov = nullptr);
// "Visualização de Ocorrências no Caixa": five lines per over/short line.
void imprimirOcorrenciasPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f,
                                const CabecalhoPeriodo& cab, T_frmMovimentoDiarioCaixa* mov = nullptr);
// "Estornos realizados no periodo": the negative lines, totalled by themselves.
void imprimirEstornosPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f,
                             const CabecalhoPeriodo& cab);
// "Desconto nas vendas por periodo"; total: the box's value.
void imprimirDescontosVendaPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f, Currency totalCaixa,
                                   const CabecalhoPeriodo& cab);
// "Descontos no recebimento de crediário"; total: the box's value.
void imprimirDescontosRecebimentoPeriodo(report::TextReport& rel, Connection& c, const FiltroListas& f,
                                         Currency totalCaixa, const CabecalhoPeriodo& cab);
// "Resumo de DAVs encerrados por período": every branch and operator.
void imprimirDavsEncerrados(report::TextReport& rel, Connection& c, const FiltroListas& f, const CabecalhoPeriodo& cab);

} // namespace cash
