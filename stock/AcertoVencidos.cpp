/*
 * Settles expired products with their supplier. A station marks expired rows, builds a list of
 * substitutes from them or by hand, and concluirAcerto then closes the marked rows and books the
 * substitutes as stock entries or as losses, depending on the form of settlement. Marks and
 * unresolved substitutes are kept in the database under the station's ip, which is how the
 * functions find their own rows and how several stations can work side by side. The settlement
 * captures the keys of its rows first and works from those keys to the end.
 */
#include "stock/AcertoVencidos.h"

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace estoque {

namespace {

// Builds everything from "from" onwards, so the list and its total put their own columns in front
// and cannot differ in which rows they cover. p is overwritten, not added to. The left join keeps
// expired rows whose document is missing.
QString condicoesVencidos(const FiltroVencidos& f, Params& p)
{
    p = {{QStringLiteral("i"), f.inicio}, {QStringLiteral("fim"), f.fim}, {QStringLiteral("f"), f.filial.left(5)}};
    QString sql = QStringLiteral(" from produtosvencidos v left join contvencidos d on d.numero = v.numero"
                                 " where v.datavencimento between :i and :fim and v.codigofilial = :f");
    if (f.fornecedor != QLatin1String("Todos")) {
        sql += QStringLiteral(" and v.fornecedor = :forn");
        p.push_back({QStringLiteral("forn"), f.fornecedor});
    }
    // 1 asks for settled rows, 2 for open ones; any other value leaves both in.
    if (f.situacao == 1)
        sql += QStringLiteral(" and v.encerrado = 'S'");
    else if (f.situacao == 2)
        sql += QStringLiteral(" and v.encerrado = 'N'");
    if (!f.lote.trimmed().isEmpty()) {
        sql += QStringLiteral(" and v.lote = :lote");
        p.push_back({QStringLiteral("lote"), f.lote.trimmed()});
    }
    return sql;
}

Params paramEstacao(const QString& estacao)
{
    return {{QStringLiteral("ip"), estacao}};
}

// "in (1, 2, 3)" of captured keys (integers read from the database, never typed text).
QString listaChaves(const DataSet& d, const QString& campo)
{
    // Two rows with keys 4 and 9 give "(4, 9)". No rows give "()", which SQL does not accept, so a
    // caller must test for an empty set first, as concluirAcerto does.
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << QString::number(d.field(i, campo).asInteger());
    return QStringLiteral("(") + l.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The values of a statement, taken by name from the settlement's values.
Params valoresAcerto(const Params& todos, std::initializer_list<const char*> nomes)
{
    Params p;
    for (const char* n : nomes)
        for (const auto& v : todos)
            if (v.first == QLatin1String(n))
                p.push_back(v);
    return p;
}

// An order number of 0 or below means no order, and is passed on as an empty value instead of a
// number.
QVariant pedidoOuNulo(qint64 pedido)
{
    return pedido > 0 ? QVariant(pedido) : QVariant();
}

} // namespace

// dias counts the days since expiry: 3 for a product that expired three days ago, -2 for one that
// has two days left. A row without a document shows 'N' in documentoencerrado. The X appears for a
// mark of any station, not just the caller's.
DataSet listarVencidos(Connection& c, const FiltroVencidos& f)
{
    Params p;
    const QString onde = condicoesVencidos(f, p);
    return c.select(QStringLiteral("select if(v.marcado = 'S', 'X', '') as marca, v.*,"
                                   " to_days(current_date) - to_days(v.datavencimento) as dias,"
                                   " coalesce(d.encerrada, 'N') as documentoencerrado") +
                        onde + QStringLiteral(" order by v.produto, v.inc"),
                    p);
}

// The same rows as listarVencidos for the same filter. The coalesce turns the null sum of an empty
// selection into 0.
Currency custoVencidos(Connection& c, const FiltroVencidos& f)
{
    Params p;
    const QString onde = condicoesVencidos(f, p);
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(v.quantidade * v.custo), 0)") + onde, p).toString());
}

// Flips the mark in a single statement, so two stations cannot both take the same row. An unmarked
// row becomes the caller's; a row marked by this station is released; one marked by another
// station is not matched. The result is also false when the row is settled, belongs to another
// branch, or its document is not closed.
bool alternarMarca(Connection& c, qint64 inc, const QString& filial, const QString& estacao)
{
    return c.exec(QStringLiteral("update produtosvencidos v join contvencidos d on d.numero = v.numero "
                                 "set v.marcado = if(v.marcado = 'S', 'N', 'S'), v.ip = :ip "
                                 "where v.inc = :inc and v.codigofilial = :f and v.encerrado = 'N' "
                                 "and d.encerrada = 'S' and (v.marcado <> 'S' or v.ip = :ip)"),
                  {{QStringLiteral("ip"), estacao}, {QStringLiteral("inc"), inc}, {QStringLiteral("f"), filial}}) > 0;
}

Currency custoMarcado(Connection& c, const QString& filial, const QString& estacao)
{
    // The test on encerrado matters: concluirAcerto closes rows without clearing their mark, and
    // those must not be counted again.
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(quantidade * custo), 0) from produtosvencidos where "
                                "marcado = 'S' and ip = :ip and encerrado = 'N' and codigofilial = :f"),
                 {{QStringLiteral("ip"), estacao}, {QStringLiteral("f"), filial}})
            .toString());
}

// Has no condition on branch or encerrado, so it also clears the marks left on rows already
// settled.
void desmarcarEstacao(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("update produtosvencidos set marcado = 'N' where marcado = 'S' and ip = :ip"),
           paramEstacao(estacao));
}

// Rebuilds the station's substitute list from its marked rows, one substitute for each. Unresolved
// substitutes from before are deleted, including those added by hand or with an altered quantity,
// so calling it again starts the list afresh. Both steps share a transaction, so a failed insert
// does not lose the old list.
void processarSubstitutos(Connection& c, const Sessao& s, const QString& filial, int forma, qint64 pedido)
{
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("delete from produtosvencidosubtitutos where ip = :ip and resolvido = 'N'"),
               paramEstacao(s.estacao));
        c.exec(QStringLiteral("insert into produtosvencidosubtitutos (codigo, quantidade, descricao, custo, grupo,"
                              " subgrupo, situacao, fabricante, fornecedor, ip, codigofilial, data, pedidocompra,"
                              " interpolador, tipo) select codigo, quantidade, produto, custo, grupo, subgrupo,"
                              " situacao, fabricante, fornecedor, :ip, :f, current_date, :ped, current_timestamp,"
                              " :tipo from produtosvencidos where marcado = 'S' and ip = :ip and encerrado = 'N'"
                              " and codigofilial = :f order by produto, inc"),
               {{QStringLiteral("ip"), s.estacao},
                {QStringLiteral("f"), filial.left(5)},
                {QStringLiteral("ped"), pedidoOuNulo(pedido)},
                {QStringLiteral("tipo"), QString::number(forma)}});
    });
}

DataSet substitutos(Connection& c, const QString& estacao)
{
    return c.select(QStringLiteral("select * from produtosvencidosubtitutos where ip = :ip and resolvido = 'N' "
                                   "order by id"),
                    paramEstacao(estacao));
}

// Rounded after the sum, so the cents of single rows are not lost one by one.
Currency totalSubstitutos(Connection& c, const QString& estacao)
{
    return Currency::fromString(c.scalar(QStringLiteral("select coalesce(sum(quantidade * custo), 0) from "
                                                        "produtosvencidosubtitutos where ip = :ip and resolvido = 'N'"),
                                         paramEstacao(estacao))
                                    .toString())
        .rounded(2);
}

// Adds a product by its code, taking description, cost and groups from the branch's product table.
// The result is false when that table has no such product. fabricante and situacao are cut to 30
// and 15 characters.
bool adicionarSubstituto(Connection& c, const Sessao& s, const QString& filial, const QString& codigo,
                         Currency quantidade, int forma, qint64 pedido)
{
    return c.exec(QStringLiteral("insert into produtosvencidosubtitutos (codigo, descricao, custo, quantidade, ip,"
                                 " codigofilial, data, pedidocompra, tipo, grupo, subgrupo, fabricante, situacao)"
                                 " select codigo, descricao, custo, :q, :ip, :f, current_date, :ped, :tipo, grupo,"
                                 " subgrupo, left(fabricante, 30), left(situacao, 15) from %1"
                                 " where codigo = :cod and codigofilial = :f limit 1")
                      .arg(tabelaProdutosDaFilial(filial.left(5))),
                  {{QStringLiteral("q"), quantidade.toSql()},
                   {QStringLiteral("ip"), s.estacao},
                   {QStringLiteral("f"), filial.left(5)},
                   {QStringLiteral("ped"), pedidoOuNulo(pedido)},
                   {QStringLiteral("tipo"), QString::number(forma)},
                   {QStringLiteral("cod"), codigo.trimmed()}}) > 0;
}

// Addresses the substitute by product code and not by id: if the station's list holds the same
// code twice, both rows get this quantity. excluirSubstituto removes them in the same way.
void alterarQuantidadeSubstituto(Connection& c, const QString& estacao, const QString& codigo, Currency quantidade)
{
    c.exec(QStringLiteral("update produtosvencidosubtitutos set quantidade = :q where ip = :ip and resolvido = 'N' "
                          "and codigo = :c"),
           {{QStringLiteral("q"), quantidade.toSql()}, {QStringLiteral("ip"), estacao}, {QStringLiteral("c"), codigo}});
}

void excluirSubstituto(Connection& c, const QString& estacao, const QString& codigo)
{
    c.exec(QStringLiteral("delete from produtosvencidosubtitutos where ip = :ip and resolvido = 'N' and codigo = :c"),
           {{QStringLiteral("ip"), estacao}, {QStringLiteral("c"), codigo}});
}

// Settles the station's marked rows of one branch in a single transaction and returns their cost,
// their number and how many substitutes were booked. a.forma decides what becomes of the
// substitutes: 1 and 2 bring them into stock, any other value records them as losses.
ResultadoAcerto concluirAcerto(Connection& c, const Sessao& s, const Acerto& a)
{
    ResultadoAcerto r;
    const QString tabela = tabelaProdutosDaFilial(a.filial.left(5));
    db::emTransacao(c, [&] {
        // Cleared inside the body, so that running it anew could not keep figures from an earlier
        // attempt.
        r = ResultadoAcerto{};
        // The rows this settlement works on, captured and locked at its start: marks or substitutes
        // made meanwhile by this or another workstation are not taken in half.
        const DataSet itens = c.select(QStringLiteral("select inc, quantidade, custo from produtosvencidos where "
                                                      "ip = :ip and marcado = 'S' and encerrado = 'N' and "
                                                      "codigofilial = :f for update"),
                                       {{QStringLiteral("ip"), s.estacao}, {QStringLiteral("f"), a.filial.left(5)}});
        const DataSet subst = c.select(QStringLiteral("select id from produtosvencidosubtitutos where ip = :ip and "
                                                      "resolvido = 'N' for update"),
                                       paramEstacao(s.estacao));
        // With nothing marked, the substitutes are left alone and the result stays as initialised.
        if (itens.isEmpty())
            return;
        Currency custo;
        for (int i = 0; i < itens.recordCount(); ++i)
            custo += itens.field(i, QStringLiteral("quantidade")).asCurrency() *
                     itens.field(i, QStringLiteral("custo")).asCurrency();
        // Rounded once, after adding: two rows of 1 at 0.125 give 0.25, where rounding each first
        // could give 0.26.
        r.custo = custo.rounded(2);
        r.itens = itens.recordCount();
        // From here on rows are chosen by key. The conditions used to find them stop matching as
        // soon as encerrado or resolvido changes.
        const QString incs = listaChaves(itens, QStringLiteral("inc"));
        const Params base{{QStringLiteral("op"), s.operador.left(10)},
                          {QStringLiteral("f"), a.filial.left(5)},
                          {QStringLiteral("ped"), pedidoOuNulo(a.pedido)},
                          {QStringLiteral("obs"), a.observacao}};
        // Grouped by product so that several expired rows of one product all count: rows of 2 and
        // 3 take 5 off qtdvencidos.
        c.exec(QStringLiteral("update %1 p join (select codigo, sum(quantidade) as q from produtosvencidos "
                              "where inc in %2 group by codigo) v on p.codigo = v.codigo and p.codigofilial = :f "
                              "set p.qtdvencidos = p.qtdvencidos - v.q, p.marcado = 'X', p.operador = :op")
                   .arg(tabela, incs),
               valoresAcerto(base, {"op", "f"}));
        c.exec(QStringLiteral("update produtosvencidos set encerrado = 'S', pedidocompra = :ped, "
                              "interpolador = current_timestamp where inc in %1")
                   .arg(incs),
               valoresAcerto(base, {"ped"}));
        // Without substitutes the settlement ends here, with the expired rows closed. The return
        // also keeps an empty key list out of the statements below.
        if (subst.isEmpty())
            return;
        const QString ids = listaChaves(subst, QStringLiteral("id"));
        if (a.forma == 1 || a.forma == 2) {
            // The join resolves only substitutes whose product exists in the branch table. The two
            // statements that follow ask for resolvido = 'S', so a substitute without a product is
            // neither added to stock nor entered, and this step has to come first.
            c.exec(QStringLiteral("update produtosvencidosubtitutos s join %1 p on p.codigo = s.codigo and "
                                  "p.codigofilial = s.codigofilial set s.resolvido = 'S', "
                                  "s.interpolador = current_timestamp, s.pedidocompra = :ped, s.observacao = :obs "
                                  "where s.id in %2")
                       .arg(tabela, ids),
                   valoresAcerto(base, {"ped", "obs"}));
            // Summed by product for the same reason as above: substitutes of 4 and 1 of one code
            // add 5 to quantidade.
            c.exec(
                QStringLiteral("update %1 p join (select codigo, sum(quantidade) as q from produtosvencidosubtitutos "
                               "where id in %2 and resolvido = 'S' group by codigo) s on p.codigo = s.codigo and "
                               "p.codigofilial = :f set p.quantidade = p.quantidade + s.q, p.marcado = 'X', "
                               "p.operador = :op")
                    .arg(tabela, ids),
                valoresAcerto(base, {"f", "op"}));
            const Params e{{QStringLiteral("forn"), a.fornecedor.left(50)}};
            // One entry per substitute, not per product, so the count returned is that of the
            // substitute rows entered.
            r.substitutos =
                int(c.exec(QStringLiteral("insert into entradas (codigofilial, codigo, descricao, quantidade,"
                                          " data, operacao, Lancada, fornecedor) select codigofilial,"
                                          " codigo, descricao, quantidade, current_date, '00002', 'X',"
                                          " :forn from produtosvencidosubtitutos where id in %1 and"
                                          " resolvido = 'S' order by id")
                               .arg(ids),
                           e));
            return;
        }
        Params p = valoresAcerto(base, {"op", "obs"});
        // The type recorded with the loss: B for form 4, V for the remaining forms.
        p.push_back({QStringLiteral("tipo"), a.forma == 4 ? QStringLiteral("B") : QStringLiteral("V")});
        r.substitutos =
            int(c.exec(QStringLiteral("insert into produtosperdas (codigofilial, codigo, produto, quantidade,"
                                      " custo, grupo, subgrupo, fornecedor, fabricante, situacao, data,"
                                      " operador, observacao, tipo) select codigofilial, codigo, descricao,"
                                      " quantidade, custo, grupo, subgrupo, fornecedor, fabricante,"
                                      " situacao, current_date, :op, :obs, :tipo from"
                                      " produtosvencidosubtitutos where id in %1 order by id")
                           .arg(ids),
                       p));
        // Sets the supplier's bonificacao to the cost of the expired rows, not that of the
        // substitutes, and replaces the earlier figure instead of adding to it.
        if (a.forma == 4)
            c.exec(QStringLiteral("update fornecedores set bonificacao = :b where empresa = :forn"),
                   {{QStringLiteral("b"), r.custo.toSql()}, {QStringLiteral("forn"), a.fornecedor}});
    });
    return r;
}

} // namespace estoque
