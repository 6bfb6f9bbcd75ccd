/*
 * Builds and runs the queries behind the printed lists of the cash report, over caixa and, for
 * sale discounts, venda. linhasDaLista takes the condition and order of a list from consulta and
 * appends the condition of the scope. The scope adds its own values to the parameters, so its
 * condition must be built before the query runs.
 */
#include "cash/LinhasCaixa.h"

#include "platform/db/Connection.h"

#include <utility>

namespace cash {

namespace linhas_caixa {

// Starts with " and ", so it can only follow another condition. It keeps customer receipts out of
// the cash and cheque lists.
const QString naoRecebimento =
    QStringLiteral(" and dpfinanceiro not in ('Recebimento','Recebimento est','Recebimento s/j')");

// The condition and the order of a list's lines.
std::pair<QString, QString> consulta(ListaCaixa lista)
{
    switch (lista) {
    case ListaCaixa::Dinheiro:
        return {QStringLiteral("tipopagamento='DH' and dpfinanceiro like :dept") + naoRecebimento,
                QStringLiteral("documento, data")};
    case ListaCaixa::Cheque:
        return {QStringLiteral("tipopagamento='CH'") + naoRecebimento, QStringLiteral("id")};
    case ListaCaixa::Cartao:
        return {QStringLiteral("tipopagamento in ('CA','FN','FI')"), QStringLiteral("tipopagamento, id")};
    case ListaCaixa::Crediario:
        return {QStringLiteral("tipopagamento='CR'"), QStringLiteral("nome, vencimento")};
    case ListaCaixa::Recebimentos:
        // Picks receipts by department prefix whatever the means of payment, so a card receipt
        // stands both here and in the card list.
        return {QStringLiteral("tipopagamento not in ('RN','DV','PD') and dpfinanceiro like 'Receb%'"),
                QStringLiteral("nome, data")};
    case ListaCaixa::Devolucoes:
        return {QStringLiteral("tipopagamento='DV'"), QStringLiteral("id")};
    case ListaCaixa::Renegociacoes:
        return {QStringLiteral("tipopagamento='RN'"), QStringLiteral("id")};
    case ListaCaixa::Perdoes:
        return {QStringLiteral("tipopagamento='PD'"), QStringLiteral("id")};
    case ListaCaixa::Estornos:
        // Leaves the switch for the return below it, so that each path of the function returns a
        // value.
        break;
    }
    return {QStringLiteral("valor<0"), QStringLiteral("tipopagamento, documento")};
}

} // namespace linhas_caixa

DataSet linhasDaLista(Connection& c, ListaCaixa lista, const EscopoCaixa& escopo, const QString& filtroDepartamento)
{
    const auto [condicao, ordem] = linhas_caixa::consulta(lista);
    Params p;
    // Only the cash list has a :dept placeholder; for the others no value is bound that the
    // statement does not use.
    if (condicao.contains(QLatin1String(":dept")))
        p.emplace_back(QStringLiteral("dept"), filtroDepartamento);
    const QString cond = escopo.condicao(p);
    return c.select(
        QStringLiteral("select * from caixa where ") + condicao + cond + QStringLiteral(" order by ") + ordem, p);
}

DataSet ocorrenciasCaixa(Connection& c, const EscopoCaixa& escopo)
{
    Params p;
    const QString cond = escopo.condicao(p);
    return c.select(QStringLiteral("select data, valor, ocorrencia from caixa where dpfinanceiro='Diferenca'") + cond +
                        QStringLiteral(" order by nome, data"),
                    p);
}

DataSet descontosVenda(Connection& c, const QString& filial)
{
    // The filter works on items before they are grouped. Two items of one document with
    // descontovalor 2.00 and 3.00 and ratdesc 1.00 each give one row with item 5.00 and cupom
    // 2.00.
    return c.select(
        QStringLiteral("select documento, min(data) as data, sum(descontovalor) as item, sum(ratdesc) as cupom "
                       "from venda where codigofilial=:f and (ratdesc>0 or descontovalor>0) "
                       "group by documento order by data, documento"),
        {{QStringLiteral("f"), filial}});
}

DataSet descontosRecebimento(Connection& c, const QString& operador, const QString& filial)
{
    // "Recebimento" has 11 letters, so the comparison also accepts 'Recebimento est' and
    // 'Recebimento s/j'.
    return c.select(QStringLiteral("select documento, codigocliente, nome, valor, vrdesconto from caixa where "
                                   "data=current_date and left(dpfinanceiro,11)='Recebimento' and vrdesconto>0 and "
                                   "CodigoFilial=:f and operador=:op order by id"),
                    {{QStringLiteral("f"), filial}, {QStringLiteral("op"), operador}});
}

} // namespace cash
