/*
 * Prepares and posts transfers of products between branches. criar makes the conttransf header and
 * returns its number; incluirItem or importarEntrada then add movtransf lines under that number,
 * and encerrar hands the whole transfer to a stored procedure. Until then the lines are only a
 * plan: no function here changes a product's stock directly. A lancada of 'X' marks a posted
 * header or line, and the functions that add, change or delete single items, or delete the
 * transfer, refuse to act on one. Branch arguments are mostly cut to five characters, the length
 * of the code.
 */
#include "stock/Transferencia.h"

#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "platform/db/Retentativa.h"
#include "platform/db/Transaction.h"

namespace transferenciaFiliais {

namespace {
QVariant v(Currency x)
{
    return QVariant::fromValue(x);
}
} // namespace

int numeroProposto(Connection& c)
{
    // A proposal only: nothing is reserved, and the number that counts is the one criar returns.
    // The maximum runs over the transfers of all branches, and an empty table gives 0 + 1 = 1.
    return int(c.scalar(QStringLiteral("select coalesce(max(numero), 0) + 1 from conttransf")).toLongLong());
}

int criar(Connection& c, const Sessao& s, const QString& origem, const QString& destino, const QString& observacao,
          const QString& descricaoFilial)
{
    // The filial text is taken from position 19 of descricaoFilial, at most 20 characters: a text
    // of 25 characters stores its last 6, and one of 19 or fewer stores an empty text. The header
    // belongs to the session's branch, whatever the origin is.
    c.exec(QStringLiteral("insert into conttransf (codigofilial, filial, data, filialdestino, filialorigem, operador, "
                          "observacao) values (:f, :nome, current_date, :d, :o, :op, :obs)"),
           {{QStringLiteral("f"), s.filial},
            {QStringLiteral("nome"), descricaoFilial.mid(19).left(20)},
            {QStringLiteral("d"), destino.left(5)},
            {QStringLiteral("o"), origem.left(5)},
            {QStringLiteral("op"), s.operador.left(10)},
            {QStringLiteral("obs"), observacao.toUpper().left(40)}});
    // The server keeps the last generated id per connection, so this must follow the insert on the
    // same connection; inserts made by other workstations do not disturb it.
    return int(c.lastInsertId());
}

DataSet abertas(Connection& c, const QString& filial)
{
    return c.select(
        QStringLiteral("select * from conttransf where codigofilial = :f and lancada <> 'X' order by numero"),
        {{QStringLiteral("f"), filial}});
}

DataSet cabecalho(Connection& c, int numero)
{
    // Found by number alone, without a branch, so it also returns the header of a transfer created
    // at another branch.
    return c.select(QStringLiteral("select * from conttransf where numero = :n"), {{QStringLiteral("n"), numero}});
}

DataSet itens(Connection& c, int numero)
{
    return c.select(QStringLiteral("select * from movtransf where numero = :n order by id"),
                    {{QStringLiteral("n"), numero}});
}

DataSet filial(Connection& c, const QString& codigo)
{
    return c.select(QStringLiteral("select * from filiais where codigofilial = :f"),
                    {{QStringLiteral("f"), codigo.left(5)}});
}

QStringList filiais(Connection& c, const QString& exceto)
{
    const DataSet d = c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial <> :e "
                                              "order by codigofilial"),
                               {{QStringLiteral("e"), exceto.left(5)}});
    // Each entry is the code, a blank and the description. Because the code comes first, a chosen
    // entry can be passed on whole as origin or destination: left(5) turns "00002 CENTRO" into
    // "00002".
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return r;
}

DataSet produto(Connection& c, const QString& filial, const QString& texto, bool barras)
{
    // SelectProdutos supplies the statement up to the table name, so the text added here starts
    // with the table. The caller says through barras which column to search; the length of the
    // text plays no part, unlike in retencao::produto.
    return c.select(SelectProdutos() + QStringLiteral("%1 where %2 = :t and codigofilial = :f limit 1")
                                           .arg(tabelaProdutosDaFilial(filial.left(5)),
                                                barras ? QStringLiteral("codigobarras") : QStringLiteral("codigo")),
                    {{QStringLiteral("t"), texto.trimmed()}, {QStringLiteral("f"), filial.left(5)}});
}

DataSet grades(Connection& c, const QString& codigo, const QString& filial)
{
    return c.select(
        QStringLiteral("select * from produtosgrade where codigo = :c and codigofilial = :f order by grade"),
        {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial.left(5)}});
}

// Splits a quantity between two places, such as deposit and shelves. parte is lowered to the
// quantity when it exceeds it, and parceiro is overwritten with the rest: for 10 units, a parte of
// 4 gives 6, and a parte of 12 becomes 10 and gives 0.
void ajustarParte(Currency quantidade, Currency& parte, Currency& parceiro)
{
    if (parte > quantidade)
        parte = quantidade;
    parceiro = quantidade - parte;
}

ResultadoItem incluirItem(Connection& c, const Sessao& s, const Item& item)
{
    ResultadoItem r = ResultadoItem::Feito;
    db::emTransacao(c, [&] {
        r = ResultadoItem::Feito;
        // The header locked: its items are not added to while it is posted or deleted elsewhere.
        const DataSet h = c.select(QStringLiteral("select lancada from conttransf where numero = :n for update"),
                                   {{QStringLiteral("n"), item.numero}});
        // A missing header and a posted one get the same answer, since neither can take items.
        if (h.isEmpty() || h.field(0, QStringLiteral("lancada")).asString() == QLatin1String("X")) {
            r = ResultadoItem::Encerrada;
            return;
        }
        // The same product may appear again with another grade, but not twice with the same one.
        // The header lock makes calls for one transfer wait for each other, so two workstations
        // cannot both count zero and then both insert.
        const qint64 ja = c.scalar(QStringLiteral("select count(*) from movtransf where numero = :n and "
                                                  "codigofilial = :f and codigo = :c and grade = :g"),
                                   {{QStringLiteral("n"), item.numero},
                                    {QStringLiteral("f"), s.filial},
                                    {QStringLiteral("c"), item.codigo},
                                    {QStringLiteral("g"), item.grade}})
                              .toLongLong();
        if (ja > 0) {
            r = ResultadoItem::JaIncluido;
            return;
        }
        // Inserting from a select copies the description, price and average cost from the origin's
        // product row in one step, while the quantities, the split and custo come from the item.
        // When the origin has no such product the select is empty, no line is inserted and n is 0.
        const qint64 n = c.exec(
            QStringLiteral("insert into movtransf (codigofilial, numero, filialdestino, filialorigem, codigo, "
                           "descricao, quantidade, data, custo, preco, customedio, usuario, deposito, prateleiras, "
                           "grade, depositodestino, prateleirasdestino) "
                           "select :f, :n, :d, :o, p.codigo, p.descricao, :q, current_date, :custo, p.precovenda, "
                           "p.customedio, :op, :dep, :prat, :g, :depd, :pratd from %1 p "
                           "where p.codigo = :c and p.codigofilial = :o limit 1")
                .arg(tabelaProdutosDaFilial(item.origem.left(5))),
            {{QStringLiteral("f"), s.filial},
             {QStringLiteral("n"), item.numero},
             {QStringLiteral("d"), item.destino.left(5)},
             {QStringLiteral("o"), item.origem.left(5)},
             {QStringLiteral("c"), item.codigo},
             {QStringLiteral("q"), v(item.quantidade)},
             {QStringLiteral("custo"), v(item.custo)},
             {QStringLiteral("op"), s.operador.left(10)},
             {QStringLiteral("dep"), v(item.deposito)},
             {QStringLiteral("prat"), v(item.prateleiras)},
             {QStringLiteral("g"), item.grade},
             {QStringLiteral("depd"), v(item.depositoDestino)},
             {QStringLiteral("pratd"), v(item.prateleirasDestino)}});
        if (n == 0)
            r = ResultadoItem::ProdutoAusente;
    });
    return r;
}

// Changes only the quantities, their split at both branches and the cost; product, grade and
// branches stay as inserted. The lancada test is part of the update, so a line posted meanwhile is
// left alone. A line that no longer exists also ends as Encerrada.
ResultadoItem alterarItem(Connection& c, int id, const Item& item)
{
    const qint64 n =
        c.exec(QStringLiteral("update movtransf set quantidade = :q, deposito = :dep, prateleiras = :prat, "
                              "depositodestino = :depd, prateleirasdestino = :pratd, custo = :custo "
                              "where id = :id and lancada <> 'X'"),
               {{QStringLiteral("q"), v(item.quantidade)},
                {QStringLiteral("dep"), v(item.deposito)},
                {QStringLiteral("prat"), v(item.prateleiras)},
                {QStringLiteral("depd"), v(item.depositoDestino)},
                {QStringLiteral("pratd"), v(item.prateleirasDestino)},
                {QStringLiteral("custo"), v(item.custo)},
                {QStringLiteral("id"), id}});
    return n > 0 ? ResultadoItem::Feito : ResultadoItem::Encerrada;
}

bool excluirItem(Connection& c, int numero, const QString& codigo, const QString& grade)
{
    // Product and grade together name the line, matching the duplicate test of incluirItem, so
    // other grades of the same product stay in the transfer.
    return c.exec(QStringLiteral("delete from movtransf where numero = :n and codigo = :c and grade = :g and "
                                 "lancada <> 'X'"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}, {QStringLiteral("g"), grade}}) > 0;
}

bool excluir(Connection& c, int numero)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        const Params n = {{QStringLiteral("n"), numero}};
        // The header goes first because its deletion decides the rest: if it is posted or gone,
        // the items are not touched. It also locks the header row, so an incluirItem running at
        // the same time waits and then finds no header to add to.
        feito = c.exec(QStringLiteral("delete from conttransf where numero = :n and lancada <> 'X'"), n) > 0;
        if (feito)
            c.exec(QStringLiteral("delete from movtransf where numero = :n and lancada <> 'X'"), n);
    });
    return feito;
}

bool entradaLancada(Connection& c, int entrada)
{
    // One posted row is enough for true; an unknown entry number counts 0 and gives false.
    // importarEntrada does not make this test itself.
    return c.scalar(QStringLiteral("select count(*) from moventradas where numero = :n and lancada = 'X'"),
                    {{QStringLiteral("n"), entrada}})
               .toLongLong() > 0;
}

void importarEntrada(Connection& c, const Sessao& s, int numero, const QString& origem, const QString& destino,
                     int entrada)
{
    // Copies the lines of a purchase entry in one statement. The origin split is taken from the
    // entry, while at the destination the full quantity goes to the deposit: a line of 12 with 8
    // in the deposit and 4 on the shelves becomes 8 and 4 at the origin, 12 and 0 at the
    // destination. The order by inc is there so that the new lines follow the order of the entry,
    // which itens then shows by id.
    c.exec(QStringLiteral("insert into movtransf (codigofilial, numero, filialdestino, filialorigem, usuario, codigo, "
                          "descricao, quantidade, custo, customedio, preco, data, deposito, prateleiras, "
                          "depositodestino, prateleirasdestino) "
                          "select :f, :n, :d, :o, :op, codigo, descricao, quantidade, custo, customedio, precovenda, "
                          "current_date, qtddeposito, qtdprateleiras, quantidade, 0 from entradas where numero = :e "
                          "order by inc"),
           {{QStringLiteral("f"), s.filial},
            {QStringLiteral("n"), numero},
            {QStringLiteral("d"), destino.left(5)},
            {QStringLiteral("o"), origem.left(5)},
            {QStringLiteral("op"), s.operador.left(10)},
            {QStringLiteral("e"), entrada}});
}

Totais totais(Connection& c, int numero, const QString& origem, const QString& destino)
{
    // Lines recorded with another origin or destination than the ones given are left out. An
    // aggregate without group by returns one row even when no line matches, and coalesce turns its
    // null sums into 0, so field 0 can be read without a check.
    const DataSet d = c.select(
        QStringLiteral(
            "select coalesce(sum(custo*quantidade), 0) as custo, coalesce(sum(preco*quantidade), 0) as venda, "
            "coalesce(sum(quantidade*customedio), 0) as customedio, count(codigo) as totalitens, "
            "coalesce(sum(quantidade), 0) as quantidade from movtransf where numero = :n and "
            "filialdestino = :d and filialorigem = :o"),
        {{QStringLiteral("n"), numero}, {QStringLiteral("d"), destino.left(5)}, {QStringLiteral("o"), origem.left(5)}});
    Totais t;
    // Rounded after the sum, not per line: three lines of 0.333 add up to 0.999 and show 1.00,
    // where rounding each first would give 0.99. quantidade is left unrounded.
    t.custo = d.field(0, QStringLiteral("custo")).asCurrency().rounded(2);
    t.venda = d.field(0, QStringLiteral("venda")).asCurrency().rounded(2);
    t.customedio = d.field(0, QStringLiteral("customedio")).asCurrency().rounded(2);
    t.itens = int(d.field(0, QStringLiteral("totalitens")).asInteger());
    t.quantidade = d.field(0, QStringLiteral("quantidade")).asCurrency();
    return t;
}

// Counts the transfer's lines whose product has no row at the given branch; 0 means the branch
// knows them all. It only reports, and encerrar does not call it.
int itensSemProduto(Connection& c, int numero, const QString& filial)
{
    return int(c.scalar(QStringLiteral("select count(*) from movtransf m where m.numero = :n and not exists "
                                       "(select 1 from %1 p where p.codigo = m.codigo and p.codigofilial = :f)")
                            .arg(tabelaProdutosDaFilial(filial.left(5))),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial.left(5)}})
                   .toLongLong());
}

void encerrar(Connection& c, const Sessao& s, int numero, const QString& origem, const QString& destino)
{
    // A conflict with another workstation rolled the whole call back, so it is tried again from the start.
    db::repetirSeConflito(c, [&] {
        // The call is the whole body, so a new attempt starts with the same arguments and carries
        // nothing over from the failed one.
        c.call(QStringLiteral("CALL ProcessarTransferencia(:n, :f, :o, :d, :op)"),
               {{QStringLiteral("n"), QString::number(numero)},
                {QStringLiteral("f"), s.filial},
                {QStringLiteral("o"), origem.left(5)},
                {QStringLiteral("d"), destino.left(5)},
                {QStringLiteral("op"), s.operador.left(10)}});
    });
}

} // namespace transferenciaFiliais
