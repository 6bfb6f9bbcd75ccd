#include "stock/Documento.h"

#include "core/Sessao.h"
#include "platform/db/Reivindicacao.h"
#include "platform/db/Transaction.h"

namespace estoque {

void travarFilial(Connection& c, const QString& filial)
{
    // A claim row written in this transaction, not a row lock read: on a cluster a lock taken on one node
    // excludes nothing on another, while two writes of one row meet at commit and one is tried again.
    // Taken before the transaction reads anything: at repeatable read the first plain read fixes the
    // snapshot every later read sees, and a snapshot older than the claim would miss what the claim's
    // previous holder committed (on a cluster, a document opened on another node just before).
    db::reivindicar(c, QStringLiteral("estoque.") + filial,
                    QStringLiteral("Outra estação está abrindo ou encerrando um documento de estoque da filial %1. "
                                   "Tente novamente !")
                        .arg(filial));
    if (c.select(QStringLiteral("select codigofilial from filiais where codigofilial = :f"),
                 {{QStringLiteral("f"), filial}})
            .isEmpty())
        throw DbError(
            0,
            QStringLiteral("Filial %1 não cadastrada: cadastre a filial antes de encerrar o documento.").arg(filial));
}

bool encerrarDocumento(Connection& c, const QString& filial, const Comando& reivindicacao,
                       const std::function<void()>& passos)
{
    bool encerrado = false;
    db::emTransacao(c, [&] {
        encerrado = false;
        travarFilial(c, filial);
        if (c.exec(reivindicacao.sql, reivindicacao.params) == 0)
            return;
        passos();
        encerrado = true;
    });
    return encerrado;
}

std::optional<ProdutoEstoque> lerProduto(Connection& c, const QString& filial, const QString& texto, bool porBarras)
{
    const QString t = tabelaProdutosDaFilial(filial);
    const QString coluna = porBarras ? QStringLiteral("codigobarras") : QStringLiteral("codigo");
    const DataSet d = c.select(QStringLiteral("select codigo, descricao, codigobarras, quantidade, qtdprateleiras, "
                                              "exists(select 1 from produtosgrade g where g.codigo = p.codigo and "
                                              "g.codigofilial = p.codigofilial) as temgrade "
                                              "from %1 p where p.%2 = :t and p.codigofilial = :f limit 1")
                                   .arg(t, coluna),
                               {{QStringLiteral("t"), texto}, {QStringLiteral("f"), filial}});
    if (d.isEmpty())
        return std::nullopt;
    ProdutoEstoque p;
    p.codigo = d.field(0, QStringLiteral("codigo")).asString();
    p.descricao = d.field(0, QStringLiteral("descricao")).asString();
    p.codigobarras = d.field(0, QStringLiteral("codigobarras")).asString();
    p.quantidade = d.field(0, QStringLiteral("quantidade")).asCurrency();
    p.qtdprateleiras = d.field(0, QStringLiteral("qtdprateleiras")).asCurrency();
    p.temGrade = d.field(0, QStringLiteral("temgrade")).asInteger() != 0;
    return p;
}

Divisao aplicarPersistir(Divisao d, Persistir p)
{
    if (p == Persistir::Deposito) {
        d.deposito = d.quantidade;
        d.prateleiras = Currency();
    } else if (p == Persistir::Prateleiras) {
        d.prateleiras = d.quantidade;
        d.deposito = Currency();
    }
    return d;
}

Divisao aoEntrarParte(Divisao d)
{
    if (!d.quantidade.isZero())
        d.deposito = d.quantidade - d.prateleiras;
    return d;
}

bool aoSairDeposito(Divisao& d)
{
    if (d.deposito > d.quantidade) {
        d.deposito = Currency();
        return false;
    }
    d.prateleiras = d.quantidade - d.deposito;
    return true;
}

bool aoSairPrateleiras(Divisao& d)
{
    if (d.prateleiras > d.quantidade) {
        d.prateleiras = Currency();
        return false;
    }
    d.deposito = d.quantidade - d.prateleiras;
    d.quantidade = d.deposito + d.prateleiras;
    return true;
}

} // namespace estoque
