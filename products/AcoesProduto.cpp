/*
 * Marks a product as deleted and copies a mother branch's product to another branch. Both writes
 * follow the same pattern: a lambda under repetirSeConflito opens its own Transaction, does all
 * its statements and commits last, so that each run starts afresh. Refusals come back as enum
 * values, while database failures travel as exceptions. The two lookups in between supply the
 * mother branch and the product to be copied.
 */
#include "products/AcoesProduto.h"

#include "core/Sessao.h"
#include "core/access/Access.h"
#include "products/CadastroProduto.h"
#include "platform/db/Retentativa.h"

namespace acoes {

Exclusao excluir(Connection& c, const QString& tabela, const QString& codigofilial, const QString& codigo,
                 const QString& descricao, bool cadastroInterligado)
{
    // A table name cannot be bound as a parameter, so it passes through tabelaProdutosValida
    // before being placed in the SQL.
    const QString t = tabelaProdutosValida(tabela);
    const Params chave = {{QStringLiteral("f"), codigofilial}, {QStringLiteral("c"), codigo}};
    return db::repetirSeConflito(c, [&]() -> Exclusao {
        Transaction tr(c);
        // The row is read with a lock, so its stock cannot change between the test below and the
        // update.
        DataSet atual =
            c.select(QStringLiteral("select quantidade from %1 where codigofilial = :f and codigo = :c limit 1 "
                                    "for update")
                         .arg(t),
                     chave);
        // The early returns leave without a commit, and nothing has been written at that point.
        if (atual.isEmpty())
            return Exclusao::NaoEncontrado;
        // A negative quantity also counts as stock and blocks the deletion.
        if (!atual.field(QStringLiteral("quantidade")).asCurrency().isZero())
            return Exclusao::ComEstoque;
        c.exec(QStringLiteral("update %1 set situacao = 'Excluído' where codigofilial = :f and codigo = :c limit 1")
                   .arg(t),
               chave);
        // The zero-stock condition is part of the statement because these rows were not read or
        // tested above.
        if (codigofilial == u"00001" && cadastroInterligado) {
            c.exec(
                QStringLiteral("update produtosfilial set situacao = 'Excluído' where codigo = :c and quantidade = 0"),
                {{QStringLiteral("c"), codigo}});
        }
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("Produtos");
        r.acao = QStringLiteral("Exclusão de produto");
        r.documento = 0;
        r.codigoproduto = codigo;
        r.local = descricao;
        // Written before the commit, so the change of situation and its audit row are stored
        // together or not at all.
        acesso::registrarAuditoria(c, r);
        tr.commit();
        return Exclusao::Feita;
    });
}

QString filialMae(Connection& c, const QString& codigofilial)
{
    return c
        .scalar(QStringLiteral("select filialmae from configfinanc where codigofilial = :f"),
                {{QStringLiteral("f"), codigofilial}})
        .toString()
        .left(5);
}

DataSet produtoDaMae(Connection& c, const QString& mae, const QString& texto, bool porCodigoBarras)
{
    // Only these two column names can reach the SQL; the searched text is bound.
    const QString coluna = porCodigoBarras ? QStringLiteral("codigobarras") : QStringLiteral("codigo");
    return c.select(QStringLiteral("select codigo, descricao, grupo, subgrupo from %1 where %2 = :t and "
                                   "codigofilial = :m limit 1")
                        .arg(tabelaProdutosDaFilial(mae), coluna),
                    {{QStringLiteral("t"), texto}, {QStringLiteral("m"), mae}});
}

CadastroFilial cadastrarNaFilial(Connection& c, const QString& codigo, const QString& filialDestino, const QString& mae)
{
    // The destination is tested first, so a product already there gives JaCadastrado even when the
    // mother branch no longer has it.
    if (cadastro::codigoNaFilial(c, QStringLiteral("produtosfilial"), codigo, filialDestino))
        return CadastroFilial::JaCadastrado;
    if (!cadastro::codigoNaFilial(c, tabelaProdutosDaFilial(mae), codigo, mae))
        return CadastroFilial::NaoNaMae;
    return db::repetirSeConflito(c, [&]() -> CadastroFilial {
        Transaction t(c);
        cadastro::copiarParaFilial(c, tabelaProdutosDaFilial(mae), codigo, mae, filialDestino, true);
        // A product without grade rows inserts nothing here and the registration still succeeds.
        // The order by inc keeps the copies in the sequence of the originals.
        c.exec(QStringLiteral("insert into produtosgrade (codigofilial, codigo, descricao, descricaograde, grade, "
                              "codigograde, quantidade) select :destino, codigo, descricao, descricaograde, grade, "
                              "codigograde, 0 from produtosgrade where codigofilial = :mae and codigo = :codigo "
                              "order by inc"),
               {{QStringLiteral("destino"), filialDestino},
                {QStringLiteral("mae"), mae},
                {QStringLiteral("codigo"), codigo}});
        t.commit();
        return CadastroFilial::Feito;
    });
}

} // namespace acoes
