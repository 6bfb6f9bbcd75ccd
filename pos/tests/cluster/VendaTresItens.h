#pragma once
// The sale the cluster tests record against a closing: three items of product A1 at 10.00, paid with
// 30.00 in cash on the till, recorded on the workstation `ip` of branch `filial`.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "pos/GravacaoVenda.h"

namespace clustertest {

inline void venderTresItensEmDinheiro(Connection& c, const QString& ip, const QString& filial,
                                      const QString& operador)
{
    for (int nr = 1; nr <= 3; ++nr)
        c.exec(QStringLiteral("call RegistrarItemVenda(:ip, :f, :op, 'A1', 'A1', 1, 10, 1, 10, :nr, 0, 0, '', '',"
                              " 'UN', 0, 0, '')"),
               {{QStringLiteral("ip"), ip},
                {QStringLiteral("f"), filial},
                {QStringLiteral("op"), operador},
                {QStringLiteral("nr"), nr}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, CodigoFilial, tipopagamento, valor, data, dataexe,"
                          " operador) values (:ip, :f, 'DH', 30, current_date, current_date, :op)"),
           {{QStringLiteral("ip"), ip}, {QStringLiteral("f"), filial}, {QStringLiteral("op"), operador}});
    pos::CabecalhoVenda cab;
    cab.totalBruto = Currency::fromString(QStringLiteral("30.00"));
    cab.total = cab.totalBruto;
    pos::gravarVenda(c, cab, ip, filial, operador, QString());
}

} // namespace clustertest
