/*
 * Keeps stock inventories in two tables: a header per branch, year and number in continventario,
 * and its items in produtosinventario. An inventory starts from the product rows or from a closed
 * inventory, its items are then added, changed, marked or deleted, and encerrar fixes the total
 * and closes it. Functions that change items refuse a closed inventory, and the shared SQL
 * condition aberto repeats that test inside many of the statements. Work that spans several
 * statements runs in db::emTransacao, with the outcome carried out of the block in a captured
 * variable.
 */
#include "tax_files/Inventario.h"

#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <stdexcept>

namespace inventario {

// Message of the DbError that criarInventarioAnual throws when a branch's next number in the year
// would be 13.
const QString textoApenas12 = QStringLiteral("Apenas 12 inventários são permitidos por ano !");

namespace {

// Value of p.tipo that copiarProdutos requires; rows of other types do not enter an inventory
// through it.
const QString produto0 = QStringLiteral("0 - Produto");

// Binds :f, :a and :n, the names that doInventario, aberto and the header queries use. Parameters
// added beside them need other names.
Params chave(const Chave& k)
{
    return {{QStringLiteral("f"), k.filial}, {QStringLiteral("a"), k.ano}, {QStringLiteral("n"), k.numero}};
}

// Takes the list by value and returns it extended, so calls can be nested and the caller's own
// list stays as it was.
Params mais(Params p, const QString& nome, const QVariant& v)
{
    p.emplace_back(nome, v);
    return p;
}

// The items of the inventory.
const QString doInventario =
    QStringLiteral(" where codigofilial = :f and anoinventario = :a and inventarionumero = :n");
// ... that may still change: the item open and its header not closed.
const QString aberto = QStringLiteral(
    " and inventarioencerrado = 'N' and not exists (select 1 from continventario h where h.codigofilial = :f "
    "and h.ano = :a and h.numero = :n and h.encerrado = 'S')");

QVariant v(Currency c)
{
    return QVariant::fromValue(c);
}

// The item columns the copies take from the product row as they stand, in the table's order; the
// others are written by each copy. Names come from the server's catalogue.
QStringList colunasCopiadas(Connection& c)
{
    // These are the columns copiarProdutos writes itself and must match its insert. A column
    // missing here that exists in both tables would be named twice, and the insert would fail.
    static const QStringList escritas = {
        QStringLiteral("codigofilial"),        QStringLiteral("anoinventario"), QStringLiteral("inventarionumero"),
        QStringLiteral("inventarioencerrado"), QStringLiteral("quantidade"),    QStringLiteral("customedio"),
        QStringLiteral("custototal"),
    };
    // The join keeps only the columns found in both tables, so a column of the same name added to
    // both is copied without a change here.
    const DataSet d =
        c.select(QStringLiteral("select i.column_name as nome from information_schema.columns i "
                                "join information_schema.columns p on p.table_schema = i.table_schema "
                                "and p.table_name = 'produtos' and p.column_name = i.column_name "
                                "where i.table_schema = database() and i.table_name = 'produtosinventario' "
                                "order by i.ordinal_position"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString nome = d.field(i, QStringLiteral("nome")).asString();
        if (!escritas.contains(nome, Qt::CaseInsensitive))
            l << QLatin1Char('`') + QString(nome).remove(QLatin1Char('`')) + QLatin1Char('`');
    }
    return l;
}

// One copy of product rows into the inventory: `tabela` from the fixed product tables, `onde` the
// condition over it (alias p) with its parameters bound by the caller; `quantidade` and `custo` the
// expressions of the item's quantity and unit cost.
qint64 copiarProdutos(Connection& c, const Chave& k, const QString& tabela, const QString& quantidade,
                      const QString& custo, const QString& onde, Params p)
{
    const QStringList copiadas = colunasCopiadas(c);
    const QString colunas = copiadas.join(QLatin1Char(','));
    QString origem;
    for (const QString& col : copiadas)
        origem += QStringLiteral("p.") + col + QLatin1Char(',');
    // The quantity expression is used twice, for the quantity and for the total: quantity 10 plus
    // 2 retained at 3.50 gives 12 and 42.00, and a null cost gives a total of 0. Table and column
    // names cannot be bound as parameters, so they are placed in the text. The condition follows
    // an "and", so it must not be empty.
    const QString sql =
        QStringLiteral("insert into produtosinventario (%1,codigofilial,anoinventario,inventarionumero,"
                       "inventarioencerrado,quantidade,customedio,custototal) select %2 :f, :a, :n, 'N', %3, %4, "
                       "ifnull((%3) * (%4), 0) from %5 p where p.codigofilial = :f and p.tipo = :tipo and %6")
            .arg(colunas, origem, quantidade, custo, tabelaProdutosValida(tabela), onde);
    // The key and the type are added here, so callers pass only what their own condition needs and
    // must not bind f, a, n or tipo themselves.
    for (auto& x : chave(k))
        p.push_back(x);
    p.emplace_back(QStringLiteral("tipo"), produto0);
    return c.exec(sql, p);
}

// The header of k, held until the commit; created (open) when missing. False when it is closed.
bool cabecalhoAberto(Connection& c, const Sessao& s, const Chave& k)
{
    // The row lock lasts only as long as the transaction, so this must be called inside one. Both
    // callers do so, which keeps the inventory from being closed between this check and their
    // copy.
    const DataSet h = c.select(
        QStringLiteral(
            "select encerrado from continventario where codigofilial = :f and ano = :a and numero = :n for update"),
        chave(k));
    if (!h.isEmpty())
        return h.field(0, QStringLiteral("encerrado")).asString() != QStringLiteral("S");
    // The insert leaves encerrado to the column's default; encerrar later claims only a header
    // that holds 'N'.
    c.exec(QStringLiteral("insert into continventario (codigofilial, ano, numero, operador, data) "
                          "values (:f, :a, :n, :o, current_date)"),
           mais(chave(k), QStringLiteral("o"), s.operador.left(10)));
    return true;
}

// Returns true whatever number of rows was touched. For the callers, true therefore means that the
// inventory was not closed when checked, not that an item changed.
bool alterou(Connection& c, const QString& sql, const Params& p)
{
    c.exec(sql, p);
    return true;
}

} // namespace

// Makes typed text match literally as a prefix by escaping the wildcards: 10% becomes 10\%%, which
// finds texts starting with "10%". An empty text becomes a lone %, which matches any value but
// null.
QString prefixoLike(const QString& texto)
{
    QString r;
    for (const QChar ch : texto) {
        if (ch == u'%' || ch == u'_' || ch == u'\\')
            r += QLatin1Char('\\');
        r += ch;
    }
    return r + QLatin1Char('%');
}

// Returns 0 for anything that is not a whole number from 1 to 12: " 7 " gives 7, while "13" and
// "abc" give 0.
int numeroValido(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 12 ? n : 0;
}

// Looks at all branches, not only that of the session, and gives 0 when there is no inventory.
qint64 ultimoInventario(Connection& c, bool encerrados)
{
    return c
        .scalar(encerrados ? QStringLiteral("select coalesce(max(inc), 0) from continventario where encerrado = 'S'")
                           : QStringLiteral("select coalesce(max(inc), 0) from continventario"))
        .toLongLong();
}

DataSet lerCabecalho(Connection& c, qint64 inc)
{
    return c.select(QStringLiteral("select * from continventario where inc = :i"), {{QStringLiteral("i"), inc}});
}

DataSet lerCabecalho(Connection& c, const Chave& k)
{
    return c.select(QStringLiteral("select * from continventario where codigofilial = :f and ano = :a and numero = :n"),
                    chave(k));
}

// Goes by the inventory's year, not by its creation date, and stops at the 1000 newest.
DataSet listarInventarios(Connection& c)
{
    return c.select(QStringLiteral(
        "select * from continventario where ano >= year(current_date) - 1 order by inc desc limit 1000"));
}

// Counts closed items as well as open ones and does not look at the header.
bool temItens(Connection& c, const Chave& k)
{
    return !c.select(QStringLiteral("select 1 from produtosinventario") + doInventario + QStringLiteral(" limit 1"),
                     chave(k))
                .isEmpty();
}

// An inventory without a header counts as not closed, so the functions that test this first go on
// in that case.
bool estaEncerrado(Connection& c, const Chave& k)
{
    return c.scalar(QStringLiteral("select count(*) from continventario where codigofilial = :f and ano = :a "
                                   "and numero = :n and encerrado = 'S'"),
                    chave(k))
               .toLongLong() > 0;
}

DataSet lerItens(Connection& c, const Chave& k, const Filtro& f)
{
    QString sql = QStringLiteral("select * from produtosinventario") + doInventario;
    Params p = chave(k);
    if (!f.descricao.isEmpty()) {
        sql += QStringLiteral(" and descricao like :d");
        p.emplace_back(QStringLiteral("d"), prefixoLike(f.descricao));
    }
    if (!f.codigo.isEmpty()) {
        sql += QStringLiteral(" and codigo like :c");
        p.emplace_back(QStringLiteral("c"), prefixoLike(f.codigo));
    }
    if (f.qtdMaior) {
        sql += QStringLiteral(" and quantidade > :q");
        p.emplace_back(QStringLiteral("q"), f.qtd);
    }
    if (f.marcados)
        sql += QStringLiteral(" and marcado = 'X'");
    if (!f.grupo.isEmpty() && f.grupo != QStringLiteral("Todos")) {
        sql += QStringLiteral(" and grupo = :g");
        p.emplace_back(QStringLiteral("g"), f.grupo);
    }
    if (!f.subgrupo.isEmpty() && f.subgrupo != QStringLiteral("Todos")) {
        sql += QStringLiteral(" and subgrupo = :s");
        p.emplace_back(QStringLiteral("s"), f.subgrupo);
    }
    sql += QStringLiteral(" order by descricao, codigo limit :l");
    // A limit of zero or less becomes 1 row, which also keeps a negative number out of the limit
    // clause.
    p.emplace_back(QStringLiteral("l"), std::clamp<qint64>(f.linhas, 1, 9999999));
    return c.select(sql, p);
}

QStringList grupos(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select grupo from grupos order by grupo"));
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("grupo")).asString();
    return l;
}

// With an empty group the subgroups of all groups are listed, and a name used in two groups
// appears twice.
QStringList subgrupos(Connection& c, const QString& grupo)
{
    const DataSet d =
        grupo.isEmpty() ? c.select(QStringLiteral("select subgrupo from subgrupos order by subgrupo"))
                        : c.select(QStringLiteral("select subgrupo from subgrupos where grupo = :g order by subgrupo"),
                                   {{QStringLiteral("g"), grupo}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("subgrupo")).asString();
    return l;
}

// Truncates each item to cents before adding: two items of 3 at 0.333 count 0.99 each and give
// 1.98, where truncating only the sum would give 1.99. Items with zero or negative quantity are
// left out.
Currency somar(Connection& c, const Chave& k)
{
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(truncate(quantidade * customedio, 2)), 0) as t "
                                              "from produtosinventario") +
                                   doInventario + QStringLiteral(" and quantidade > 0"),
                               chave(k));
    return d.field(0, QStringLiteral("t")).asCurrency();
}

Contadores contar(Connection& c, const Chave& k)
{
    // A comparison counts as 1 or 0 in MySQL, so the sums count the marked items and those with
    // stock. Without items a sum is null, which coalesce turns into 0.
    const DataSet d = c.select(QStringLiteral("select count(1) as itens, coalesce(sum(marcado = 'X'), 0) as marcados, "
                                              "coalesce(sum(quantidade > 0), 0) as saldo from produtosinventario") +
                                   doInventario,
                               chave(k));
    return {d.field(0, QStringLiteral("itens")).asInteger(), d.field(0, QStringLiteral("marcados")).asInteger(),
            d.field(0, QStringLiteral("saldo")).asInteger()};
}

// Returns the inc of the new header, or 0 when the branch already has a header or items under this
// year and number; nothing is written then.
qint64 criarDoEstoque(Connection& c, const Sessao& s, int ano, int numero)
{
    const Chave k{s.filial, ano, numero};
    qint64 inc = 0;
    db::emTransacao(c, [&] {
        // Set again inside the block, so that the result reflects only the latest run of it.
        inc = 0;
        if (!lerCabecalho(c, k).isEmpty() || temItens(c, k))
            return;
        c.exec(QStringLiteral("insert into continventario (codigofilial, ano, numero, operador, data) "
                              "values (:f, :a, :n, :o, current_date)"),
               mais(chave(k), QStringLiteral("o"), s.operador.left(10)));
        // Must be read before copiarProdutos, whose own insert would replace the connection's last
        // id.
        inc = qint64(c.lastInsertId());
        // The condition 1 = 1 takes the branch's whole product table, as copiarProdutos needs some
        // condition to append.
        copiarProdutos(c, k, s.tabelaDeProdutos(), QStringLiteral("p.quantidade + p.qtdretida"),
                       QStringLiteral("p.customedio"), QStringLiteral("1 = 1"), {});
    });
    return inc;
}

// Fills k from a closed inventory. The result names the first check that failed, and an inventory
// imported into itself ends as Encerrado, since the source must be closed and the target open.
Importacao importarEncerrado(Connection& c, const Sessao& s, const Chave& k, int anoOrigem, int numeroOrigem)
{
    Importacao r = Importacao::Importado;
    db::emTransacao(c, [&] {
        r = Importacao::Importado;
        const Chave origem{s.filial, anoOrigem, numeroOrigem};
        // Checked before cabecalhoAberto because that call may create the target's header; a
        // source that is not closed thus leaves no new header behind.
        if (!estaEncerrado(c, origem)) {
            r = Importacao::NaoEncerrado;
            return;
        }
        if (!cabecalhoAberto(c, s, k)) {
            r = Importacao::Encerrado;
            return;
        }
        // The copy does not compare codes, so it is allowed only into an inventory without items;
        // otherwise products could appear twice.
        if (temItens(c, k)) {
            r = Importacao::NaoVazio;
            return;
        }
        // The closed items carry their final quantity: no retained quantity is added again.
        c.exec(QStringLiteral("insert into produtosinventario (codigofilial, anoinventario, inventarionumero, "
                              "inventarioencerrado, codigo, descricao, quantidade, custo, customedio, precovenda, "
                              "unidade, custototal) select :f, :a, :n, 'N', codigo, descricao, quantidade, custo, "
                              "customedio, precovenda, unidade, ifnull(custototal, 0) from produtosinventario "
                              "where codigofilial = :f and anoinventario = :ao and inventarionumero = :no "
                              "and inventarioencerrado = 'S'"),
               mais(mais(chave(k), QStringLiteral("ao"), anoOrigem), QStringLiteral("no"), numeroOrigem));
    });
    return r;
}

DataSet produtoDaFilial(Connection& c, const QString& filial, const QString& codigo)
{
    return c.select(QStringLiteral("select codigo, descricao from %1 where codigo = :c and codigofilial = :f")
                        .arg(tabelaProdutosDaFilial(filial)),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
}

namespace {

// The "&Novo" additions: the check of what is already in, then the copy, in one transaction.
Inclusao incluir(Connection& c, const Sessao& s, const Chave& k, const QString& jaIncluido, const QString& onde,
                 const Params& p)
{
    // jaIncluido is a condition on the inventory's items and onde the matching one on the product
    // rows under alias p; both use the parameters in p. One item that already matches refuses the
    // whole addition.
    Inclusao r = Inclusao::Incluido;
    db::emTransacao(c, [&] {
        r = Inclusao::Incluido;
        if (!cabecalhoAberto(c, s, k)) {
            r = Inclusao::Encerrado;
            return;
        }
        // The check needs the key and the condition's parameters in one list. copiarProdutos below
        // gets p alone, because it adds the key itself.
        Params q = chave(k);
        for (const auto& x : p)
            q.push_back(x);
        if (!c.select(QStringLiteral("select 1 from produtosinventario") + doInventario + jaIncluido +
                          QStringLiteral(" limit 1"),
                      q)
                 .isEmpty()) {
            r = Inclusao::JaIncluido;
            return;
        }
        // The unit cost is rounded here, unlike in criarDoEstoque: 3.456 enters as 3.46, and the
        // item's total is calculated from that.
        copiarProdutos(c, k, tabelaProdutosDaFilial(k.filial), QStringLiteral("p.quantidade + p.qtdretida"),
                       QStringLiteral("round(p.customedio, 2)"), onde, p);
    });
    return r;
}

} // namespace

// Looks the product up first, so an unknown code returns NaoEncontrado before a header could be
// created for it.
Inclusao incluirCodigo(Connection& c, const Sessao& s, const Chave& k, const QString& codigo)
{
    if (produtoDaFilial(c, k.filial, codigo).isEmpty())
        return Inclusao::NaoEncontrado;
    return incluir(c, s, k, QStringLiteral(" and codigo = :c"), QStringLiteral("p.codigo = :c"),
                   {{QStringLiteral("c"), codigo}});
}

// Adds every product whose description starts with the text. If the inventory already holds one
// item starting with it, the answer is JaIncluido and none is added.
Inclusao incluirDescricao(Connection& c, const Sessao& s, const Chave& k, const QString& descricao)
{
    return incluir(c, s, k, QStringLiteral(" and descricao like :d"), QStringLiteral("p.descricao like :d"),
                   {{QStringLiteral("d"), prefixoLike(descricao)}});
}

Inclusao incluirGrupo(Connection& c, const Sessao& s, const Chave& k, const QString& grupo, const QString& subgrupo)
{
    return incluir(c, s, k, QStringLiteral(" and grupo = :g and subgrupo = :sg"),
                   QStringLiteral("p.grupo = :g and p.subgrupo = :sg"),
                   {{QStringLiteral("g"), grupo}, {QStringLiteral("sg"), subgrupo}});
}

// True does not prove that the item exists: an update that matches no row also satisfies the >= 0.
bool alterarItem(Connection& c, const Chave& k, const QString& codigo, Currency quantidade, Currency custo)
{
    if (estaEncerrado(c, k))
        return false;
    // MySQL assigns from left to right, so custototal must come last to use the new values:
    // quantity 5 at 2.40 gives 12.00. The condition aberto tests again for closing, which may have
    // happened since the check above.
    return c.exec(QStringLiteral("update produtosinventario set quantidade = :q, customedio = :cm, "
                                 "custototal = ifnull(quantidade * customedio, 0)") +
                      doInventario + aberto + QStringLiteral(" and codigo = :c"),
                  mais(mais(mais(chave(k), QStringLiteral("q"), v(quantidade)), QStringLiteral("cm"), v(custo)),
                       QStringLiteral("c"), codigo)) >= 0;
}

bool excluirItem(Connection& c, const Chave& k, const QString& codigo)
{
    if (estaEncerrado(c, k))
        return false;
    return alterou(c,
                   QStringLiteral("delete from produtosinventario") + doInventario + aberto +
                       QStringLiteral(" and codigo = :c"),
                   mais(chave(k), QStringLiteral("c"), codigo));
}

bool excluirMarcados(Connection& c, const Chave& k)
{
    if (estaEncerrado(c, k))
        return false;
    return alterou(c,
                   QStringLiteral("delete from produtosinventario") + doInventario + aberto +
                       QStringLiteral(" and marcado = 'X'"),
                   chave(k));
}

bool inverterMarca(Connection& c, const Chave& k, const QString& codigo)
{
    return inverterMarcas(c, k, {codigo});
}

// Flips the marks one code at a time, so a code given twice in the list ends as it began. The
// transaction makes the list take effect as a whole.
bool inverterMarcas(Connection& c, const Chave& k, const QStringList& codigos)
{
    if (estaEncerrado(c, k))
        return false;
    db::emTransacao(c, [&] {
        for (const QString& codigo : codigos)
            c.exec(QStringLiteral("update produtosinventario set marcado = if(marcado = 'X', '', 'X')") + doInventario +
                       aberto + QStringLiteral(" and codigo = :c"),
                   mais(chave(k), QStringLiteral("c"), codigo));
    });
    return true;
}

// Sets the mark instead of flipping it, so repeated codes and items without a mark do no harm.
bool desmarcar(Connection& c, const Chave& k, const QStringList& codigos)
{
    if (estaEncerrado(c, k))
        return false;
    db::emTransacao(c, [&] {
        for (const QString& codigo : codigos)
            c.exec(QStringLiteral("update produtosinventario set marcado = ''") + doInventario + aberto +
                       QStringLiteral(" and codigo = :c"),
                   mais(chave(k), QStringLiteral("c"), codigo));
    });
    return true;
}

// Reaches every open item of the inventory, not just the rows a Filtro would show.
bool marcarTodos(Connection& c, const Chave& k, bool marcar)
{
    if (estaEncerrado(c, k))
        return false;
    return alterou(c, QStringLiteral("update produtosinventario set marcado = :m") + doInventario + aberto,
                   mais(chave(k), QStringLiteral("m"), marcar ? QStringLiteral("X") : QString()));
}

bool mudarCusto(Connection& c, const Chave& k, const QString& campoCusto)
{
    // The name goes into the SQL as a column, which cannot be bound, so anything but these two
    // throws before the database is touched.
    if (campoCusto != QStringLiteral("custofornecedor") && campoCusto != QStringLiteral("custo"))
        throw std::invalid_argument("campo de custo fora da lista");
    if (estaEncerrado(c, k))
        return false;
    // Rounds the cost first and then multiplies, relying on the same left-to-right order as
    // alterarItem: a custo of 3.456 with quantity 10 gives 3.46 and 34.60.
    return alterou(c,
                   QStringLiteral("update produtosinventario set customedio = round(%1, 2), "
                                  "custototal = ifnull(quantidade * customedio, 0)")
                           .arg(campoCusto) +
                       doInventario + aberto,
                   chave(k));
}

// Claims the header, closes the items, removes those without stock and stores the total, all in
// one transaction, so a failure part way does not leave a half-closed inventory.
Encerramento encerrar(Connection& c, const Sessao& s, const Chave& k)
{
    Encerramento r = Encerramento::Encerrado;
    db::emTransacao(c, [&] {
        r = Encerramento::Encerrado;
        const DataSet h = lerCabecalho(c, k);
        if (h.isEmpty()) {
            r = Encerramento::SemCabecalho;
            return;
        }
        const qint64 inc = h.field(0, QStringLiteral("inc")).asInteger();
        // Only one closing wins: the header must still be open when claimed.
        if (c.exec(QStringLiteral("update continventario set encerrado = 'S', dataencerramento = current_date "
                                  "where inc = :i and encerrado = 'N'"),
                   {{QStringLiteral("i"), inc}}) != 1) {
            r = Encerramento::JaEncerrado;
            return;
        }
        // Uses doInventario without aberto on purpose: the header already reads 'S' in this
        // transaction, so aberto would match no item.
        c.exec(QStringLiteral("update produtosinventario set inventarioencerrado = 'S', "
                              "dataencerramentoinventario = current_date, operador = :o") +
                   doInventario,
               mais(chave(k), QStringLiteral("o"), s.operador));
        c.exec(QStringLiteral("delete from produtosinventario") + doInventario + QStringLiteral(" and quantidade <= 0"),
               chave(k));
        // somar reads the items as the steps above left them. The stored total is the sum of
        // truncated amounts and can differ by cents from the sum of custototal.
        c.exec(QStringLiteral("update continventario set total = :t where inc = :i"),
               {{QStringLiteral("t"), v(somar(c, k))}, {QStringLiteral("i"), inc}});
    });
    return r;
}

// Returns false, with nothing deleted, when the inventory does not exist or is closed.
bool excluirInventario(Connection& c, const Sessao& s, qint64 inc)
{
    bool ok = false;
    db::emTransacao(c, [&] {
        ok = false;
        const DataSet h = c.select(QStringLiteral("select * from continventario where inc = :i for update"),
                                   {{QStringLiteral("i"), inc}});
        if (h.isEmpty())
            return;
        // The items are found by branch, year and number, not by inc, so the key must be read
        // before the header is deleted.
        const Chave k{h.field(0, QStringLiteral("codigofilial")).asString(),
                      int(h.field(0, QStringLiteral("ano")).asInteger()),
                      int(h.field(0, QStringLiteral("numero")).asInteger())};
        if (c.exec(QStringLiteral("delete from continventario where inc = :i and encerrado = 'N'"),
                   {{QStringLiteral("i"), inc}}) != 1)
            return;
        c.exec(QStringLiteral("delete from produtosinventario") + doInventario +
                   QStringLiteral(" and inventarioencerrado = 'N'"),
               chave(k));
        // The audit entry is written in the same transaction as the deletions, so they are kept or
        // undone together.
        acesso::RegistroAuditoria a;
        a.tabela = QStringLiteral("Produtos");
        a.acao = QStringLiteral("Exclusão do inventário ") + QString::number(k.ano) + QLatin1Char('/') +
                 QString::number(k.numero) + QStringLiteral(" da filial ") + k.filial;
        a.documento = 0;
        a.local = QStringLiteral("relatórioos->inventário");
        acesso::registrarAuditoria(c, s, a);
        ok = true;
    });
    return ok;
}

// Creates the branch's next inventory of the year and returns its number. It continues from the
// highest number, not from the count: with 1 and 5 present the next is 6, and a gap is not filled.
int criarInventarioAnual(Connection& c, const Sessao& s, int ano)
{
    int numero = 0;
    db::emTransacao(c, [&] {
        // The branch's own next number: other branches' inventories do not use up its twelve.
        numero = int(c.scalar(QStringLiteral("select coalesce(max(numero), 0) + 1 from continventario "
                                             "where codigofilial = :f and ano = :a for update"),
                              {{QStringLiteral("f"), s.filial}, {QStringLiteral("a"), ano}})
                         .toLongLong());
        // Throwing inside the block stops the work before the header is inserted, and the caller
        // gets the message instead of a number.
        if (numero > 12)
            throw DbError(0, textoApenas12);
        const Chave k{s.filial, ano, numero};
        c.exec(QStringLiteral("insert into continventario (codigofilial, ano, numero, operador, data) "
                              "values (:f, :a, :n, :o, current_date)"),
               mais(chave(k), QStringLiteral("o"), s.operador.left(10)));
        // This copy also counts the expired quantity, which criarDoEstoque and incluir do not: 10
        // in stock, 2 retained and 1 expired give 13 here and 12 there.
        copiarProdutos(c, k, s.tabelaDeProdutos(), QStringLiteral("p.quantidade + p.qtdretida + p.qtdvencidos"),
                       QStringLiteral("p.customedio"), QStringLiteral("1 = 1"), {});
    });
    return numero;
}

} // namespace inventario
