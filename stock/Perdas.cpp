#include "stock/Perdas.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"

namespace estoque {

void lancarPerda(Connection& c, const Sessao& sessao, const Perda& perda)
{
    // The product table comes from the fixed list; every value is bound. A product that is not in the
    // branch's table writes nothing.
    const qint64 n = c.exec(
        QStringLiteral("insert into produtosperdas (codigofilial, codigo, produto, quantidade, data, operador, destino,"
                       " custo, preco, customedio, tipo, grupo, subgrupo, codigocliente, cliente)"
                       " select :f, codigo, descricao, :q, current_date, :op, :dest, custo, precovenda, customedio,"
                       " :tipo, grupo, subgrupo, :cli, :nome from %1 where codigo = :cod and codigofilial = :f limit 1")
            .arg(sessao.tabelaDeProdutos()),
        {{QStringLiteral("f"), sessao.filial},
         {QStringLiteral("q"), perda.quantidade.toSql()},
         {QStringLiteral("op"), sessao.operador},
         {QStringLiteral("dest"), perda.destino.left(50)},
         {QStringLiteral("tipo"), perda.tipo},
         {QStringLiteral("cli"), perda.codigocliente},
         {QStringLiteral("nome"), perda.cliente.left(50)},
         {QStringLiteral("cod"), perda.codigo}});
    if (n == 0)
        throw DbError(
            0, QStringLiteral("Produto %1 não encontrado no estoque da filial %2.").arg(perda.codigo, sessao.filial));
}

} // namespace estoque
