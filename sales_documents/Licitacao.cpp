/*
 * Stores tender proposals in contlicitacao and their lines in produtoslicitacao, the two tied by
 * number and branch, and splits the lines into printed pages. A proposal starts with criar, whose
 * number the other calls need. A line usually goes through buscarProduto for its product data and
 * verificar for duplicates before incluirItem, which does no such check itself. The rows read by
 * itens serve both verificar and paginar, which work in memory without touching the database.
 */
#include "sales_documents/Licitacao.h"

#include "core/Helpers.h"
#include "core/SqlHeads.h"
#include "platform/db/DbError.h"

#include <QStringList>

namespace documentos::licitacao {

namespace {
QString nome(const char* s)
{
    return QString::fromLatin1(s);
}
// Wraps an amount so it can be bound as a statement parameter.
QVariant valor(Currency v)
{
    return QVariant::fromValue(v);
}
} // namespace

int numeroPrevisto(Connection& c, const QString& filial)
{
    const QVariant v = c.scalar(
        QStringLiteral("select numero from contlicitacao where codigofilial=:f order by numero desc limit 1"),
        {{nome("f"), filial}});
    // An invalid value means no row was found, so numbering starts at 1; a last number of 41 gives
    // 42.
    return v.isValid() ? v.toInt() + 1 : 1;
}

int criar(Connection& c, const Sessao& s)
{
    c.exec(QStringLiteral("insert into contlicitacao (data, codigofilial, operador, ip) values "
                          "(current_date, :f, :op, :ip)"),
           {{nome("f"), s.filial}, {nome("op"), s.operador}, {nome("ip"), s.estacao}});
    // Must be read right after the insert on the same connection, since another insert would
    // replace the value.
    return int(c.lastInsertId());
}

std::optional<Cabecalho> abrir(Connection& c, const QString& filial, int numero)
{
    const DataSet d = c.select(QStringLiteral("select * from contlicitacao where numero=:n and codigofilial=:f "
                                              "limit 1"),
                               {{nome("n"), numero}, {nome("f"), filial}});
    if (d.recordCount() == 0)
        return std::nullopt;
    Cabecalho h;
    h.numero = numero;
    h.codigoCliente = d.field(0, nome("codigocliente")).asInteger();
    h.cliente = d.field(0, nome("cliente")).asString();
    h.cabecalho = d.field(0, nome("cabecalho")).asString();
    h.rodape = d.field(0, nome("rodape")).asString();
    // Only an exact "S" counts as closed; an empty or other value reads as open.
    h.encerrada = d.field(0, nome("encerrada")).asString() == QLatin1String("S");
    return h;
}

// Closing depends on the encerrar argument alone. cab.encerrada is not looked at, so a header
// loaded as open and saved with encerrar is closed, and one marked closed in memory is not closed
// by a plain save.
void salvar(Connection& c, const QString& filial, const Cabecalho& cab, bool encerrar)
{
    const qint64 n = c.exec(
        QStringLiteral("update contlicitacao set cliente=:cli, codigocliente=:cod, cabecalho=:cab, rodape=:rod%1 "
                       "where numero=:n and codigofilial=:f")
            .arg(encerrar ? QStringLiteral(", encerrada='S'") : QString()),
        {{nome("cli"), cab.cliente.left(50)},
         {nome("cod"), cab.codigoCliente},
         {nome("cab"), cab.cabecalho},
         {nome("rod"), cab.rodape},
         {nome("n"), cab.numero},
         {nome("f"), filial}});
    if (n == 0)
        throw DbError(0, QStringLiteral("Licitação %1 não encontrada nesta filial.").arg(cab.numero));
}

DataSet abertas(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from contlicitacao where codigofilial=:f and encerrada='N' "
                                   "order by numero desc"),
                    {{nome("f"), filial}});
}

Itens itens(Connection& c, const QString& filial, int numero)
{
    Itens r;
    const Params p{{nome("n"), numero}, {nome("f"), filial}};
    // Rows sharing a code are merged, and total covers them all: 2 and 3 units at 10.00 show one
    // row with total 50.00. The remaining columns come from one of the merged rows.
    r.linhas = c.select(QStringLiteral("select *, sum(quantidade*precovenda) as total from produtoslicitacao "
                                       "where numero=:n and codigofilial=:f group by codigo order by item"),
                        p);
    // Summed over the ungrouped rows, so it matches the sum of the row totals above.
    r.total = Currency::fromString(
        c.scalar(QStringLiteral("select sum(quantidade*precovenda) from produtoslicitacao where numero=:n and "
                                "codigofilial=:f"),
                 p)
            .toString());
    return r;
}

std::optional<Produto> buscarProduto(Connection& c, const Sessao& s, const QString& codigo)
{
    const QString t = tabelaProdutosValida(s.tabelaProdutos);
    const QString cod = codigo.trimmed();
    QStringList colunas;
    // Both tests accept a length of seven, which is how such a code gets two attempts. The order
    // of the list decides: a product code match returns before the barcode is tried.
    if (cod.size() <= 7)
        colunas << QStringLiteral("codigo");
    if (cod.size() >= 7)
        colunas << QStringLiteral("codigobarras");
    for (const QString& coluna : colunas) {
        const DataSet d = c.select(
            SelectProdutos() + t + QStringLiteral(" where %1=:c and codigofilial=:f").arg(coluna),
            {{nome("c"), cod}, {nome("f"), s.filial}});
        if (d.recordCount() > 0)
            return Produto{d.field(0, nome("codigo")).asString(), d.field(0, nome("descricao")).asString(),
                           d.field(0, nome("fabricante")).asString(), d.field(0, nome("precovenda")).asCurrency()};
    }
    return std::nullopt;
}

// Used both when storing and when comparing, so "7" and "0007" count as the same item number.
QString itemPadrao(const QString& item)
{
    return CompletaZeros(item.trimmed(), 4);
}

// The whole list is searched for the code before the item numbers are looked at. If the first row
// has the same item number and the second the same code, the answer is CodigoRepetido. Only the
// given code is trimmed; the listed ones were trimmed when incluirItem stored them.
Recusa verificar(const DataSet& linhas, const QString& codigo, const QString& item)
{
    const QString padrao = itemPadrao(item);
    for (int r = 0; r < linhas.recordCount(); ++r)
        if (linhas.field(r, nome("codigo")).asString() == codigo.trimmed())
            return Recusa::CodigoRepetido;
    for (int r = 0; r < linhas.recordCount(); ++r)
        if (itemPadrao(linhas.field(r, nome("item")).asString()) == padrao)
            return Recusa::ItemRepetido;
    return Recusa::Nenhuma;
}

QString mensagem(Recusa r)
{
    // Without a default label the compiler can warn when a new Recusa value has no message.
    // Nenhuma ends in an empty string.
    switch (r) {
    case Recusa::CodigoRepetido:
        return QStringLiteral("Código já incluido !");
    case Recusa::ItemRepetido:
        return QStringLiteral("Ítem já incluido !");
    case Recusa::Nenhuma:
        break;
    }
    return {};
}

// Call verificar first: this inserts without looking for a repeated code or item number. Texts are
// cut to 50 and 30 characters, and quantity and price are rounded to two decimals.
void incluirItem(Connection& c, const Sessao& s, int numero, const Item& i)
{
    c.exec(QStringLiteral("insert into produtoslicitacao (codigofilial, codigo, produto, quantidade, data, operador, "
                          "precovenda, numero, fabricante, item) values (:f, :cod, :prod, :qtd, current_date, :op, "
                          ":preco, :n, :fab, :item)"),
           {{nome("f"), s.filial},
            {nome("cod"), i.codigo.trimmed()},
            {nome("prod"), i.produto.left(50)},
            {nome("qtd"), valor(i.quantidade.rounded(2))},
            {nome("op"), s.operador},
            {nome("preco"), valor(i.precovenda.rounded(2))},
            {nome("n"), numero},
            {nome("fab"), i.fabricante.left(30)},
            {nome("item"), itemPadrao(i.item)}});
}

// The code and the manufacturer are not changed. i.codigo helps to find the row and is not trimmed
// here, so it must be the code as stored; changing the product means deleting the line and adding
// another.
void alterarItem(Connection& c, const QString& filial, int numero, qint64 inc, const Item& i)
{
    const qint64 n = c.exec(
        QStringLiteral("update produtoslicitacao set produto=:prod, quantidade=:qtd, precovenda=:preco, item=:item "
                       "where numero=:n and codigo=:cod and inc=:inc and codigofilial=:f"),
        {{nome("prod"), i.produto.left(50)},
         {nome("qtd"), valor(i.quantidade.rounded(2))},
         {nome("preco"), valor(i.precovenda.rounded(2))},
         {nome("item"), itemPadrao(i.item)},
         {nome("n"), numero},
         {nome("cod"), i.codigo},
         {nome("inc"), inc},
         {nome("f"), filial}});
    if (n == 0)
        throw DbError(0, QStringLiteral("O ítem não existe mais nesta licitação."));
}

// Deleting by code fits the list from itens, where one row may stand for several stored lines. A
// code that is not in the proposal deletes nothing and raises no error.
void excluirItem(Connection& c, const QString& filial, int numero, const QString& codigo)
{
    c.exec(QStringLiteral("delete from produtoslicitacao where numero=:n and codigo=:cod and codigofilial=:f"),
           {{nome("n"), numero}, {nome("cod"), codigo}, {nome("f"), filial}});
}

std::optional<QString> semLinhasExcedentes(const QString& texto)
{
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Splitting on the line break gives one piece more than there are breaks, so five lines ending
    // in a break count as six, the last one empty, and the result comes back without that final
    // break.
    if (linhas.size() < 6)
        return std::nullopt;
    // Index 5 is the sixth line. The loop then drops whatever still follows the fifth, so eight
    // lines lose the sixth here and the other two in the loop.
    linhas.removeAt(5);
    while (linhas.size() > 5)
        linhas.removeLast();
    return linhas.join(QLatin1Char('\n'));
}

// Simulates the print position to decide where pages break. The result has at least one page, even
// with no items, and linhas holds row indexes into itens, not item numbers.
std::vector<PaginaProposta> paginar(const DataSet& itens)
{
    std::vector<PaginaProposta> paginas(1);
    int linha = 17;
    for (int r = 0; r < itens.recordCount(); ++r) {
        if (linha > 55) {
            paginas.emplace_back();
            linha = 17;
        }
        paginas.back().linhas.push_back(r);
        paginas.back().total += itens.field(r, nome("total")).asCurrency();
        linha += 4;
    }
    // Ten items leave the position at 57, so a second page without items is added for the closing
    // lines; nine leave it at 53 and the closing lines stay on the same page.
    if (linha > 55)
        paginas.emplace_back();
    return paginas;
}

} // namespace documentos::licitacao
