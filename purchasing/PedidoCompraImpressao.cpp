/*
 * Three read-only queries, each taking the order number and returning its own DataSet, independent
 * of the others. An order with no matching rows gives an empty set.
 */
#include "purchasing/PedidoCompraImpressao.h"

namespace pedido_compra {

DataSet vencidosDoPedido(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select codigo, produto, quantidade, custo from produtosvencidos "
                                   "where pedidocompra = :n order by inc"),
                    {{QStringLiteral("n"), numero}});
}

DataSet substitutosDoPedido(Connection& c, qint64 numero)
{
    // The parentheses matter: without them the or would let tipo 2 rows of other orders through.
    return c.select(QStringLiteral("select codigo, descricao, quantidade, custo from produtosvencidosubtitutos "
                                   "where pedidocompra = :n and resolvido = 'S' and (tipo = '1' or tipo = '2') "
                                   "order by id"),
                    {{QStringLiteral("n"), numero}});
}

DataSet itensPorFilial(Connection& c, qint64 numero)
{
    // The left join keeps an item whose branch has no filiais row, with ifnull turning its name
    // and address columns into ''. Rows still at quantity 0, such as those importar adds, stay
    // out.
    return c.select(
        QStringLiteral("select p.numero, p.data, p.operador, p.codigo, p.produto, p.quantidade, p.custo, "
                       "p.codigofornecedor, p.fornecedor, p.ultcusto, p.qtdrecebida, p.diferencaqtdrecebida, "
                       "p.numeroitem, p.codigofilial, ifnull(f.fantasia, '') as fantasia, "
                       "ifnull(f.cidade, '') as cidade, ifnull(f.cnpj, '') as cnpj, "
                       "ifnull(f.endereco, '') as endereco, ifnull(f.telefone1, '') as telefone1 "
                       "from pedidocompra p left join filiais f on f.codigofilial = p.codigofilial "
                       "where p.numero = :n and p.quantidade > 0 order by p.codigofilial, p.produto, p.inc"),
        {{QStringLiteral("n"), numero}});
}

} // namespace pedido_compra
