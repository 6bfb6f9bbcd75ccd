#pragma once
// The ledger lines behind the values of the cash report, as its printed lists show them: cash,
// cheques, cards, store credit, receipts, returns, renegotiations, debts forgiven, the reversals made
// by the till; the occurrences of the over/short lines; the discounts of sales and of receipts.

#include "cash/Caixa.h"
#include "platform/db/DataSet.h"

#include <QString>

class Connection;

namespace cash {

enum class ListaCaixa {
    Dinheiro,
    Cheque,
    Cartao,
    Crediario,
    Recebimentos,
    Devolucoes,
    Renegociacoes,
    Perdoes,
    Estornos
};

// Every column of the scope's ledger lines of a list, in the list's order. filtroDepartamento: the
// department pattern of the cash list (LIKE on caixa.dpfinanceiro).
DataSet linhasDaLista(Connection& c, ListaCaixa lista, const EscopoCaixa& escopo, const QString& filtroDepartamento);
// The scope's over/short lines: data, valor, ocorrencia.
DataSet ocorrenciasCaixa(Connection& c, const EscopoCaixa& escopo);
// Per document of the branch's open sale items with a discount: documento, data, item, cupom.
DataSet descontosVenda(Connection& c, const QString& filial);
// The operator's receipt lines of today in the branch that carry a discount: documento,
// codigocliente, nome, valor, vrdesconto.
DataSet descontosRecebimento(Connection& c, const QString& operador, const QString& filial);

} // namespace cash
