/*
 * Posts a loss with one insert-select that copies description, costs, price and taxes from the
 * branch's product row, so without that row nothing is written. lancar returns the outcome as a
 * value and, when nothing was inserted, looks again to tell a closed protocol from a missing
 * product. lancarPerda wraps it and turns both refusals into exceptions. produtoPerda finds a
 * typed code in the same product table. None of them changes the stock.
 */
#include "stock/Perdas.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"

namespace estoque {

Lancamento lancar(Connection& c, const Sessao& sessao, const Perda& perda)
{
    // The product table comes from the fixed list; every value is bound. A protocol's row is written
    // only while its header is open, so an item never lands in a closed protocol.
    const QString aberto = perda.numero > 0 ? QStringLiteral(" and exists (select 1 from contperdas where numero = :num"
                                                             " and encerrada <> 'S')")
                                            : QString();
    // The count of inserted rows is the first answer: 1 when the product, and the open header if a
    // protocol is named, were found, else 0. The limit keeps a product found twice from being
    // posted twice. With numero 0 the second marker becomes empty and no header is needed.
    const qint64 n = c.exec(
        QStringLiteral(
            "insert into produtosperdas (codigofilial, codigo, produto, quantidade, custo, preco, customedio, data,"
            " operador, destino, observacao, tipo, lote, grupo, subgrupo, fornecedor, fabricante, situacao,"
            " codigocliente, cliente, icms, tributacao, ipi, cofins, pis, percentualRedBaseCalcICMS, icmsst,"
            " percentualRedBaseCalcICMSST, mvast, aliquotaIPI, numero, qtdprateleiras, qtddeposito)"
            " select :f, codigo, descricao, :q, custo, precovenda, customedio, current_date, :op, :dest, :obs, :tipo,"
            " :lote, grupo, subgrupo, left(fornecedor, 50), left(fabricante, 30), left(situacao, 15), :cli, :nome,"
            " icms, left(tributacao, 2), ipi, cofins, pis, percentualRedBaseCalcICMS, ICMsST, percentualRedICMsST,"
            " percentualMargVlrAdICMsST, aliquotaIPI, :num, :prat, :dep from %1"
            " where codigo = :cod and codigofilial = :f%2 limit 1")
            .arg(sessao.tabelaDeProdutos(), aberto),
        {{QStringLiteral("f"), sessao.filial},
         {QStringLiteral("q"), perda.quantidade.toSql()},
         {QStringLiteral("op"), sessao.operador},
         {QStringLiteral("dest"), perda.destino.left(50)},
         {QStringLiteral("obs"), perda.observacao},
         {QStringLiteral("tipo"), perda.tipo.left(1)},
         {QStringLiteral("lote"), perda.lote.left(15)},
         {QStringLiteral("cli"), perda.codigocliente},
         {QStringLiteral("nome"), perda.cliente.left(50)},
         {QStringLiteral("num"), perda.numero},
         {QStringLiteral("prat"), perda.qtdprateleiras.toSql()},
         {QStringLiteral("dep"), perda.qtddeposito.toSql()},
         {QStringLiteral("cod"), perda.codigo}});
    if (n > 0)
        return Lancamento::Lancado;
    // Reached only when nothing was inserted. A number without header also counts 0 and is
    // reported as closed. The protocol is tested first, so an unknown product on a closed protocol
    // gives ProtocoloFechado.
    if (perda.numero > 0 && c.scalar(QStringLiteral("select count(*) from contperdas where numero = :n and "
                                                    "encerrada <> 'S'"),
                                     {{QStringLiteral("n"), perda.numero}})
                                    .toInt() == 0)
        return Lancamento::ProtocoloFechado;
    return Lancamento::ProdutoAusente;
}

void lancarPerda(Connection& c, const Sessao& sessao, const Perda& perda)
{
    switch (lancar(c, sessao, perda)) {
    case Lancamento::Lancado:
        return;
    case Lancamento::ProtocoloFechado:
        throw DbError(0, QStringLiteral("O protocolo %1 está encerrado.").arg(perda.numero));
    // Leaves the switch for the throw below it.
    case Lancamento::ProdutoAusente:
        break;
    }
    // Passing both texts to one arg call replaces the markers in a single pass, so a code that
    // itself contains "%2" is shown as typed.
    throw DbError(
        0, QStringLiteral("Produto %1 não encontrado no estoque da filial %2.").arg(perda.codigo, sessao.filial));
}

DataSet produtoPerda(Connection& c, const Sessao& sessao, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The length after trimming chooses the column: exactly 10 characters still search codigo, 11
    // or more codigobarras. The column is one of two literals, which is why it can go into the
    // statement's text while the typed code is bound.
    const QString coluna = t.size() <= 10 ? QStringLiteral("codigo") : QStringLiteral("codigobarras");
    // deposito is worked out here, apart from the stored qtddeposito that the star also brings:
    // quantidade 10 with 4 on the shelves gives 6.
    return c.select(QStringLiteral("select *, quantidade - qtdprateleiras as deposito from %1 where %2 = :c"
                                   " and codigofilial = :f limit 1")
                        .arg(sessao.tabelaDeProdutos(), coluna),
                    {{QStringLiteral("c"), t}, {QStringLiteral("f"), sessao.filial}});
}

} // namespace estoque
