/*
 * Loads stock corrections into the workstation's sale rows in two steps of one transaction: an
 * insert that takes code, description and absolute quantity with zero prices, then an update that
 * fills cost and tax fields from the product table. The second step finds its rows by workstation
 * and product code, so it also reprices items already there.
 */
#include "invoices/AjusteEstoque.h"

#include "platform/db/Transaction.h"

namespace notas {

qint64 carregarAcertos(Connection& c, const Sessao& s, TipoAcerto tipo, const QDate& inicio, const QDate& fim)
{
    // The sign test is one of two fixed texts, so it can go into the SQL with arg; the period
    // stays bound.
    const QString sinal = tipo == TipoAcerto::Perdas ? QStringLiteral("diferenca<0") : QStringLiteral("diferenca>0");
    qint64 n = 0;
    db::emTransacao(c, [&] {
        n = c.exec(QStringLiteral("insert into vendas (codigofilial, operador, data, codigo, produto, quantidade, "
                                  "preco, precooriginal, custo, id, total, icms) select :f, :o, current_date, codigo, "
                                  "descricao, abs(diferenca), 0, 0, 0, :e, 0, 0 from acerto where data between :i "
                                  "and :t and %1 and notafiscal=0")
                       .arg(sinal),
                   {{QStringLiteral("f"), s.filial},
                    {QStringLiteral("o"), s.operador},
                    {QStringLiteral("e"), s.estacao},
                    {QStringLiteral("i"), inicio},
                    {QStringLiteral("t"), fim}});
        // A difference of -3 at cost 2.50 becomes quantity 3 and total 7.50. An item without a
        // product row in the branch keeps its zeros.
        c.exec(QStringLiteral("update vendas, %1 as p set vendas.icms=p.icms, vendas.preco=p.custo, "
                              "vendas.precooriginal=p.custo, vendas.total=vendas.quantidade*p.custo, "
                              "vendas.tributacao=p.tributacao, vendas.codigofiscal=p.codigofiscal, "
                              "vendas.lote=p.lote, vendas.codigobarras=p.codigobarras, vendas.tipo=p.tipo, "
                              "vendas.cofins=p.cofins, vendas.pis=p.pis, "
                              "vendas.despesasacessorias=p.despesasacessorias where vendas.id=:e and "
                              "vendas.codigo=p.codigo and p.codigofilial=:f")
                   .arg(s.tabelaDeProdutos()),
               {{QStringLiteral("e"), s.estacao}, {QStringLiteral("f"), s.filial}});
    });
    return n;
}

} // namespace notas
