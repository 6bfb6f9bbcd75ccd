/*
 * Reads purchase orders for the goods receipt and links an open entry to an order. itens computes
 * received quantities inside the query, writing nothing, and totais adds up the totalitem column
 * of the rows it returns. The remaining functions are single statements on the order headers or
 * the entry.
 */
#include "purchasing/PedidoCompra.h"

namespace pedido_compra {

DataSet abrir(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contpedido where numero=:n"), {{QStringLiteral("n"), numero}});
}

// The entry's lines are summed per product and joined to items with a blank branch or the entry's
// own. With 10 ordered and entry lines of 4 and 3, qtdrecebida shows 7 and the difference 3. An
// item with no match keeps its stored qtdrecebida.
DataSet itens(Connection& c, qint64 numero, qint64 entradaConferida, const QString& ordem)
{
    // Only a column of the list orders it (a name from the grid, never typed text).
    static const QStringList colunas{QStringLiteral("numero"), QStringLiteral("numeroitem"),
                                     QStringLiteral("codigo"), QStringLiteral("codigofornecedor"),
                                     QStringLiteral("produto"), QStringLiteral("codigofilial"),
                                     QStringLiteral("quantidade"), QStringLiteral("qtdrecebida"),
                                     QStringLiteral("diferencaqtdrecebida"), QStringLiteral("custo"),
                                     QStringLiteral("ultcusto"), QStringLiteral("totalitem")};
    // A column name cannot be bound, so only an exact match with the list goes into the SQL.
    // "custo" sorts by cost first, with the fixed order breaking ties; an unknown name adds
    // nothing.
    const QString primeiro = colunas.contains(ordem) ? ordem + QStringLiteral(", ") : QString();
    return c.select(
        QStringLiteral(
            "select p.numero, p.data, p.operador, p.codigo, p.produto, p.quantidade, p.custo, p.codigofornecedor, "
            "p.fornecedor, p.ultcusto, if(s.q is null, p.qtdrecebida, s.q) as qtdrecebida, "
            "p.quantidade - if(s.q is null, p.qtdrecebida, s.q) as diferencaqtdrecebida, p.numeroitem, "
            "p.codigofilial, round(p.quantidade * p.custo, 4) as totalitem "
            "from pedidocompra p left join (select codigo, sum(quantidade) as q from entradas where numero=:e "
            "group by codigo) s on s.codigo=p.codigo and (p.codigofilial='' or p.codigofilial=(select m.codigofilial "
            "from moventradas m where m.numero=:e)) where p.numero=:n order by %1p.produto, p.codigofilial, p.inc")
            .arg(primeiro),
        {{QStringLiteral("n"), numero}, {QStringLiteral("e"), entradaConferida}});
}

// Needs rows that carry totalitem, as itens returns them.
Totais totais(const DataSet& itens)
{
    Totais t;
    t.itens = itens.recordCount();
    for (int i = 0; i < itens.recordCount(); ++i)
        t.valor += itens.field(i, QStringLiteral("totalitem")).asCurrency();
    return t;
}

qint64 ultimoNumero(Connection& c)
{
    return c.scalar(QStringLiteral("select numero from contpedido order by numero desc limit 1")).toLongLong();
}

qint64 ultimoDaEstacao(Connection& c, const QString& ip)
{
    return c
        .scalar(QStringLiteral("select numero from contpedido where ip=:ip order by numero desc limit 1"),
                {{QStringLiteral("ip"), ip}})
        .toLongLong();
}

// The <>0 condition makes a call with code 0 return no rows.
DataSet abertosDoFornecedor(Connection& c, qint64 codigoFornecedor)
{
    return c.select(QStringLiteral("select * from contpedido where codigofornecedor=:f and codigofornecedor<>0 and "
                                   "encerrado='N' order by numero desc"),
                    {{QStringLiteral("f"), codigoFornecedor}});
}

DataSet ultimosDoFornecedor(Connection& c, qint64 codigoFornecedor)
{
    return c.select(QStringLiteral("select * from contpedido where codigofornecedor=:f and codigofornecedor<>0 "
                                   "order by data desc limit 30"),
                    {{QStringLiteral("f"), codigoFornecedor}});
}

// The posted check sits in the update's own where clause, so an entry cannot be posted between a
// check and the write.
bool vincularEntrada(Connection& c, qint64 entrada, qint64 pedido)
{
    return c.exec(QStringLiteral("update moventradas set pedidocompra=:p where numero=:n and lancada<>'X'"),
                  {{QStringLiteral("p"), pedido}, {QStringLiteral("n"), entrada}}) > 0;
}

} // namespace pedido_compra
