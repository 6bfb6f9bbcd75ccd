/*
 * Moves goods between deposit and shelves through replenishment documents, with a header in
 * contreposicao and items in reposicao. Items are added and removed while the header is open, and
 * closing adds their sums to qtdprateleiras. The total quantidade stays as it is, so the deposit,
 * worked out as quantidade - qtdprateleiras, changes by the opposite amount. Inserting an item
 * does not check its quantity: the caller reads the product with lerProdutoReposicao and passes it
 * to conferirQuantidade first. The remaining functions list documents, branches and products by
 * the state of deposit and shelves.
 */
#include "stock/Reposicao.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"
#include "stock/Documento.h"

namespace estoque {

namespace {

// qtddeposito is the stored column, while deposito is worked out from the other two; both are
// read, and conferirQuantidade goes by the second.
const QString colunasProdutoReposicao = QStringLiteral(
    "codigo, descricao, quantidade, qtdprateleiras, qtddeposito, quantidade - qtdprateleiras as deposito");

} // namespace

qint64 proximaReposicao(Connection& c, const QString& filial)
{
    // The highest number of the branch plus one: 41 gives 42, and a branch without documents gets
    // 1. Nothing is reserved, so the number that criarReposicao returns may differ and is the one
    // to use.
    return c.scalar(QStringLiteral("select coalesce(max(numero), 0) from contreposicao where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
               .toLongLong() +
           1;
}

qint64 criarReposicao(Connection& c, const Sessao& s)
{
    // encerrada is not written, so the column's default has to be 'N' for the later statements to
    // see the document as open.
    c.exec(QStringLiteral("insert into contreposicao (ip, data, codigofilial, operador) values "
                          "(:ip, current_date, :f, :u)"),
           {{QStringLiteral("ip"), s.estacao.left(15)},
            {QStringLiteral("f"), s.filial},
            {QStringLiteral("u"), s.operador.left(10)}});
    // Must be read on the same connection, before any other insert.
    return qint64(c.lastInsertId());
}

DataSet lerReposicao(Connection& c, qint64 numero, const QString& filial)
{
    // A number that belongs to another branch reads as empty.
    return c.select(QStringLiteral("select * from contreposicao where numero = :n and codigofilial = :f"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
}

DataSet itensReposicao(Connection& c, qint64 numero, const QString& filial, bool soAbertos)
{
    // obs is a short mark for rows that have a note, while the note itself comes in observacao;
    // coalesce makes a null note count as none. soAbertos tests the item's own encerrada, not the
    // header's.
    return c.select(QStringLiteral("select *, if(coalesce(observacao, '') <> '', 'Obs.', '') as obs from reposicao "
                                   "where numero = :n and codigofilial = :f%1 order by inc")
                        .arg(soAbertos ? QStringLiteral(" and encerrada = 'N'") : QString()),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
}

DataSet reposicoesAbertas(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select numero, data, encerrada from contreposicao where codigofilial = :f and "
                                   "encerrada = 'N' order by numero"),
                    {{QStringLiteral("f"), filial}});
}

std::optional<ProdutoReposicao> lerProdutoReposicao(Connection& c, const QString& filial, const QString& codigo)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Exactly 13 characters, after trimming, are searched as a barcode and any other length as a
    // product code. This differs from produtoPerda, which divides at 10.
    const QString coluna = t.size() == 13 ? QStringLiteral("codigobarras") : QStringLiteral("codigo");
    const DataSet d = c.select(QStringLiteral("select %1 from %2 where %3 = :c and codigofilial = :f limit 1")
                                   .arg(colunasProdutoReposicao, tabelaProdutosDaFilial(filial), coluna),
                               {{QStringLiteral("c"), t}, {QStringLiteral("f"), filial}});
    if (d.isEmpty())
        return std::nullopt;
    ProdutoReposicao p;
    p.codigo = d.field(0, QStringLiteral("codigo")).asString();
    p.descricao = d.field(0, QStringLiteral("descricao")).asString();
    p.quantidade = d.field(0, QStringLiteral("quantidade")).asCurrency();
    p.qtdprateleiras = d.field(0, QStringLiteral("qtdprateleiras")).asCurrency();
    p.qtddeposito = d.field(0, QStringLiteral("qtddeposito")).asCurrency();
    p.deposito = d.field(0, QStringLiteral("deposito")).asCurrency();
    return p;
}

// A positive quantity goes from deposit to shelves and a negative one comes back. With quantidade
// 10 and 4 on the shelves the deposit is 6: 6 is accepted and 7 refused as MaiorQueDeposito, -4 is
// accepted and -5 refused as RetornoMaior.
RecusaReposicao conferirQuantidade(const ProdutoReposicao& p, Currency q)
{
    if (q < Currency() && -q > p.qtdprateleiras)
        return RecusaReposicao::RetornoMaior;
    if (q > p.deposito)
        return RecusaReposicao::MaiorQueDeposito;
    return RecusaReposicao::Nenhuma;
}

bool incluirItemReposicao(Connection& c, const Sessao& s, qint64 numero, const ItemReposicao& i)
{
    // Selecting from the header makes its state part of the insert: if it is closed, missing or of
    // another branch, no row is selected, nothing is inserted and the result is false. Number and
    // branch are copied from the header itself.
    return c.exec(QStringLiteral("insert into reposicao (numero, data, codigo, descricao, quantidade, operador, "
                                 "codigofilial, observacao) "
                                 "select numero, current_date, :c, :d, :q, :u, codigofilial, :o from contreposicao "
                                 "where numero = :n and codigofilial = :f and encerrada = 'N'"),
                  {{QStringLiteral("c"), i.codigo},
                   {QStringLiteral("d"), i.descricao.left(50)},
                   {QStringLiteral("q"), QVariant::fromValue(i.quantidade)},
                   {QStringLiteral("u"), s.operador.left(10)},
                   {QStringLiteral("o"), i.observacao},
                   {QStringLiteral("n"), numero},
                   {QStringLiteral("f"), s.filial}}) > 0;
}

bool excluirItemReposicao(Connection& c, const Sessao& s, qint64 numero, const QString& codigo)
{
    // The item is named by product code, so every open entry of that product in the document goes
    // at once. Header and item must both be open, and rows are deleted from reposicao only.
    return c.exec(QStringLiteral("delete r from reposicao r join contreposicao h on h.numero = r.numero and "
                                 "h.codigofilial = r.codigofilial where r.numero = :n and r.codigo = :c and "
                                 "r.codigofilial = :f and r.encerrada = 'N' and h.encerrada = 'N'"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}, {QStringLiteral("f"), s.filial}}) > 0;
}

bool encerrarReposicao(Connection& c, const Sessao& s, qint64 numero)
{
    const Params nf = {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}};
    // The claim matches only an open header, so a second closing of the same document changes no
    // row here.
    const Comando reivindicar{QStringLiteral("update contreposicao set encerrada = 'S' where numero = :n and "
                                             "codigofilial = :f and encerrada = 'N'"),
                              nf};
    // With 4 on the shelves and items of 6 and -1, the sum is 5 and the shelves become 9; of a
    // total of 10, the deposit goes from 6 to 1.
    return encerrarDocumento(c, s.filial, reivindicar, [&] {
        // Relative to the shelves as they stand, summed per product: two entries of one product (from
        // two workstations) both count.
        c.exec(QStringLiteral("update %1 p join (select codigo, sum(quantidade) as q from reposicao "
                              "where numero = :n and codigofilial = :f group by codigo) r on r.codigo = p.codigo "
                              "set p.qtdprateleiras = p.qtdprateleiras + r.q where p.codigofilial = :f")
                   .arg(tabelaProdutosDaFilial(s.filial)),
               nf);
        // Marks the items as well, because the lists read the item's own flag: itensReposicao with
        // soAbertos now leaves them out and reposicoesPeriodo starts to show them.
        c.exec(QStringLiteral("update reposicao set encerrada = 'S' where numero = :n and codigofilial = :f"), nf);
    });
}

DataSet reposicoesPeriodo(Connection& c, const QString& filial, const QDate& inicial, const QDate& final)
{
    // The period is that of the items' entry date, even though only closed items are listed.
    return c.select(QStringLiteral("select *, if(coalesce(observacao, '') <> '', 'Obs.', '') as obs from reposicao "
                                   "where codigofilial = :f and data between :i and :fim "
                                   "and encerrada = 'S' order by data, numero, inc"),
                    {{QStringLiteral("f"), filial}, {QStringLiteral("i"), inicial}, {QStringLiteral("fim"), final}});
}

QStringList filiaisReposicao(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    QStringList l;
    // The code comes first, followed by a blank and the description, so the branch can be read
    // back from the start of the text.
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

DataSet linhasDepPrat(Connection& c, const QString& filial, TipoDepPrat tipo)
{
    QString filtro;
    switch (tipo) {
    case TipoDepPrat::PrateleirasDesabastecidas:
        // Goods in the deposit and less than one unit on the shelves: 5 in stock with 0 or 0.5 on
        // the shelves is listed, with 1 it is not.
        filtro = QStringLiteral("quantidade - qtdprateleiras > 0 and qtdprateleiras < 1 and quantidade > 0");
        break;
    case TipoDepPrat::DepositoVazio:
        // Everything in stock is on the shelves, such as 8 of 8; products without stock are left
        // out.
        filtro = QStringLiteral("quantidade - qtdprateleiras = 0 and quantidade > 0");
        break;
    case TipoDepPrat::QuantidadeNegativa:
        // The parentheses are needed because the text is joined to the branch condition with and,
        // which binds tighter than or: without them, negative shelves of other branches would be
        // listed too.
        filtro = QStringLiteral("(quantidade - qtdprateleiras < 0 or qtdprateleiras < 0)");
        break;
    }
    return c.select(QStringLiteral("select codigo, descricao, quantidade, qtdprateleiras, "
                                   "quantidade - qtdprateleiras as deposito from %1 where codigofilial = :f and %2 "
                                   "order by descricao")
                        .arg(tabelaProdutosDaFilial(filial), filtro),
                    {{QStringLiteral("f"), filial}});
}

} // namespace estoque
