/*
 * Takes a price quotation from its header through its products and supplier quotes to its
 * conclusion, by SQL on the caller's connection. criar gives the number the other calls take; the
 * row from lerProduto feeds incluirProduto, and a Cotacao passes through parametros into the
 * insert or update of a quote. Changes to an existing quotation test concluida = 'N' in the
 * writing statement itself, or under a row lock in excluirProduto, rather than relying on what a
 * screen read earlier. Their true result means exactly one row was affected, or in excluirProduto
 * that the commit was reached.
 */
#include "purchasing/PesquisaPreco.h"

#include "core/SqlHeads.h"
#include "platform/db/Transaction.h"

namespace pesquisa_preco {

namespace {

// Yields a row only when the quotation exists and is open. excluirProduto appends "for update" to
// this text, so it must stay a select that a locking clause can follow.
const QString Aberta = QStringLiteral("select 1 from contpesquisapreco where id = :n and concluida = 'N'");

// The values that inserting and altering a quote have in common, so both store a total worked out
// from the same cost and quantity they write. A blank supplier code becomes "0"; any other goes in
// as given, untrimmed. Each caller adds the names only its own statement uses.
Params parametros(qint64 numero, const Cotacao& q)
{
    return {{QStringLiteral("n"), numero},
            {QStringLiteral("cf"), q.codigoFornecedor.trimmed().isEmpty() ? QStringLiteral("0") : q.codigoFornecedor},
            {QStringLiteral("f"), q.fornecedor},
            {QStringLiteral("t"), QVariant::fromValue(totalCotacao(q.custoFinal, q.quantidade))},
            {QStringLiteral("cu"), QVariant::fromValue(q.custoFinal)},
            {QStringLiteral("q"), QVariant::fromValue(q.quantidade)},
            {QStringLiteral("d"), q.diasEntrega},
            {QStringLiteral("ct"), q.contato},
            {QStringLiteral("o"), q.observacao}};
}

} // namespace

qint64 ultimaCotacao(Connection& c)
{
    // max over an empty table is null, which ifnull turns into 0.
    return c.scalar(QStringLiteral("select ifnull(max(id), 0) from contpesquisapreco")).toLongLong();
}

qint64 criar(Connection& c, const Sessao& s)
{
    // concluida is not among the columns, so a new header gets the table's default for it; the
    // later changes accept the quotation only if that value is 'N'.
    c.exec(QStringLiteral("insert into contpesquisapreco (data, ip, codigofilial, operador) "
                          "values (current_date, :ip, :f, :o)"),
           {{QStringLiteral("ip"), s.estacao}, {QStringLiteral("f"), s.filial}, {QStringLiteral("o"), s.operador}});
    // The insert id belongs to the connection, so this must follow the insert on the same one,
    // with no other insert between.
    return qint64(c.lastInsertId());
}

DataSet abrir(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contpesquisapreco where id = :n"), {{QStringLiteral("n"), numero}});
}

bool concluida(const DataSet& cab)
{
    // A header that was not found also gives false, so false alone does not prove that the
    // quotation exists.
    return !cab.isEmpty() && cab.field(0, QStringLiteral("concluida")).asString() == QLatin1String("S");
}

DataSet produtos(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from itenspesquisapreco where numero = :n order by id"),
                    {{QStringLiteral("n"), numero}});
}

DataSet cotacoes(Connection& c, qint64 numero, const QString& codigo)
{
    // Equal costs fall back to the order of entry: quotes of 10.00 (id 7), 9.50 (id 8) and 9.50
    // (id 9) list as 8, 9, 7.
    return c.select(QStringLiteral("select * from pesquisapreco where numero = :n and codigo = :c "
                                   "order by custofinal, id"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}});
}

bool produtoLancado(Connection& c, qint64 numero, const QString& codigo)
{
    // A plain read without a lock: another workstation may add the product right after it, so the
    // result of incluirProduto is what decides.
    return c.scalar(QStringLiteral("select count(*) from itenspesquisapreco where numero = :n and codigo = :c"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
               .toLongLong() > 0;
}

DataSet lerProduto(Connection& c, const Sessao& s, const QString& codigo)
{
    // A table name cannot be a bound parameter, so it is joined into the text from the session;
    // the code and branch are bound.
    return c.select(SelectProdutos() + s.tabelaDeProdutos() +
                        QStringLiteral(" where codigo = :c and codigofilial = :f"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), s.filial}});
}

bool incluirProduto(Connection& c, qint64 numero, const Sessao& s, const DataSet& p)
{
    if (p.isEmpty())
        return false;
    auto campo = [&](const char* nome) { return p.field(0, QLatin1String(nome)); };
    const QDate ult = campo("dataultent").asDate();
    // The select gives one row if the header is open and none if it is concluded or absent, while
    // insert ignore skips a row that breaks a unique key. Either way 0 rows are affected and the
    // result is false. A missing last entry date is stored as null.
    return c.exec(QStringLiteral("insert ignore into itenspesquisapreco (numero, codigofilial, codigo, descricao, "
                                 "precovenda, custo, ultfornecedor, ultcustofornecedor, ultentrada) "
                                 "select :n, :f, :c, :d, :pv, :cu, :uf, :ucf, :ue from contpesquisapreco "
                                 "where id = :n and concluida = 'N'"),
                  {{QStringLiteral("n"), numero},
                   {QStringLiteral("f"), s.filial},
                   {QStringLiteral("c"), campo("codigo").asString()},
                   {QStringLiteral("d"), campo("descricao").asString()},
                   {QStringLiteral("pv"), QVariant::fromValue(campo("precovenda").asCurrency())},
                   {QStringLiteral("cu"), QVariant::fromValue(campo("custo").asCurrency())},
                   {QStringLiteral("uf"), campo("fornecedor").asString()},
                   {QStringLiteral("ucf"), QVariant::fromValue(campo("custofornecedor").asCurrency())},
                   {QStringLiteral("ue"), ult.isValid() ? QVariant(ult) : QVariant()}}) == 1;
}

bool excluirProduto(Connection& c, qint64 numero, qint64 idProduto)
{
    // The whole unit of work sits in the lambda, with its own Transaction and nothing kept
    // outside, so it can be run again from the start.
    return db::repetirSeConflito(c, [&]() -> bool {
        Transaction t(c);
        // The header's row lock keeps a conclusion at another workstation out until this is done.
        if (c.select(Aberta + QStringLiteral(" for update"), {{QStringLiteral("n"), numero}}).isEmpty())
            return false;
        // Quotes are tied to the product by codigo, not by the row's id, so the code has to be
        // read before the row is deleted. An invalid value means this quotation has no such row.
        const QVariant codigo =
            c.scalar(QStringLiteral("select codigo from itenspesquisapreco where id = :i and numero = :n"),
                     {{QStringLiteral("i"), idProduto}, {QStringLiteral("n"), numero}});
        if (!codigo.isValid())
            return false;
        c.exec(QStringLiteral("delete from itenspesquisapreco where id = :i and numero = :n"),
               {{QStringLiteral("i"), idProduto}, {QStringLiteral("n"), numero}});
        c.exec(QStringLiteral("delete from pesquisapreco where numero = :n and codigo = :c"),
               {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}});
        t.commit();
        return true;
    });
}

Currency totalCotacao(Currency custoFinal, Currency quantidade)
{
    // For example, 1.2345 x 0.333 = 0.4110885, which becomes 0.4111.
    return (custoFinal * quantidade).rounded(4);
}

bool inserirCotacao(Connection& c, qint64 numero, const Sessao& s, const Cotacao& q)
{
    Params p = parametros(numero, q);
    p.push_back({QStringLiteral("fi"), s.filial});
    p.push_back({QStringLiteral("c"), q.codigo});
    p.push_back({QStringLiteral("de"), q.descricao});
    // The header is the source of the select only to make the insert conditional: an open one
    // supplies a single row of bound values, a concluded one supplies none.
    return c.exec(QStringLiteral("insert into pesquisapreco (codigofilial, data, numero, codigo, descricao, "
                                 "codigofornecedor, fornecedor, total, custofinal, quantidade, diasentrega, contato, "
                                 "observacao) select :fi, current_date, :n, :c, :de, :cf, :f, :t, :cu, :q, :d, :ct, :o "
                                 "from contpesquisapreco where id = :n and concluida = 'N'"),
                  p) == 1;
}

bool alterarCotacao(Connection& c, qint64 numero, qint64 idCotacao, const Cotacao& q)
{
    Params p = parametros(numero, q);
    p.push_back({QStringLiteral("i"), idCotacao});
    // The join reaches the header's concluida within the same update. The quote keeps its product,
    // branch and date, since none of them is in the set list.
    return c.exec(QStringLiteral("update pesquisapreco p join contpesquisapreco h on h.id = p.numero "
                                 "set p.codigofornecedor = :cf, p.fornecedor = :f, p.total = :t, p.custofinal = :cu, "
                                 "p.quantidade = :q, p.diasentrega = :d, p.contato = :ct, p.observacao = :o "
                                 "where p.id = :i and p.numero = :n and h.concluida = 'N'"),
                  p) == 1;
}

bool excluirCotacao(Connection& c, qint64 numero, qint64 idCotacao)
{
    // "delete p" removes the quote alone; the joined header is there just for the test.
    return c.exec(QStringLiteral("delete p from pesquisapreco p join contpesquisapreco h on h.id = p.numero "
                                 "where p.id = :i and p.numero = :n and h.concluida = 'N'"),
                  {{QStringLiteral("i"), idCotacao}, {QStringLiteral("n"), numero}}) == 1;
}

bool concluir(Connection& c, qint64 numero, const QString& operador)
{
    // A second conclusion matches no row, so the first date and operator stay as recorded.
    return c.exec(QStringLiteral("update contpesquisapreco set concluida = 'S', dataconclusao = current_date, "
                                 "operadorconclusao = :o where id = :n and concluida = 'N'"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("o"), operador}}) == 1;
}

} // namespace pesquisa_preco
