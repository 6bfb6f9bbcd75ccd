#pragma once
// A sale as item entry and the payment screen leave it in the work tables, for the tests and the
// benchmark of the recording: one unit of each product given, in that order, at 2.50 each, and one cash
// line paying the whole. Products are numbered codes of six digits ("000042").

#include "platform/db/Connection.h"

#include <QString>
#include <vector>

namespace postest {

inline QString codigoProduto(int n)
{
    return QString::number(n).rightJustified(6, QLatin1Char('0'));
}

inline void prepararVenda(Connection& c, const QString& ip, const QString& filial, const std::vector<int>& produtos)
{
    QString valores;
    for (size_t i = 0; i < produtos.size(); ++i) {
        if (i > 0)
            valores += QLatin1Char(',');
        valores += QStringLiteral("(:ip, %1, :filial, '%2', 'PRODUTO %2', 1, 2.50, 2.50, '00')")
                       .arg(i + 1)
                       .arg(codigoProduto(produtos[i]));
    }
    c.exec(
        QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, total, "
                       "tributacao) values ") +
            valores,
        {{QStringLiteral("ip"), ip}, {QStringLiteral("filial"), filial}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, operador) "
                          "values (:ip, 'DH', :valor, current_date, current_date, 'ANA')"),
           {{QStringLiteral("ip"), ip},
            {QStringLiteral("valor"), QString::number(2.5 * double(produtos.size()), 'f', 2)}});
}

} // namespace postest
