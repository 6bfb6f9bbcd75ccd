#pragma once
// The lines behind the period totals of closed registers: the payment lines of caixaarquivo and of
// the earlier years' archive caixaarquivo_arq read together, for a date range, one branch or all and
// one operator or all; their occurrences and reversals; the discounts on sales and on receipts; the
// finished DAVs. Queries only: the screens print them.

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace cash {

// The filters of the period window as its boxes read.
struct FiltroListas {
    QDate dataInicial, dataFinal;
    QString filial;   // "Todas": every branch; otherwise its first five characters begin the branch code
    QString operador; // "Todos": every operator; otherwise exactly this operator
};

enum class ListaPeriodo { Dinheiro, Cheque, Cartao, Crediario, Recebimentos, Devolucoes, Renegociacoes, Perdoes };

// Every column of the list's payment lines of both archives, in the list's order. ordenarPorNome:
// the store-credit list's answer to "Ordenar por nome ?".
DataSet linhasPeriodo(Connection& c, ListaPeriodo lista, const FiltroListas& f, bool ordenarPorNome = false);
// The over/short lines with a value: data, valor, ocorrencia, by name and date.
DataSet ocorrenciasPeriodo(Connection& c, const FiltroListas& f);
// The negative payment lines, by payment type and document.
DataSet estornosPeriodo(Connection& c, const FiltroListas& f);
// Whether any branch has an open register line dated in the period.
bool caixasAbertosNoPeriodo(Connection& c, const QDate& inicio, const QDate& fim);
// Per document of the archived sale items with a discount: documento, descontoitem, descontototal.
DataSet descontosVendaPeriodo(Connection& c, const FiltroListas& f);
// The receipt lines of both archives that carry a discount: documento, codigocliente, nome, valor,
// vrdesconto.
DataSet descontosRecebimentoPeriodo(Connection& c, const FiltroListas& f);
// The finished DAVs of documents not reversed: documento, codigocliente, nome, numero, Totalbruto,
// desconto, ecftotalliquido. Every branch and operator.
DataSet davsEncerrados(Connection& c, const QDate& inicio, const QDate& fim);

// The branch's trade name, printed at the head of the lists.
QString fantasiaDaFilial(Connection& c, const QString& filial);

} // namespace cash
