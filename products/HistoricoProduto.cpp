/*
 * Collects the movements of one product at one branch and condenses them into entry and exit
 * totals. pesquisar runs its queries in sequence, filling a Historico with the rows of each kind
 * of movement and their summed quantity; the queries share one parameter set, which is cut down to
 * the names each statement uses. Condition texts are built once and reused by several queries, so
 * a change to one affects each of them. resumir then works on the filled Historico alone, without
 * the database.
 */
#include "products/HistoricoProduto.h"

#include "core/SqlHeads.h"

namespace historico {

namespace {

// The parameters a statement names (the connection refuses one it does not use).
Params usados(const QString& sql, const Params& p)
{
    Params r;
    for (const auto& x : p) {
        const QString nome = QLatin1Char(':') + x.first;
        // Each occurrence is tried until one is the whole name; the break then adds the parameter
        // once, however often the statement repeats it.
        for (qsizetype i = sql.indexOf(nome); i >= 0; i = sql.indexOf(nome, i + 1)) {
            const qsizetype fim = i + nome.size();
            // One name can begin another: searching for :f first meets :fim, where the next
            // character is a letter, so the search goes on to the real :f. The end of the
            // statement also ends a name.
            if (fim >= sql.size() || !(sql.at(fim).isLetterOrNumber() || sql.at(fim) == u'_')) {
                r.push_back(x);
                break;
            }
        }
    }
    return r;
}

DataSet ler(Connection& c, const QString& sql, const Params& p)
{
    return c.select(sql, usados(sql, p));
}

// The first column of a one-row sum.
Currency soma(Connection& c, const QString& sql, const Params& p)
{
    const DataSet d = ler(c, sql, p);
    // The column is reached through its own name, so the sums need no alias. No row gives zero.
    return d.isEmpty() ? Currency() : d.field(0, d.fieldInfo(0).name).asCurrency();
}

} // namespace

// Makes a LIKE pattern that matches the typed text literally at the start: A_1 becomes A\_1%,
// which finds A_1 and A_12 but not AB1. The backslash is escaped too, or it would alter the
// meaning of the character after it.
QString prefixoLote(const QString& texto)
{
    QString r;
    for (const QChar ch : texto) {
        if (ch == u'%' || ch == u'_' || ch == u'\\')
            r += QLatin1Char('\\');
        r += ch;
    }
    return r + QLatin1Char('%');
}

QString textoResumo(Currency v)
{
    const QString t = v.format(u"###,###,###,##0.00").trimmed();
    return t;
}

Historico pesquisar(Connection& c, const Filtro& f)
{
    Historico h;
    // One set serves all the queries below. ler removes what a statement does not name, so a new
    // parameter can be added here without touching the others.
    Params p = {{QStringLiteral("ini"), f.inicio},
                {QStringLiteral("fim"), f.fim},
                {QStringLiteral("f"), f.filial},
                {QStringLiteral("c"), f.codigo}};
    // The batch narrows receipts, sales and losses only when one is typed: an empty box keeps the rows
    // without a batch too.
    QString lote, loteEnt;
    if (!f.lote.isEmpty()) {
        // The same condition in two spellings: loteEnt names the table for the receipt sum, which
        // joins moventradas, and lote is for statements on a single table.
        p.emplace_back(QStringLiteral("l"), prefixoLote(f.lote));
        lote = QStringLiteral(" and lote like :l");
        loteEnt = QStringLiteral(" and ent.lote like :l");
    }
    // Carries the where, so it must come first in a condition text and the fragments after it
    // begin with and. Both end dates belong to the period.
    const QString periodo = QStringLiteral(" where data between :ini and :fim");

    // Receipts marked as transfers stay out of this sum. A sum over no rows is NULL in SQL, which
    // the coalesce turns into 0; the other sums use it for the same reason.
    h.qtdEntradas = soma(c,
                         QStringLiteral("select coalesce(sum(ent.quantidade), 0) from entradas ent join moventradas "
                                        "mov on ent.numero = mov.numero where ent.data between :ini and :fim") +
                             loteEnt +
                             QStringLiteral(" and ent.codigofilial = :f and ent.codigo = :c and ent.lancada = 'X' "
                                            "and mov.transferencia = '0'"),
                         p);
    h.entradas = ler(c, sqlTotaisItensEntrada + periodo + lote +
                              QStringLiteral(" and codigofilial = :f and codigo = :c and lancada = 'X' group by inc "
                                             "order by data, inc"),
                          p);
    // Shared by the sum and the list, so both cover the same adjustments. Differences are added
    // with their sign: 5 and -2 give 3.
    const QString acerto = periodo + QStringLiteral(" and codigofilial = :f and codigo = :c and origem = 'produtos'");
    h.qtdAcerto = soma(c, QStringLiteral("select coalesce(sum(diferenca), 0) from acerto") + acerto, p);
    h.acertos =
        ler(c, QStringLiteral("select * from acerto") + acerto + QStringLiteral(" order by data, hora, id"), p);
    h.balancos = ler(c, QStringLiteral("select * from balanco where dataencerramento between :ini and :fim and "
                                         "codigofilial = :f and codigo = :c and encerrado = 'S' order by "
                                         "dataencerramento, inc"),
                          p);
    h.qtdBalanco = soma(c,
                        QStringLiteral("select coalesce(sum(diferenca), 0) from balanco") + periodo +
                            QStringLiteral(" and codigofilial = :f and codigo = :c"),
                        p);
    // Takes the rows where the product is on either side. With 10 leaving in one transfer and 4
    // arriving in another, the sum below gives 6, and it turns negative when more arrives than
    // leaves. A row with the product on both sides counts only as an exit.
    const QString transprd = periodo + QStringLiteral(" and codigofilial = :f and (codigo = :c or codigodestino = :c)");
    // A transfer leaves the origin with its quantity and reaches the destination with the destination's
    // quantity: the exit of the product is what left it less what reached it.
    h.qtdTransfProdutos = soma(c,
                               QStringLiteral("select coalesce(sum(if(codigo = :c, quantidade, 0)) - "
                                              "sum(if(codigodestino = :c and codigo <> :c, quantidadedestino, 0)), 0) "
                                              "from transprd") +
                                   transprd,
                               p);
    h.transfProdutos =
        ler(c, QStringLiteral("select * from transprd") + transprd + QStringLiteral(" order by data, inc"), p);
    // The same movtransf row is an exit in the history of the origin branch and an entry in that
    // of the destination; only the branch column differs between the two conditions.
    const QString saidas = periodo + QStringLiteral(" and filialorigem = :f and codigo = :c and lancada = 'X'");
    const QString chegadas = periodo + QStringLiteral(" and filialdestino = :f and codigo = :c and lancada = 'X'");
    h.qtdTransfSaidas = soma(c, QStringLiteral("select coalesce(sum(quantidade), 0) from movtransf") + saidas, p);
    h.transfSaidas =
        ler(c, QStringLiteral("select * from movtransf") + saidas + QStringLiteral(" order by data, numero"), p);
    h.qtdTransfEntradas = soma(c, QStringLiteral("select coalesce(sum(quantidade), 0) from movtransf") + chegadas, p);
    h.transfEntradas =
        ler(c, QStringLiteral("select * from movtransf") + chegadas + QStringLiteral(" order by data, numero"), p);

    h.saldoInicial =
        soma(c,
             QStringLiteral("select coalesce((select quantidadeanterior from vendaarquivo where codigo = "
                            ":c and codigofilial = :f and cancelado = 'N' order by data, inc limit 1), 0)"),
             p);
    // Used on both vendaarquivo and venda, so closed and open sales are chosen by the same rules
    // and can be added together.
    const QString venda = periodo + lote + QStringLiteral(" and codigofilial = :f and cancelado = 'N' and codigo = :c");
    h.vendas = ler(c, sqlCamposItensVenda + QStringLiteral(" vendaarquivo") + venda +
                            QStringLiteral(" order by data, documento, inc"),
                        p);
    // Counted in units, not packages: 3 sold with an embalagem of 12 add 36.
    h.qtdVendasFechadas =
        soma(c, QStringLiteral("select coalesce(sum(quantidade * embalagem), 0) from vendaarquivo") + venda, p);
    // Aggregates without a group by return exactly one row, so row 0 can be read even when there
    // are no open sales; the result is then 0 and an empty operator. With several operators, min
    // keeps the first in sort order.
    const DataSet aberto = ler(c, 
        QStringLiteral("select coalesce(sum(quantidade * embalagem), 0) as q, coalesce(min(operador), '') as o "
                       "from venda") +
            venda,
        p);
    h.qtdNaoEncerradas = aberto.field(0, QStringLiteral("q")).asCurrency();
    h.operadorNaoEncerradas = aberto.field(0, QStringLiteral("o")).asString();
    h.qtdVendas = h.qtdVendasFechadas + h.qtdNaoEncerradas;

    const QString perdas = periodo + lote + QStringLiteral(" and codigo = :c and codigofilial = :f");
    h.perdas =
        ler(c, QStringLiteral("select * from produtosperdas") + perdas + QStringLiteral(" order by data, inc"), p);
    h.qtdPerdas = soma(c, QStringLiteral("select coalesce(sum(quantidade), 0) from produtosperdas") + perdas, p);

    // A return counts only when it is both encerrado and finalizada. The batch does not narrow
    // returns.
    const QString dev =
        periodo + QStringLiteral(" and codigo = :c and codigofilial = :f and encerrado = 'S' and finalizada = 'S'");
    // Value and quantity come from the same rows: 2 at 5.00 and 1 at 3.00 give 13.00 and 3.
    const DataSet td = ler(c, 
        QStringLiteral("select coalesce(sum(quantidade * preco), 0) as t, coalesce(sum(quantidade), 0) as q from "
                       "devolucao") +
            dev,
        p);
    h.totalDevCliente = td.field(0, QStringLiteral("t")).asCurrency();
    h.qtdDevCliente = td.field(0, QStringLiteral("q")).asCurrency();
    h.devCliente = ler(c, QStringLiteral("select * from devolucao") + dev + QStringLiteral(" order by data, inc"), p);

    const QString venc = periodo + QStringLiteral(" and codigofilial = :f and encerrado = 'S' and codigo = :c");
    // dias counts from the database server's current date, not from the period: 10 means ten days
    // left, -3 means expired three days ago.
    h.devFornecedor = ler(c, QStringLiteral("select *, to_days(datavencimento) - to_days(current_date) as dias "
                                              "from produtosvencidos") +
                                   venc + QStringLiteral(" order by data, inc"),
                               p);
    // The count tells no rows from a sum of zero. Without rows the sum is NULL and
    // qtdDevFornecedor stays unset.
    const DataSet qv =
        ler(c, QStringLiteral("select count(*) as n, sum(quantidade) as q from produtosvencidos") + venc, p);
    if (qv.field(0, QStringLiteral("n")).asInteger() > 0)
        h.qtdDevFornecedor = qv.field(0, QStringLiteral("q")).asCurrency();

    // The left joins keep a held row even when its client or product record is missing; those
    // columns are then null. The manufacturer is read from the product's 00001 record, whatever
    // branch is searched.
    h.retidos = ler(c, 
        QStringLiteral("select r.*, cl.codigo as codigocliente, cl.nome, cl.endereco, cl.bairro, cl.numero, "
                       "cl.cidade, cl.estado, cl.telefone, pr.fabricante from produtosretidos r left join clientes cl "
                       "on r.codigocli = cl.codigo left join produtos pr on pr.codigo = r.codigo and pr.codigofilial = "
                       "'00001' where r.data between :ini and :fim and r.codigo = :c and r.codigofilial = :f order by "
                       "r.data, r.inc"),
        p);
    return h;
}

Resumo resumir(const Historico& h, Currency qtdretida)
{
    Resumo r;
    r.saldoInicial = h.saldoInicial;
    r.entradas = h.qtdEntradas;
    r.devCliente = h.qtdDevCliente;
    r.acerto = h.qtdAcerto;
    r.balanco = h.qtdBalanco;
    r.transfEntradas = h.qtdTransfEntradas;
    // The opening balance is part of the entries: 10 + 20 + 1 - 2 + 0 + 5 gives 34. Adjustments
    // and stock counts may be negative and lower the sum.
    r.somaEntradas = r.saldoInicial + r.entradas + r.devCliente + r.acerto + r.balanco + r.transfEntradas;
    r.vendas = h.qtdVendas;
    // An unset quantity, meaning no supplier returns were found, counts as zero.
    r.devFornecedor = h.qtdDevFornecedor.value_or(Currency());
    r.perdas = h.qtdPerdas;
    r.transfSaidas = h.qtdTransfSaidas;
    r.transfProdutos = h.qtdTransfProdutos;
    // Comes from the caller, because pesquisar only lists the held rows and does not sum them.
    r.retida = qtdretida;
    // transfProdutos is already a net exit, so a negative value reduces this sum: 25 + 0 + 1 + 3 -
    // 4 + 2 gives 27.
    r.somaSaidas = r.vendas + r.devFornecedor + r.perdas + r.transfSaidas + r.transfProdutos + r.retida;
    return r;
}

} // namespace historico
