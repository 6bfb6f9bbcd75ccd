/*
 * Creates, fills, changes and closes purchase orders, and looks up the products and supplier codes
 * that go into them. The functions that change an existing order follow one path: inside
 * db::repetirSeConflito they open a transaction, claim the order through estado, do their work and
 * commit. A refusal returns before the commit as a Recusa, which textoRecusa turns into the
 * operator's message. The claim must come first, because the duplicate checks and proximoItem are
 * reliable only while no one else can change the order's items. Counts for the caller are handed
 * over after the commit.
 */
#include "purchasing/PedidoCompraEdicao.h"

#include "platform/db/Retentativa.h"
#include "purchasing/Dicionario.h"

namespace pedido_compra {

namespace {

const QString N = QStringLiteral("n");

// The order's state for a change of items: missing, closed or open. The order's row is the claim of
// its items: written (its change count moved on) inside the caller's transaction, so two workstations
// changing one order's items, on one server or on several, take turns, and the item numbers below are
// read and written by one of them at a time.
Recusa estado(Connection& c, qint64 numero)
{
    // The update takes the row's lock, which lasts until the caller's transaction ends, so estado
    // has to be called inside one. Being an increment, it alters the row instead of rewriting the
    // same value, so a count of 0 stands for an order that was not found.
    if (c.exec(QStringLiteral("update contpedido set alteracoes=alteracoes+1 where numero=:n"), {{N, numero}}) == 0)
        return Recusa::SemPedido;
    // Read after the write, when the row is already held: encerrado can no longer change before
    // the caller commits. Reading first could let an item into an order that another workstation
    // was just closing.
    const DataSet d = c.select(QStringLiteral("select encerrado from contpedido where numero=:n"), {{N, numero}});
    if (d.isEmpty())
        return Recusa::SemPedido;
    // Anything other than "S" counts as open.
    return d.field(0, QStringLiteral("encerrado")).asString() == QLatin1String("S") ? Recusa::Encerrado
                                                                                   : Recusa::Nenhuma;
}

// Numbers go on from the highest in use and gaps are not filled: items 1, 2 and 5 give 6, and an
// order without items gives 1. Call it only after estado in the same transaction, or two
// workstations could get the same number.
qint64 proximoItem(Connection& c, qint64 numero)
{
    return c.scalar(QStringLiteral("select ifnull(max(numeroitem), 0) + 1 from pedidocompra where numero=:n"),
                    {{N, numero}})
        .toLongLong();
}

// The item's supplier code in the dictionary, by the dictionary's own road for the pair.
void gravarDicionario(Connection& c, const ItemNovo& item)
{
    // A blank code means there is nothing to record, and the item itself is still written by the
    // caller.
    if (item.codigoDicionario.trimmed().isEmpty())
        return;
    dicionario::incluirSeAusente(c, dicionario::Linha{item.produto.codigo, item.produto.descricao, item.fornecedor,
                                                     item.codigoDicionario.trimmed(), QString()});
}

// The quantity is passed apart from the item so that lancarPorFilial can write one item to several
// branches, each with its own. The item number is worked out while the parameters are built,
// before the insert, so successive calls in one transaction get successive numbers. The branch is
// cut to 5 characters and the description to 50.
void inserirLinha(Connection& c, const Sessao& s, qint64 numero, const QString& filial, const ItemNovo& item,
                  const Currency& quantidade)
{
    c.exec(QStringLiteral("insert into pedidocompra (codigofilial, numero, data, operador, codigo, produto, "
                          "quantidade, custo, fornecedor, codigofornecedor, ultcusto, numeroitem) values (:fil, :n, "
                          "current_date, :op, :c, :p, :q, :custo, :f, :cf, :u, :i)"),
           {{QStringLiteral("fil"), filial.left(5)},
            {N, numero},
            {QStringLiteral("op"), s.operador},
            {QStringLiteral("c"), item.produto.codigo},
            {QStringLiteral("p"), item.produto.descricao.left(50)},
            {QStringLiteral("q"), QVariant::fromValue(quantidade)},
            {QStringLiteral("custo"), QVariant::fromValue(item.custo)},
            {QStringLiteral("f"), item.fornecedor},
            {QStringLiteral("cf"), item.codigoFornecedor},
            {QStringLiteral("u"), QVariant::fromValue(item.produto.ultcusto)},
            {QStringLiteral("i"), proximoItem(c, numero)}});
}

} // namespace

// No claim is needed, as no one else can know an order that does not exist yet. The id must be
// read straight after the insert, on the same connection.
qint64 criar(Connection& c, const Sessao& s, const QString& fornecedor, qint64 codigoFornecedor,
             const QString& observacao)
{
    c.exec(QStringLiteral("insert into contpedido (codigofilial, ip, data, fornecedor, operador, observacao, "
                          "codigofornecedor) values (:fil, :ip, current_date, :f, :op, :o, :cf)"),
           {{QStringLiteral("fil"), s.filial},
            {QStringLiteral("ip"), s.estacao},
            {QStringLiteral("f"), fornecedor},
            {QStringLiteral("op"), s.operador},
            {QStringLiteral("o"), observacao},
            {QStringLiteral("cf"), codigoFornecedor}});
    return static_cast<qint64>(c.lastInsertId());
}

// An empty text means there was no refusal. The switch has no default label, so compilers that
// check enum switches can warn when a new reason gets no message.
QString textoRecusa(Recusa r)
{
    switch (r) {
    case Recusa::Nenhuma:
        return {};
    case Recusa::SemPedido:
        return QStringLiteral("Pedido não encontrado !");
    case Recusa::Encerrado:
        return QStringLiteral("Pedido encerrado ! Os ítens não podem ser alterados.");
    case Recusa::JaIncluido:
        return QStringLiteral("Código já incluído !");
    case Recusa::SemItem:
        return QStringLiteral("Nenhum ítem selecionado !");
    }
    return {};
}

// Finds one product of the branch from what the operator typed, which may be a product code or a
// bar code. Blank text and an unknown product both give an empty result.
std::optional<Produto> procurarProduto(Connection& c, const QString& tabelaProdutos, const QString& filial,
                                       const QString& codigoDigitado)
{
    const QString codigo = codigoDigitado.trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    // The table name goes into the SQL as text, so only the value returned by tabelaProdutosValida
    // is used, not the argument.
    const QString tabela = tabelaProdutosValida(tabelaProdutos);
    QStringList colunas;
    // The length decides where to look. "12345" is searched only as codigo and a 13-digit text
    // only as codigobarras, while exactly 7 characters fit both tests. In that case codigo comes
    // first and the bar code is tried only if no product has that code.
    if (codigo.size() <= 7)
        colunas << QStringLiteral("codigo");
    if (codigo.size() >= 7)
        colunas << QStringLiteral("codigobarras");
    for (const QString& coluna : colunas) {
        const DataSet d = c.select(QStringLiteral("select codigo, descricao, quantidade, custofornecedor, ultcusto "
                                                  "from %1 where %2=:c and codigofilial=:f limit 1")
                                       .arg(tabela, coluna),
                                   {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial.left(5)}});
        if (d.isEmpty())
            continue;
        Produto p;
        p.codigo = d.field(0, QStringLiteral("codigo")).asString();
        p.descricao = d.field(0, QStringLiteral("descricao")).asString();
        p.quantidade = d.field(0, QStringLiteral("quantidade")).asCurrency();
        p.custofornecedor = d.field(0, QStringLiteral("custofornecedor")).asCurrency();
        p.ultcusto = d.field(0, QStringLiteral("ultcusto")).asCurrency();
        return p;
    }
    return std::nullopt;
}

// Goes from the shop's product code to the supplier's, matching the supplier by name alone.
// produtoDoCodigoFornecedor goes the other way and also accepts the CNPJ.
QString codigoNoDicionario(Connection& c, const QString& codigo, const QString& fornecedor)
{
    return c
        .scalar(QStringLiteral("select codfornecedor from dicodprodutos where codigo=:c and fornecedor=:f limit 1"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), fornecedor}})
        .toString();
}

// A dictionary line matches by the supplier's name or by its CNPJ, taken from the register with
// punctuation removed: "11.222.333/0001-81" is compared as "11222333000181". The cnpjcpf<>'' test
// keeps lines without a CNPJ from matching a supplier whose cgc is blank. If several suppliers
// share the name, the lowest codigo supplies the CNPJ; if several lines match, the lowest id wins.
QString produtoDoCodigoFornecedor(Connection& c, const QString& codfornecedor, const QString& fornecedor)
{
    if (codfornecedor.trimmed().isEmpty() || fornecedor.trimmed().isEmpty())
        return {};
    return c
        .scalar(QStringLiteral("select d.codigo from dicodprodutos d where d.codfornecedor = :cf and (d.fornecedor = :f"
                               " or (d.cnpjcpf <> '' and d.cnpjcpf = (select replace(replace(replace(cgc, '.', ''),"
                               " '/', ''), '-', '') from fornecedores where empresa = :f order by codigo limit 1)))"
                               " order by d.id limit 1"),
                {{QStringLiteral("cf"), codfornecedor.trimmed()}, {QStringLiteral("f"), fornecedor.trimmed()}})
        .toString();
}

// Adds a product to an open order, together with its dictionary entry, in one commit. The lambda
// opens its own transaction and reads the state again, so it can be run from the start more than
// once.
Recusa incluirItem(Connection& c, const Sessao& s, qint64 numero, const QString& filial, const ItemNovo& item)
{
    return db::repetirSeConflito(c, [&]() -> Recusa {
        Transaction t(c);
        if (const Recusa r = estado(c, numero); r != Recusa::Nenhuma)
            return r;
        // The count ignores the branch: a product already ordered for one branch is refused for
        // another as well. Separate quantities per branch go through lancarPorFilial.
        if (c.scalar(QStringLiteral("select count(*) from pedidocompra where numero=:n and codigo=:c"),
                     {{N, numero}, {QStringLiteral("c"), item.produto.codigo}})
                .toLongLong() > 0)
            return Recusa::JaIncluido;
        inserirLinha(c, s, numero, filial, item, item.quantidade);
        gravarDicionario(c, item);
        t.commit();
        return Recusa::Nenhuma;
    });
}

// Writes one product's quantities from a grid of branches, changing items that exist and adding
// those that don't. An existing item gets the new quantity but keeps its cost.
Recusa lancarPorFilial(Connection& c, const Sessao& s, qint64 numero, const ItemNovo& item,
                       const QList<CelulaFilial>& celulas, int* gravadas)
{
    return db::repetirSeConflito(c, [&]() -> Recusa {
        // Declared inside the lambda so that a repeated run counts from zero again.
        int n = 0;
        Transaction t(c);
        if (const Recusa r = estado(c, numero); r != Recusa::Nenhuma)
            return r;
        for (const CelulaFilial& cel : celulas) {
            const std::optional<Currency> q = Currency::parse(cel.texto.trimmed());
            // Text that is not a number, zero and negative values are skipped. Clearing a cell
            // therefore leaves an existing item as it was; removing it is the work of excluir.
            if (!q || *q <= Currency())
                continue;
            const Params p{{N, numero},
                           {QStringLiteral("c"), item.produto.codigo},
                           {QStringLiteral("fil"), cel.filial.left(5)},
                           {QStringLiteral("q"), QVariant::fromValue(*q)}};
            // MySQL may report 0 changed rows when the item already has this quantity, so a 0
            // alone does not prove that the item is missing. The count settles it, and without it
            // saving the same grid twice would add a second line for the branch.
            if (c.exec(QStringLiteral("update pedidocompra set quantidade=:q where numero=:n and codigo=:c and "
                                      "codigofilial=:fil"),
                       p) == 0 &&
                c.scalar(QStringLiteral("select count(*) from pedidocompra where numero=:n and codigo=:c and "
                                        "codigofilial=:fil"),
                         {{N, numero},
                          {QStringLiteral("c"), item.produto.codigo},
                          {QStringLiteral("fil"), cel.filial.left(5)}})
                        .toLongLong() == 0)
                inserirLinha(c, s, numero, cel.filial, item, *q);
            ++n;
        }
        // If no cell held a usable quantity, nothing was ordered and the dictionary stays as it
        // is.
        if (n > 0)
            gravarDicionario(c, item);
        t.commit();
        // Set only after the commit. On a refusal the caller's variable keeps its earlier value.
        if (gravadas)
            *gravadas = n;
        return Recusa::Nenhuma;
    });
}

// Changes quantity and cost of one product in one branch of an open order.
Recusa alterar(Connection& c, qint64 numero, const QString& codigo, const QString& filial, const Currency& quantidade,
               const Currency& custo)
{
    return db::repetirSeConflito(c, [&]() -> Recusa {
        Transaction t(c);
        if (const Recusa r = estado(c, numero); r != Recusa::Nenhuma)
            return r;
        const Params p{{N, numero},
                       {QStringLiteral("c"), codigo},
                       {QStringLiteral("fil"), filial},
                       {QStringLiteral("q"), QVariant::fromValue(quantidade)},
                       {QStringLiteral("custo"), QVariant::fromValue(custo)}};
        // Existence is checked by a count, not by the update's result, which can be 0 when both
        // values are already stored. Saving unchanged values is therefore a success and not
        // SemItem.
        if (c.scalar(QStringLiteral("select count(*) from pedidocompra where numero=:n and codigo=:c and "
                                    "codigofilial=:fil"),
                     {{N, numero}, {QStringLiteral("c"), codigo}, {QStringLiteral("fil"), filial}})
                .toLongLong() == 0)
            return Recusa::SemItem;
        c.exec(QStringLiteral("update pedidocompra set quantidade=:q, custo=:custo where numero=:n and codigo=:c and "
                              "codigofilial=:fil"),
               p);
        t.commit();
        return Recusa::Nenhuma;
    });
}

// Removes the product from all branches of the order. The remaining items keep their numbers, so a
// gap may stay until importar renumbers them.
Recusa excluir(Connection& c, qint64 numero, const QString& codigo)
{
    return db::repetirSeConflito(c, [&]() -> Recusa {
        Transaction t(c);
        if (const Recusa r = estado(c, numero); r != Recusa::Nenhuma)
            return r;
        if (c.exec(QStringLiteral("delete from pedidocompra where numero=:n and codigo=:c"),
                   {{N, numero}, {QStringLiteral("c"), codigo}}) == 0)
            return Recusa::SemItem;
        t.commit();
        return Recusa::Nenhuma;
    });
}

// Saves the grid's quantities in a single transaction and leaves costs alone. A line that matches
// no item changes nothing and is not reported, so success does not prove that each line was found.
Recusa salvarQuantidades(Connection& c, qint64 numero, const QList<QuantidadeLinha>& linhas)
{
    return db::repetirSeConflito(c, [&]() -> Recusa {
        Transaction t(c);
        if (const Recusa r = estado(c, numero); r != Recusa::Nenhuma)
            return r;
        for (const QuantidadeLinha& l : linhas)
            c.exec(QStringLiteral("update pedidocompra set quantidade=:q where numero=:n and codigo=:c and "
                                  "codigofilial=:fil"),
                   {{N, numero},
                    {QStringLiteral("c"), l.codigo},
                    {QStringLiteral("fil"), l.filial},
                    {QStringLiteral("q"), QVariant::fromValue(l.quantidade)}});
        t.commit();
        return Recusa::Nenhuma;
    });
}

// Fills an open order with a supplier's products at quantity 0, chosen either from the product
// register or from the supplier code dictionary. The statement is put together before the
// transaction, so a repeated run executes the same one.
Recusa importar(Connection& c, const Sessao& s, qint64 numero, Origem origem, const Fornecedor& f, int* adicionadas)
{
    const QString tabela = s.tabelaDeProdutos();
    Params p{{N, numero},
             {QStringLiteral("op"), s.operador},
             {QStringLiteral("emp"), f.empresa},
             {QStringLiteral("cf"), f.codigo}};
    // Only the dictionary statement has a :cnpj placeholder, so the value is bound only for that
    // origin.
    if (origem == Origem::Dicionario)
        p.push_back({QStringLiteral("cnpj"), f.cnpj});
    // A product the order already holds for a branch is not added twice.
    const QString novo = QStringLiteral(
        "not exists (select 1 from pedidocompra x where x.numero=:n and x.codigo=a.codigo and "
        "x.codigofilial=a.codigofilial)");
    // Both selects below must return their values in exactly this column order. numeroitem is not
    // in the list; the numbering step after the insert fills it.
    const QString cabeca = QStringLiteral(
        "insert into pedidocompra (numero, data, operador, codigo, produto, quantidade, custo, fornecedor, "
        "codigofornecedor, ultcusto, codigofilial) ");
    // Cadastro takes one row per product and branch, while Dicionario groups by product and keeps
    // the lowest branch code. A product held in branches 00001 and 00002 becomes two items with
    // the first and a single item for 00001 with the second. The :cnpj<>'' test stops a supplier
    // without a CNPJ from matching dictionary lines that have none either.
    const QString sql =
        origem == Origem::Cadastro
            ? cabeca + QStringLiteral("select :n, current_date, :op, a.codigo, a.descricao, 0, a.custo, :emp, :cf, "
                                      "a.ultcusto, a.codigofilial from %1 a where (a.idfornecedor=:cf or "
                                      "a.fornecedor=:emp) and %2 order by a.descricao")
                           .arg(tabela, novo)
            : cabeca + QStringLiteral("select :n, current_date, :op, a.codigo, min(a.descricao), 0, min(a.custo), "
                                      ":emp, :cf, min(a.ultcusto), min(a.codigofilial) from %1 a where "
                                      "exists (select 1 from dicodprodutos d where d.codigo=a.codigo and "
                                      "((d.cnpjcpf=:cnpj and :cnpj<>'') or d.fornecedor=:emp)) and %2 "
                                      "group by a.codigo order by min(a.descricao)")
                           .arg(tabela, novo);
    return db::repetirSeConflito(c, [&]() -> Recusa {
        Transaction t(c);
        if (const Recusa r = estado(c, numero); r != Recusa::Nenhuma)
            return r;
        // The count is kept here because the numbering below also touches items that were in the
        // order before. That step runs even when nothing was added and closes gaps: numbers 1, 2
        // and 5 become 1, 2 and 3 in the new order.
        const qint64 n = c.exec(sql, p);
        // Every item of the order numbered 1..n by description and branch, in one statement.
        c.exec(QStringLiteral("update pedidocompra p join (select inc, row_number() over (order by produto, "
                              "codigofilial, inc) as ordem from pedidocompra where numero=:n) r on r.inc=p.inc "
                              "set p.numeroitem=r.ordem where p.numero=:n"),
               {{N, numero}});
        t.commit();
        if (adicionadas)
            *adicionadas = static_cast<int>(n);
        return Recusa::Nenhuma;
    });
}

// Only a missing order is refused, so closing an order that is already closed succeeds. Going
// through estado makes the closing wait for any change of items still in progress.
Recusa encerrar(Connection& c, qint64 numero)
{
    return db::repetirSeConflito(c, [&]() -> Recusa {
        Transaction t(c);
        if (const Recusa r = estado(c, numero); r == Recusa::SemPedido)
            return r;
        c.exec(QStringLiteral("update contpedido set encerrado='S' where numero=:n"), {{N, numero}});
        t.commit();
        return Recusa::Nenhuma;
    });
}

// A plain read without the claim: the order may be closed right after it. The functions that
// change items check again through estado. A missing order gives false, just as an open one does.
bool encerrado(Connection& c, qint64 numero)
{
    return c.scalar(QStringLiteral("select encerrado from contpedido where numero=:n"), {{N, numero}}).toString() ==
           QLatin1String("S");
}

// Matches the supplier by the name written in the order's header, not by its code, and only within
// the given branch.
DataSet ultimos50(Connection& c, const QString& fornecedor, const QString& filial)
{
    return c.select(QStringLiteral("select * from contpedido where fornecedor=:f and codigofilial=:fil order by "
                                   "numero desc limit 50"),
                    {{QStringLiteral("f"), fornecedor}, {QStringLiteral("fil"), filial.left(5)}});
}

// Lists the active branches of a group that hold the product, with their stock and the quantity
// already ordered, 0 when there is none. Stock comes from two tables, and the branch found in
// produtos is left out of the produtosfilial half so that it does not appear twice with different
// quantities. The ifnull matters when produtos is empty: comparing with null would discard all the
// rows of that half.
DataSet gradeFiliais(Connection& c, const QString& codigo, const QString& grupo, qint64 numero)
{
    return c.select(
        QStringLiteral(
            "select g.codigofilial, g.quantidade, ifnull((select x.quantidade from pedidocompra x where "
            "x.numero=:n and x.codigo=:c and x.codigofilial=g.codigofilial limit 1), 0) as pedido from ("
            "select p.codigofilial, p.quantidade from produtos p join filiais f on f.codigofilial=p.codigofilial "
            "where p.codigo=:c and f.ativa='S' and f.grupo=:g "
            "union select p.codigofilial, p.quantidade from produtosfilial p join filiais f on "
            "f.codigofilial=p.codigofilial where p.codigo=:c and f.ativa='S' and f.grupo=:g and "
            "p.codigofilial<>ifnull((select codigofilial from produtos limit 1), '')) g order by g.codigofilial"),
        {{N, numero}, {QStringLiteral("c"), codigo}, {QStringLiteral("g"), grupo}});
}

// The server does the sum, with ifnull giving 0 for an order without items. The result passes to
// Currency as text, so it does not go through a floating-point number on the way.
Currency valorTotal(Connection& c, qint64 numero)
{
    return Currency::fromString(
        c.scalar(QStringLiteral("select ifnull(sum(quantidade*custo), 0) from pedidocompra where numero=:n"),
                 {{N, numero}})
            .toString());
}

} // namespace pedido_compra
