#pragma once
// The lists of transfers between branches: the posted transfers typed at a branch in a period (by the
// header's creation date) and the transferred items of a period by situation, origin and destination
// (by the items' date, the posting date of posted items), with their totals. A list may be ordered by
// one of its grid's columns; any other name keeps the list's own order.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace transferenciaFiliais {

// The posted transfers typed at the branch whose header date lies in the period.
DataSet finalizadas(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim,
                    const QString& ordem = {});

struct TotaisFinalizadas {
    qint64 itens = 0;
    Currency custo, venda;
};
// The sums of totitens, totcusto and totvenda over the rows of the list.
TotaisFinalizadas totaisFinalizadas(const DataSet& lista);

enum class Situacao { Finalizadas, Abertas, Todas };

// "Todas" as origin or destination takes every branch; any other text is a branch code (first 5
// characters), an empty one finding nothing.
struct FiltroTransferidos {
    QDate inicio, fim;
    Situacao situacao = Situacao::Finalizadas;
    QString origem, destino;
};

struct TotaisTransferidos {
    Currency custo, venda, customedio; // sums of quantity times cost, price and average cost
    qint64 itens = 0;
};

TotaisTransferidos totaisTransferidos(Connection& c, const FiltroTransferidos& f);
DataSet transferidos(Connection& c, const FiltroTransferidos& f, const QString& ordem = {});

// The items of a transfer ordered by one of the transfer grid's columns (typing order otherwise).
DataSet itensOrdenados(Connection& c, int numero, const QString& ordem);

} // namespace transferenciaFiliais
