/*
 * Builds and closes goods returns: a header in contdevolucao with its items in devolucao, tied by
 * numero. A header is created first, items are then added singly or copied from a sale document,
 * and finalizarDevolucao stamps the shared values on them and sets encerrado to 'S'. A separate
 * mark, finalizada, is only read here: 'S' means the return has been used, and the item changes
 * are guarded by it. Single-item changes carry that guard inside their own statement, while the
 * longer operations lock the return first and work in one transaction. Soma condenses the items
 * into one summary.
 */
#include "sales_documents/Devolucao.h"

#include "platform/db/Transaction.h"

#include <algorithm>

namespace documentos {

namespace {
// Wraps an amount in a QVariant so that it can be bound as a parameter in its own type, without
// passing through a floating-point number.
QVariant dv(Currency c)
{
    return QVariant::fromValue(c);
}

// The condition of a return nobody has used yet: its header still open and none of its rows taken.
const QString kNaoUtilizada =
    QStringLiteral("exists (select 1 from contdevolucao h where h.numero=:n and h.finalizada<>'S') and not exists "
                   "(select 1 from devolucao u where u.numero=:n and u.finalizada='S')");

// The seller a returned row is charged to: the seller of the sale document it came from (:doc of the
// branch :f), whatever was typed; the typed :vendedor only for a free return (document 0) or a document
// the branch does not hold. The commissions take returns by this seller.
QString vendedorDaDevolucao(const QString& documento)
{
    // The argument is the placeholder's text, such as ":doc", not a number, and lands in the SQL
    // twice. A statement using this fragment has to bind that placeholder, :f and :vendedor. The
    // typed seller also applies when the document's own seller is null.
    return QStringLiteral("coalesce((select c.vendedor from contdocs c where c.documento=%1 and c.codigofilial=:f "
                          "and %1<>0 order by c.inc limit 1), :vendedor)")
        .arg(documento);
}
} // namespace

// The grouping by numero makes a return without items yield no row at all, which becomes nullopt;
// without it the sums would come back as one row of nulls.
std::optional<ResumoDevolucao> Soma(Connection& c, qint64 numero)
{
    // Values repeated on the rows are taken with max, amounts are summed. Example: 2 pieces at
    // 50.00 with entrada 20.00 and descontoclasse 5.00 give bruto 100.00, valor 80.00 and liquido
    // 25.00. liquido is thus built from entrada and descontoclasse, not from the price of the
    // goods.
    const DataSet r =
        c.select(QStringLiteral("select max(finalizada) finalizada, max(classe) classe, max(documento) documento, "
                                "max(vendedor) vendedor, sum(entrada) entrada, sum(descontoclasse) descontoclasse, "
                                "sum(quantidade*preco) bruto, sum(quantidade*preco)-sum(entrada) valor, "
                                "sum(entrada+descontoclasse) liquido, sum(quantidade*custo) custodevolucao, "
                                "max(abatimentofechamento) devolucaofechamento, sum(quantidade) quantidadedevolvida "
                                "from devolucao where numero=:n group by numero"),
                 {{QStringLiteral("n"), numero}});
    if (r.isEmpty())
        return std::nullopt;
    const auto m = [&](const char* f) { return r.field(0, QString::fromLatin1(f)).asCurrency(); };
    ResumoDevolucao d;
    d.finalizada = r.field(0, QStringLiteral("finalizada")).asString();
    d.classe = r.field(0, QStringLiteral("classe")).asString();
    d.vendedor = r.field(0, QStringLiteral("vendedor")).asString();
    d.documento = r.field(0, QStringLiteral("documento")).asInteger();
    d.entrada = m("entrada");
    d.descontoclasse = m("descontoclasse");
    d.bruto = m("bruto");
    d.valor = m("valor");
    d.liquido = m("liquido");
    d.custodevolucao = m("custodevolucao");
    d.devolucaofechamento = m("devolucaofechamento");
    d.quantidadedevolvida = m("quantidadedevolvida");
    return d;
}

// The highest number counts as the latest. A workstation without returns gets 0, because an empty
// result converts to 0.
qint64 ultimaDevolucao(Connection& c, const QString& estacao)
{
    return c
        .scalar(QStringLiteral("select numero from contdevolucao where ip=:ip order by numero desc limit 1"),
                {{QStringLiteral("ip"), estacao}})
        .toLongLong();
}

qint64 criarDevolucao(Connection& c, const Sessao& s)
{
    c.exec(QStringLiteral("insert into contdevolucao (ip,operador,data,codigofilial) values (:ip,:op,current_date,:f)"),
           {{QStringLiteral("ip"), s.estacao}, {QStringLiteral("op"), s.operador}, {QStringLiteral("f"), s.filial}});
    // The id belongs to this connection's latest insert, so it is read before anything else is
    // inserted.
    return qint64(c.lastInsertId());
}

DataSet cabecalhoDevolucao(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contdevolucao where numero=:n"), {{QStringLiteral("n"), numero}});
}

DataSet itensDevolucao(Connection& c, qint64 numero, bool porProduto)
{
    // inc also settles the order within equal product names, so repeated products keep the order
    // in which they were entered.
    return c.select(QStringLiteral("select * from devolucao where numero=:n order by ") +
                        (porProduto ? QStringLiteral("produto, inc") : QStringLiteral("inc")),
                    {{QStringLiteral("n"), numero}});
}

// Matches the code whatever the grade, so a product returned in one grade counts as present for
// its other grades too.
bool codigoNaDevolucao(Connection& c, qint64 numero, const QString& codigo)
{
    return c.scalar(QStringLiteral("select count(*) from devolucao where numero=:n and codigo=:c"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
               .toLongLong() > 0;
}

// A plain look at the items without locks, fit for display. The answer may be out of date a moment
// later, so changes depend on kNaoUtilizada or travarNaoUtilizada instead.
bool devolucaoUtilizada(Connection& c, qint64 numero)
{
    return c.scalar(QStringLiteral("select count(*) from devolucao where numero=:n and finalizada='S'"),
                    {{QStringLiteral("n"), numero}})
               .toLongLong() > 0;
}

DataSet produtoDevolucao(Connection& c, const Sessao& s, const QString& codigo)
{
    // The typed text may be the product code or the barcode. deposito is what is not on the
    // shelves: 10 in stock with 4 on the shelves leaves 6. It turns negative when the shelves show
    // more than the total, which destinoPeloDeposito allows for.
    return c.select(QStringLiteral("select *, quantidade-qtdprateleiras as deposito from ") + s.tabelaDeProdutos() +
                        QStringLiteral(" where (codigo=:c or codigobarras=:c) and codigofilial=:f limit 1"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), s.filial}});
}

bool produtoTemGrade(Connection& c, const QString& codigo, const QString& filial)
{
    return c.scalar(QStringLiteral("select count(*) from produtosgrade where codigo=:c and codigofilial=:f"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}})
               .toLongLong() > 0;
}

Currency precoFinanciado(Currency precovenda, Currency descontopromocao)
{
    // A zero or negative discount leaves the price exactly as it came, without rounding. Otherwise
    // the discount is a percentage: 80.00 with 10 gives 72.00.
    if (descontopromocao <= Currency())
        return precovenda;
    return (precovenda - precovenda.percent(descontopromocao)).rounded(2);
}

// The deposit share is held between zero and the quantity and the shelves take the rest, so the
// two parts add up to the quantity. For 5 pieces, a deposit of 8 gives 5 and 0, and one of -1
// gives 0 and 5. The quantity must not be negative, since std::clamp needs its upper bound at or
// above the lower one.
Destino destinoPeloDeposito(Currency quantidade, Currency deposito)
{
    const Currency d = std::clamp(deposito, Currency(), quantidade);
    return {d, quantidade - d};
}

// The mirror of destinoPeloDeposito: the shelves are given and the deposit takes the rest. 5
// pieces with 2 for the shelves become 3 and 2, the deposit again coming first.
Destino destinoPelasPrateleiras(Currency quantidade, Currency prateleiras)
{
    const Currency p = std::clamp(prateleiras, Currency(), quantidade);
    return {quantidade - p, p};
}

// Adds one item if the return is still unused. False means that no row was written, because the
// header is absent or the return has been used; database errors are not turned into false.
bool incluirItemDevolucao(Connection& c, const Sessao& s, const ItemDevolucao& i)
{
    // Selecting the values from dual lets the insert carry a where clause, so the check and the
    // write are a single statement. The total is calculated here from quantity and price, rounded
    // to two decimals, and is not taken from the caller. Longer texts are cut before they are
    // bound.
    return c.exec(
               QStringLiteral("insert into devolucao (codigofilial,id,codigo,produto,quantidade,preco,precooriginal,"
                              "customedio,total,vendedor,cliente,custo,classe,documento,numero,grade,deposito,"
                              "prateleiras) select :f,:ip,:codigo,:produto,:qtd,:preco,:original,:customedio,"
                              ":total,") +
                   vendedorDaDevolucao(QStringLiteral(":doc")) +
                   QStringLiteral(",:cliente,:custo,:classe,:doc,:n,:grade,:dep,:prat from dual where ") + kNaoUtilizada,
               {{QStringLiteral("f"), s.filial},
                {QStringLiteral("ip"), s.estacao},
                {QStringLiteral("codigo"), i.codigo},
                {QStringLiteral("produto"), i.produto.left(50)},
                {QStringLiteral("qtd"), dv(i.quantidade)},
                {QStringLiteral("preco"), dv(i.preco)},
                {QStringLiteral("original"), dv(i.precooriginal)},
                {QStringLiteral("customedio"), dv(i.customedio)},
                {QStringLiteral("total"), dv((i.quantidade * i.preco).rounded(2))},
                {QStringLiteral("vendedor"), i.vendedor.left(3)},
                {QStringLiteral("cliente"), i.cliente.left(50)},
                {QStringLiteral("custo"), dv(i.custo)},
                {QStringLiteral("classe"), i.classe.left(4)},
                {QStringLiteral("doc"), i.documento},
                {QStringLiteral("n"), i.numero},
                {QStringLiteral("grade"), i.grade},
                {QStringLiteral("dep"), dv(i.deposito)},
                {QStringLiteral("prat"), dv(i.prateleiras)}}) == 1;
}

bool excluirItemDevolucao(Connection& c, qint64 numero, qint64 idinc)
{
    // The row is addressed by its own id and the return's number together, so an id from a
    // different return does not match.
    return c.exec(QStringLiteral("delete from devolucao where inc=:i and numero=:n and ") + kNaoUtilizada,
                  {{QStringLiteral("i"), idinc}, {QStringLiteral("n"), numero}}) == 1;
}

namespace {
// Locks the return's rows against the screens that use returns (they lock the same rows before taking
// them) and tells whether it is still free to change.
bool travarNaoUtilizada(Connection& c, qint64 numero)
{
    // Has to run inside a transaction, because the locks last only until it ends. The header is
    // locked before the items; keep that order, since taking the same locks in opposite orders
    // invites deadlocks. A header that does not exist counts as not free.
    const DataSet h = c.select(QStringLiteral("select finalizada from contdevolucao where numero=:n for update"),
                               {{QStringLiteral("n"), numero}});
    if (h.isEmpty() || h.field(0, QStringLiteral("finalizada")).asString() == QLatin1String("S"))
        return false;
    // One used row is enough to refuse the whole return. A return that has no items yet passes, as
    // there is nothing to find.
    const DataSet r = c.select(QStringLiteral("select finalizada from devolucao where numero=:n for update"),
                               {{QStringLiteral("n"), numero}});
    for (int i = 0; i < r.recordCount(); ++i)
        if (r.field(i, QStringLiteral("finalizada")).asString() == QLatin1String("S"))
            return false;
    return true;
}
} // namespace

Currency precoLiquidoLinha(Currency preco, Currency ratdesc, Currency quantidade)
{
    // Without a positive quantity the discount cannot be spread, and zero would mean dividing by
    // zero, so the price stays as it is.
    if (quantidade <= Currency())
        return preco;
    // ratdesc is the discount of the whole line, so each piece bears its share: price 10.00 with
    // 3.00 off 2 pieces gives 8.50.
    return (preco - ratdesc / quantidade).rounded(2);
}

// Copies the lines of a sale document into the return, each with its full quantity, in one
// transaction. The result is false only when the return was no longer free, and then nothing is
// written. It is true even if every line was skipped as already present.
bool devolverTodos(Connection& c, const Sessao& s, qint64 numero, const QList<LinhaDocumento>& linhas,
                   bool paraDeposito, const QString& cliente, const QString& classe, qint64 documento)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        feito = travarNaoUtilizada(c, numero);
        if (!feito)
            return;
        // A product already in the return is not credited again; a product sold in several grades is
        // one line per grade, each returned to its own grade.
        const auto chave = [](const QString& codigo, const QString& grade) {
            // An empty grade and the word "nenhuma" in any case mean the same, no grade, and must
            // give the same key.
            const QString g = grade.trimmed().compare(QLatin1String("nenhuma"), Qt::CaseInsensitive) == 0
                                  ? QString()
                                  : grade.trimmed();
            // The control character keeps code and grade apart; without it, code "12" with grade
            // "3" would equal code "1" with grade "23".
            return codigo + QLatin1Char('\x1f') + g;
        };
        // Both lists hold what was in the return before the copy and are not extended in the loop.
        // Two lines of the same document for one product are therefore both inserted.
        QStringList jaLancados, produtosLancados;
        const DataSet r = c.select(QStringLiteral("select distinct codigo, grade from devolucao where numero=:n"),
                                   {{QStringLiteral("n"), numero}});
        for (int i = 0; i < r.recordCount(); ++i) {
            jaLancados << chave(r.field(i, QStringLiteral("codigo")).asString(),
                                r.field(i, QStringLiteral("grade")).asString());
            produtosLancados << r.field(i, QStringLiteral("codigo")).asString();
        }
        for (const LinhaDocumento& l : linhas) {
            // Comparing keys with an empty code tests the grade alone, by the same rules that
            // chave applies.
            const bool semGrade = chave(QString(), l.grade) == chave(QString(), QString());
            // A line without grade is skipped if its product is there in any grade; a line with a
            // grade only if that very grade is there. With product 7 returned in "M", a line for 7
            // in "G" goes in, while one for 7 without grade does not.
            if (semGrade ? produtosLancados.contains(l.codigo) : jaLancados.contains(chave(l.codigo, l.grade)))
                continue;
            // The price credited is what the customer paid per piece after the line's discount.
            // The total below is built from this rounded price: 3 pieces at 10.00 with 1.00 off
            // give 9.67 each and 29.01 in total.
            const Currency preco = precoLiquidoLinha(l.preco, l.ratdesc, l.quantidade);
            // customedio goes in as 0 and is filled by the update after the loop. The whole
            // quantity goes either to the deposit or to the shelves; unlike with single items, a
            // line is not divided.
            c.exec(
                QStringLiteral("insert into devolucao (codigofilial,id,codigo,produto,quantidade,deposito,prateleiras,"
                               "preco,precooriginal,customedio,total,vendedor,cliente,custo,classe,documento,"
                               "numero,grade) values (:f,:ip,:codigo,:produto,:qtd,:dep,:prat,:preco,:original,0,"
                               ":total,") +
                    vendedorDaDevolucao(QStringLiteral(":doc")) +
                    QStringLiteral(",:cliente,:custo,:classe,:doc,:n,:grade)"),
                {{QStringLiteral("f"), s.filial},
                 {QStringLiteral("ip"), s.estacao},
                 {QStringLiteral("codigo"), l.codigo},
                 {QStringLiteral("produto"), l.produto.left(50)},
                 {QStringLiteral("qtd"), dv(l.quantidade)},
                 {QStringLiteral("dep"), dv(paraDeposito ? l.quantidade : Currency())},
                 {QStringLiteral("prat"), dv(paraDeposito ? Currency() : l.quantidade)},
                 {QStringLiteral("preco"), dv(preco)},
                 {QStringLiteral("original"), dv(l.precooriginal)},
                 {QStringLiteral("total"), dv((l.quantidade * preco).rounded(2))},
                 {QStringLiteral("vendedor"), l.vendedor.left(3)},
                 {QStringLiteral("cliente"), cliente.left(50)},
                 {QStringLiteral("custo"), dv(l.custo)},
                 {QStringLiteral("classe"), classe.left(4)},
                 {QStringLiteral("doc"), documento},
                 {QStringLiteral("n"), numero},
                 {QStringLiteral("grade"), l.grade.trimmed()}});
        }
        // Fills the average cost for all rows of the return still marked 'N', including those
        // entered before this copy. A row without a matching product in its branch keeps what it
        // has.
        c.exec(QStringLiteral("update devolucao d join ") + s.tabelaDeProdutos() +
                   QStringLiteral(" p on p.codigo=d.codigo and p.codigofilial=d.codigofilial "
                                  "set d.customedio=p.customedio where d.numero=:n and d.encerrado='N'"),
               {{QStringLiteral("n"), numero}});
    });
    return feito;
}

// Gives the seller of the item entered last, or an empty string when the return has no items.
QString vendedorUltimoItem(Connection& c, qint64 numero)
{
    return c
        .scalar(QStringLiteral("select vendedor from devolucao where numero=:n order by inc desc limit 1"),
                {{QStringLiteral("n"), numero}})
        .toString();
}

// Closes the return: stamps the seller, customer, document and product data on its items and then
// places the return-level amounts. False means that the return was already used or does not exist,
// and nothing was changed.
bool finalizarDevolucao(Connection& c, const Sessao& s, const FinalizacaoDevolucao& f)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        feito = travarNaoUtilizada(c, f.numero);
        if (!feito)
            return;
        // Reaches the rows entered at this workstation that are still 'N' and whose product is in
        // the branch's table. Cost, commission type and group are copied from the product as it
        // stands now, so later changes to the product do not alter the closed return. The seller
        // follows the document given here, which replaces the one stored on each row.
        c.exec(QStringLiteral("update devolucao d join ") + s.tabelaDeProdutos() +
                   QStringLiteral(" p on p.codigo=d.codigo and p.codigofilial=:f set d.vendedor=") +
                   vendedorDaDevolucao(QStringLiteral(":doc")) +
                   QStringLiteral(", d.codigofilial=:f, d.cliente=:cliente, d.encerrado='S', d.usuario=:usuario, "
                                  "d.comissao=p.tipocomissao, d.grupo=left(p.grupo,20), "
                                  "d.subgrupo=left(p.subgrupo,20), d.classe=:classe, d.customedio=p.customedio, "
                                  "d.documento=:doc, d.custo=p.custo, d.observacao=:obs, "
                                  "d.abatimentofechamento=:abat where d.id=:ip and d.encerrado='N' and d.numero=:n"),
               {{QStringLiteral("f"), s.filial},
                {QStringLiteral("vendedor"), f.vendedor.left(3)},
                {QStringLiteral("cliente"), f.cliente.left(50)},
                {QStringLiteral("usuario"), f.usuario.left(10)},
                {QStringLiteral("classe"), f.classe.left(4)},
                {QStringLiteral("doc"), f.documento},
                {QStringLiteral("obs"), f.observacao},
                {QStringLiteral("abat"), dv(f.abatimento)},
                {QStringLiteral("ip"), s.estacao},
                {QStringLiteral("n"), f.numero}});
        // The return-level values live on its newest row alone, so that the summary sums them once.
        c.exec(QStringLiteral("update devolucao set entrada=0, descontoclasse=0 where numero=:n"),
               {{QStringLiteral("n"), f.numero}});
        // Must follow the reset above. With three items and an entrada of 20.00, the rows then
        // hold 0, 0 and 20.00, and Soma arrives at 20.00.
        c.exec(QStringLiteral("update devolucao set descontoclasse=:dc, entrada=:e where numero=:n "
                              "order by inc desc limit 1"),
               {{QStringLiteral("dc"), dv(f.descontoclasse)},
                {QStringLiteral("e"), dv(f.entrada)},
                {QStringLiteral("n"), f.numero}});
    });
    return feito;
}

DataSet listaDevolucoes(Connection& c, const QDate& hoje, bool somenteAbertas)
{
    // The open returns are listed whatever their age, and hoje plays no part in this branch.
    if (somenteAbertas)
        return c.select(
            QStringLiteral("select * from contdevolucao where finalizada='N' order by data desc, numero desc"));
    // Open returns stay listed however old they are; the others drop out once their date is more
    // than ten days back. With hoje on the 20th, those dated the 10th are still shown.
    return c.select(QStringLiteral("select * from contdevolucao where finalizada='N' or data>=:d "
                                   "order by data desc, numero desc"),
                    {{QStringLiteral("d"), hoje.addDays(-10)}});
}

} // namespace documentos
