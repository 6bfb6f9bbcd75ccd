/*
 * Keeps loss protocols from creation to closing, with a header in contperdas and items in
 * produtosperdas joined by numero. Changing the CFOP, deleting an item and closing each test
 * encerrada inside the statement that makes the change, so on a closed protocol they match no row.
 * Closing is one transaction that marks the header first and then takes the item sums off the
 * product tables. The reading functions return open and closed protocols alike.
 */
#include "stock/ProtocoloPerdas.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace estoque {

namespace {

Params paramProtocolo(qint64 n)
{
    return {{QStringLiteral("n"), n}};
}

} // namespace

qint64 criarProtocolo(Connection& c, const Sessao& s, const QString& cfop)
{
    c.exec(QStringLiteral("insert into contperdas (data, codigofilial, cfop, operador, ip) values "
                          "(current_date, :f, :cfop, :op, :ip)"),
           {{QStringLiteral("f"), s.filial},
            {QStringLiteral("cfop"), cfop.trimmed().left(5)},
            {QStringLiteral("op"), s.operador.left(10)},
            {QStringLiteral("ip"), s.estacao.left(15)}});
    // The database assigns the protocol's number, so it must be read on this same connection
    // before another insert replaces it.
    return qint64(c.lastInsertId());
}

DataSet protocoloPerdas(Connection& c, qint64 n)
{
    return c.select(QStringLiteral("select * from contperdas where numero = :n"), paramProtocolo(n));
}

DataSet itensProtocolo(Connection& c, qint64 n)
{
    // Rows of number 0 belong to no protocol; the second condition makes a call with 0 return
    // nothing instead of all of them.
    return c.select(QStringLiteral("select * from produtosperdas where numero = :n and numero > 0 order by inc"),
                    paramProtocolo(n));
}

DataSet listaProtocolos(Connection& c)
{
    return c.select(
        QStringLiteral("select numero, data, encerrada, codigofilial, cfop from contperdas order by numero"));
}

QString descricaoCfop(Connection& c, const QString& codigo)
{
    return c
        .scalar(QStringLiteral("select descricao from nfoperacao where codigo = :c limit 1"),
                {{QStringLiteral("c"), codigo.trimmed()}})
        .toString();
}

void gravarCfop(Connection& c, qint64 n, const QString& cfop)
{
    // On a closed or missing protocol this updates no row, and the caller is not told.
    c.exec(QStringLiteral("update contperdas set cfop = :cfop where numero = :n and encerrada <> 'S'"),
           {{QStringLiteral("cfop"), cfop.trimmed().left(5)}, {QStringLiteral("n"), n}});
}

bool excluirItemProtocolo(Connection& c, qint64 n, qint64 inc)
{
    // Both numero and inc must match, so the inc of another protocol's item deletes nothing. The
    // header is tested in the same statement, leaving no gap between check and delete.
    return c.exec(QStringLiteral("delete from produtosperdas where numero = :n and inc = :i and numero > 0 and exists "
                                 "(select 1 from contperdas where numero = :n and encerrada <> 'S')"),
                  {{QStringLiteral("n"), n}, {QStringLiteral("i"), inc}}) > 0;
}

// With a stock of 10 and two items of 2 and 3 of one product, the grouped sum is 5 and the stock
// becomes 5. Without the grouping, a joined update would change the product row once and lose one
// item. Items of branch 00001 go to produtos and those of other branches to produtosfilial; the
// two filters exclude each other, so no item is taken off twice. The join skips an item without a
// product row, and nothing stops a stock from going below zero.
EncerramentoPerdas encerrarProtocolo(Connection& c, qint64 n)
{
    EncerramentoPerdas r = EncerramentoPerdas::Encerrado;
    db::emTransacao(c, [&] {
        // Set again inside the body, so that a run of it never starts with the result of an
        // earlier one.
        r = EncerramentoPerdas::Encerrado;
        // The claim: of two workstations closing one protocol, one changes it and the other finds it
        // closed (its update waits for the first's commit and then matches nothing).
        if (c.exec(QStringLiteral("update contperdas set encerrada = 'S' where numero = :n and encerrada <> 'S'"),
                   paramProtocolo(n)) == 0) {
            r = EncerramentoPerdas::NaoAberto;
            return;
        }
        // Counted after the claim, before any stock is touched.
        if (c.scalar(QStringLiteral("select count(*) from produtosperdas where numero = :n and numero > 0"),
                     paramProtocolo(n))
                .toInt() == 0) {
            r = EncerramentoPerdas::SemItens;
            // Leaving by return raises no error that would undo the claim, so the header is opened
            // again by hand. No test of encerrada is needed: this transaction has just set it.
            c.exec(QStringLiteral("update contperdas set encerrada = 'N' where numero = :n"), paramProtocolo(n));
            return;
        }
        // Each item lowers the stock of its own branch's row; items of one product are summed so that two
        // rows of it both count.
        for (const auto& [tabela, filtro] :
             {std::pair{QStringLiteral("produtos"), QStringLiteral("codigofilial = '00001'")},
              std::pair{QStringLiteral("produtosfilial"), QStringLiteral("codigofilial <> '00001'")}})
            c.exec(QStringLiteral("update %1 p join (select codigo, codigofilial, sum(quantidade) as q, "
                                  "sum(qtddeposito) as d, sum(qtdprateleiras) as pr from produtosperdas "
                                  "where numero = :n and numero > 0 and %2 group by codigo, codigofilial) s "
                                  "on p.codigo = s.codigo and p.codigofilial = s.codigofilial "
                                  "set p.quantidade = p.quantidade - s.q, p.qtddeposito = p.qtddeposito - s.d, "
                                  "p.qtdprateleiras = p.qtdprateleiras - s.pr")
                       .arg(tabela, filtro),
                   paramProtocolo(n));
    });
    return r;
}

} // namespace estoque
