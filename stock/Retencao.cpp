/*
 * Records product units held back from sale at a branch and, when asked, moves them from
 * quantidade to qtdretida in the same transaction. produto looks a product up without locking it;
 * reter reads the row again under a lock, so the costs and price it stores come from the table at
 * that moment and not from the caller. A refusal is reported through Resultado and leaves nothing
 * written. The inserted row also keeps whether stock was moved, which retornar reads later to
 * decide whether units go back to the stock.
 */
#include "stock/Retencao.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"

namespace retencao {

const QStringList& tipos()
{
    static const QStringList t = {QStringLiteral("Assistencia"), QStringLiteral("Emprestimo"),
                                  QStringLiteral("Avariados")};
    return t;
}

QStringList destinos(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select nome from assistenciaprodutos order by nome"));
    QStringList nomes;
    for (int i = 0; i < d.recordCount(); ++i)
        nomes << d.field(i, QStringLiteral("nome")).asString();
    return nomes;
}

DataSet produto(Connection& c, const QString& filial, const QString& texto)
{
    const QString t = texto.trimmed();
    // The trim comes before the length test, so blanks around a short code do not turn it into a
    // barcode: " 1234 " is searched in codigo, a text of 13 digits in codigobarras.
    const QString coluna = t.size() > 10 ? QStringLiteral("codigobarras") : QStringLiteral("codigo");
    return c.select(QStringLiteral("select codigo, descricao, quantidade, custo, customedio, precovenda from %1 "
                                   "where %2 = :t and codigofilial = :f limit 1")
                        .arg(tabelaProdutosDaFilial(filial), coluna),
                    {{QStringLiteral("t"), t}, {QStringLiteral("f"), filial}});
}

Resultado reter(Connection& c, const Sessao& s, const Retencao& r)
{
    const QString t = tabelaProdutosDaFilial(r.filial);
    const Params chave = {{QStringLiteral("c"), r.codigo}, {QStringLiteral("f"), r.filial}};
    Resultado res = Resultado::Feita;
    db::emTransacao(c, [&] {
        // The row stays locked until the transaction ends, so the costs and price copied into the
        // retention belong to the same state of the product as the stock moved below.
        const DataSet p = c.select(QStringLiteral("select quantidade, custo, customedio, precovenda from %1 where "
                                                  "codigo = :c and codigofilial = :f for update")
                                       .arg(t),
                                   chave);
        if (p.isEmpty()) {
            res = Resultado::ProdutoAusente;
            return;
        }
        // Without baixarEstoque no quantity is tested or moved; the retention is recorded with 'N'
        // in baixarestoque.
        if (r.baixarEstoque) {
            // The stock is tested in the statement itself: of two retentions typed at once on two
            // workstations, the one that would take the stock below zero changes no row.
            Params q = chave;
            q.push_back({QStringLiteral("q"), QVariant::fromValue(r.quantidade)});
            // With 5 in stock, retaining 5 leaves quantidade at 0 and adds 5 to qtdretida, while
            // retaining 6 matches no row and ends as QuantidadeMaior before the insert.
            if (c.exec(QStringLiteral("update %1 set quantidade = quantidade - :q, qtdretida = qtdretida + :q where "
                                      "codigo = :c and codigofilial = :f and quantidade >= :q")
                           .arg(t),
                       q) == 0) {
                res = Resultado::QuantidadeMaior;
                return;
            }
        }
        // The retention starts unresolved ('N'). Texts are cut to fixed lengths before they are
        // bound, and an invalid previsao is stored as null.
        c.exec(QStringLiteral("insert into produtosretidos (codigofilial, codigo, produto, quantidade, data, operador, "
                              "assistencia, previsao, contacto, resolvido, tipo, custo, customedio, preco, "
                              "baixarestoque, codigocli, obs) values (:f, :c, :produto, :q, current_date, :op, "
                              ":assist, :prev, :contacto, 'N', :tipo, :custo, :cm, :preco, :baixar, :cli, :obs)"),
               {{QStringLiteral("f"), r.filial},
                {QStringLiteral("c"), r.codigo},
                {QStringLiteral("produto"), r.produto.left(50)},
                {QStringLiteral("q"), QVariant::fromValue(r.quantidade)},
                {QStringLiteral("op"), s.operador.left(10)},
                {QStringLiteral("assist"), r.assistencia.left(50)},
                {QStringLiteral("prev"), r.previsao.isValid() ? QVariant(r.previsao) : QVariant()},
                {QStringLiteral("contacto"), r.contacto.left(70)},
                {QStringLiteral("tipo"), r.tipo},
                {QStringLiteral("custo"), QVariant::fromValue(p.field(0, QStringLiteral("custo")).asCurrency())},
                {QStringLiteral("cm"), QVariant::fromValue(p.field(0, QStringLiteral("customedio")).asCurrency())},
                {QStringLiteral("preco"), QVariant::fromValue(p.field(0, QStringLiteral("precovenda")).asCurrency())},
                {QStringLiteral("baixar"), r.baixarEstoque ? QStringLiteral("S") : QStringLiteral("N")},
                {QStringLiteral("cli"), r.codigocli},
                {QStringLiteral("obs"), r.obs}});
    });
    return res;
}

} // namespace retencao
