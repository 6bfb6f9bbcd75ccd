#pragma once
// The purchasing reports' printouts. "Relatório Entrada de Produtos": the listed entry items on 66
// lines by 80 columns, rows on lines 9 to 60, the closing lines ("fim do relatório" and the four totals)
// kept together on one page. "Relação de Pedidos por período": the order items of a period on 66
// lines by 86 columns, each order with its heading and its totals ordered, received and to receive.
// Accents are dropped; every page ends with the "=" rule on line 63 and "Página: 001" on line 64.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace compras {

struct CabecalhoRelEnt {
    QString fantasia, operador, inicio, fim, filial, cfopNota, cfopEntrada;
    QString custo, custoCalculado, customedio, precoVenda; // the totals as shown
    QDateTime agora;
};
report::TextReport relatorioEntradasPeriodo(const DataSet& itens, const CabecalhoRelEnt& c);

struct CabecalhoRelPedidos {
    QString fantasia, operador;
    QDate inicio, fim, data;
    QDateTime agora;
};
report::TextReport relatorioPedidosPeriodo(const DataSet& itens, const CabecalhoRelPedidos& c);

// A value through a mask whose decimals are optional ("###,###.##": 25 prints "25", 2.5 "2.5"),
// right-aligned in the mask's width.
QString formatoOpcional(const QString& mascara, Currency valor);

} // namespace compras
