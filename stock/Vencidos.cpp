/*
 * Keeps the documents for expired goods in contvencidos and produtosvencidos and takes their
 * quantities out of the branch's stock when a document is closed. The number returned by
 * criarDocumentoVencidos ties the items to their header, and closing sums those items per product.
 * No state is held between calls: the encerrada column alone tells whether a document is open.
 * Item inserts and deletes test it within their own statement, and closing sets it before touching
 * the product table.
 */
#include "stock/Vencidos.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace estoque {

qint64 proximoNumeroVencidos(Connection& c)
{
    // The max of an empty table is null, which coalesce turns into 0, so the first number proposed
    // is 1. Nothing is reserved: criarDocumentoVencidos does not take this number, so two
    // workstations may be shown the same one.
    return c.scalar(QStringLiteral("select coalesce(max(numero), 0) + 1 from contvencidos")).toLongLong();
}

qint64 criarDocumentoVencidos(Connection& c, const Sessao& s, const QString& fornecedor, const QString& obs)
{
    // Neither numero nor encerrada is named, so both are left to the table. The texts are cut to
    // 10, 15 and 50 characters here, while obs goes in whole.
    c.exec(QStringLiteral("insert into contvencidos (data, codigofilial, operador, ip, fornecedor, obs) values "
                          "(current_date, :f, :op, :ip, :forn, :obs)"),
           {{QStringLiteral("f"), s.filial},
            {QStringLiteral("op"), s.operador.left(10)},
            {QStringLiteral("ip"), s.estacao.left(15)},
            {QStringLiteral("forn"), fornecedor.left(50)},
            {QStringLiteral("obs"), obs}});
    // The key belongs to the last insert on this connection, so it must be read before another
    // insert runs on c.
    return qint64(c.lastInsertId());
}

DataSet documentoVencidos(Connection& c, qint64 numero, const QString& filial)
{
    return c.select(QStringLiteral("select * from contvencidos where numero = :n and codigofilial = :f"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
}

DataSet itensVencidos(Connection& c, qint64 numero, const QString& filial)
{
    // The inc tie-break keeps several lots of one product in a fixed order; it is also the value
    // excluirItemVencido needs to pick one of them.
    return c.select(QStringLiteral("select * from produtosvencidos where numero = :n and codigofilial = :f "
                                   "order by produto, inc"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
}

DataSet vencidosAbertos(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select numero, data, fornecedor from contvencidos where codigofilial = :f "
                                   "and encerrada = 'N' order by numero desc"),
                    {{QStringLiteral("f"), filial}});
}

QStringList empresasFornecedores(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select empresa from fornecedores order by empresa"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("empresa")).asString();
    return l;
}

DataSet produtoVencido(Connection& c, const Sessao& s, const QString& texto, bool codigoAutomatico)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The length is taken after trimming, so stray spaces cannot turn a code into a barcode. With
    // codigoAutomatico on, a 13-digit text searches codigobarras, while "1234567", with 7
    // characters, still searches codigo.
    const QString coluna = t.size() > 7 && codigoAutomatico ? QStringLiteral("codigobarras") : QStringLiteral("codigo");
    // Table and column names cannot be bound, so they go in through arg, while the typed text
    // stays a parameter. deposito is not read but derived: 10 in quantidade with 3 in
    // qtdprateleiras gives 7.
    return c.select(QStringLiteral("select *, quantidade - qtdprateleiras as deposito from %1 where %2 = :c"
                                   " and codigofilial = :f limit 1")
                        .arg(s.tabelaDeProdutos(), coluna),
                    {{QStringLiteral("c"), t}, {QStringLiteral("f"), s.filial}});
}

InclusaoVencido incluirItemVencido(Connection& c, const Sessao& s, const ItemVencido& item)
{
    // The database copies the product's figures in the same statement that checks the header, so
    // there is no gap between testing that the document is open and writing the item. A missing
    // product and a closed document both end in zero rows inserted, and limit 1 allows one item
    // per call.
    const qint64 n = c.exec(
        QStringLiteral(
            "insert into produtosvencidos (codigofilial, codigo, produto, quantidade, data, operador, numero,"
            " datavencimento, custo, customedio, precovenda, tipo, lote, fornecedor, qtdprateleiras, grupo,"
            " subgrupo, situacao, icms, tributacao, ipi, cofins, pis, percentualRedBaseCalcICMS, icmsst,"
            " percentualRedBaseCalcICMSST, mvast, aliquotaIPI, fabricante)"
            " select :f, codigo, descricao, :q, current_date, :op, :n, :venc, custo, customedio, precovenda, 'V',"
            " :lote, :forn, :prat, grupo, subgrupo, left(situacao, 15), icms, left(tributacao, 2), ipi, cofins, pis,"
            " percentualRedBaseCalcICMS, ICMsST, percentualRedICMsST, percentualMargVlrAdICMsST, aliquotaIPI,"
            " left(fabricante, 30) from %1 where codigo = :cod and codigofilial = :f and exists"
            " (select 1 from contvencidos where numero = :n and codigofilial = :f and encerrada <> 'S') limit 1")
            .arg(s.tabelaDeProdutos()),
        {{QStringLiteral("f"), s.filial},
         {QStringLiteral("q"), item.quantidade.toSql()},
         {QStringLiteral("op"), s.operador.left(10)},
         {QStringLiteral("n"), item.numero},
         {QStringLiteral("venc"), item.vencimento},
         {QStringLiteral("lote"), item.lote.left(15)},
         {QStringLiteral("forn"), item.fornecedor.left(50)},
         {QStringLiteral("prat"), item.qtdprateleiras.toSql()},
         {QStringLiteral("cod"), item.codigo.trimmed()}});
    if (n > 0)
        return InclusaoVencido::Incluido;
    // Zero rows has two causes, so the header is read again to tell them apart. isEmpty must be
    // tested first, because field(0) needs a row; an open header leaves the product as the cause.
    return documentoVencidos(c, item.numero, s.filial).isEmpty() ||
                   documentoVencidos(c, item.numero, s.filial).field(0, QStringLiteral("encerrada")).asString() ==
                       QLatin1String("S")
               ? InclusaoVencido::DocumentoFechado
               : InclusaoVencido::ProdutoAusente;
}

bool excluirItemVencido(Connection& c, const Sessao& s, qint64 numero, qint64 inc)
{
    // inc picks the row, while numero and the branch confine it to the document the caller has in
    // hand. A closed document matches nothing, so the items already taken from stock stay on
    // record.
    return c.exec(QStringLiteral("delete from produtosvencidos where numero = :n and inc = :i and codigofilial = :f "
                                 "and exists (select 1 from contvencidos where numero = :n and codigofilial = :f "
                                 "and encerrada <> 'S')"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("i"), inc}, {QStringLiteral("f"), s.filial}}) > 0;
}

bool encerrarVencidos(Connection& c, const Sessao& s, qint64 numero)
{
    bool encerrado = false;
    db::emTransacao(c, [&] {
        // The header is claimed before the stock moves. A second closing finds encerrada already
        // 'S', changes no row and stops at the test below, so the same goods are not subtracted
        // twice.
        encerrado = c.exec(QStringLiteral("update contvencidos set encerrada = 'S', dataencerramento = current_date "
                                          "where numero = :n and codigofilial = :f and encerrada <> 'S'"),
                           {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}}) > 0;
        if (!encerrado)
            return;
        // The items are summed first because a joined update changes a product row once, however
        // many items match it. Lots of 3 and 2, with 1 of them on the shelves, become one row of 5
        // and 1: quantidade goes from 20 to 15, qtdprateleiras from 4 to 3 and qtdvencidos from 0
        // to 5.
        c.exec(QStringLiteral("update %1 p join (select codigo, sum(quantidade) as q, sum(qtdprateleiras) as pr "
                              "from produtosvencidos where numero = :n and codigofilial = :f group by codigo) v "
                              "on p.codigo = v.codigo and p.codigofilial = :f "
                              "set p.quantidade = p.quantidade - v.q, p.qtdprateleiras = p.qtdprateleiras - v.pr, "
                              "p.qtdvencidos = p.qtdvencidos + v.q")
                   .arg(tabelaProdutosDaFilial(s.filial)),
               {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
    });
    return encerrado;
}

} // namespace estoque
