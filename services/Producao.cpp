/*
 * Runs production batches directly in SQL, with no state of its own: the numero returned by
 * criarLote or ultimoLote is the key the other calls take, and the item's inc is the second one.
 * The usual path is a header, then items, then produced quantities and destinations, then
 * concluirLote. The functions that write items put the test for an open batch into the SQL, so a
 * batch closed from another workstation in the meantime is not changed. Costs and raw materials
 * are computed from the composition rows at the time of the call.
 */
#include "services/Producao.h"

#include "platform/db/Transaction.h"

namespace fabrica {

namespace {

// Wraps an amount so it can be bound as a parameter with its own type, without passing through a
// double.
QVariant valorLote(Currency v) { return QVariant::fromValue(v); }

// The item's batch is open: the condition every change of an item carries.
const char* LoteAberto = " and numero in (select numero from contproducao where numero = :n and finalizado = 'N')";

// Materials are grouped by description, so min() picks one code for the group. Two items of 2 and
// 3 units whose product takes 4 of a material give 2 x 4 + 3 x 4 = 20 in qtdcomposicao. The join
// also matches the branch, so only the composition of the item's own branch counts. The text ends
// in a blank and has no where or group by: the caller adds both.
const QString MateriasSelect = QStringLiteral(
    "select min(c.codigomateria) as codigomateria, c.descricaomateria, "
    "sum(c.quantidade * p.quantidade) as qtdcomposicao, sum(p.quantidade * c.custototal) as custoproducao "
    "from producao p join produtoscomposicao c on c.codigo = p.codigo and c.codigofilial = p.codigofilial ");

} // namespace

QStringList filiaisParaEscolha(Connection& c)
{
    QStringList l;
    const DataSet d = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

bool produtoTemGrade(Connection& c, const QString& codigo, const QString& filial)
{
    return !c.select(QStringLiteral("select 1 from produtosgrade where codigo = :c and codigofilial = :f limit 1"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}})
                .isEmpty();
}

// The highest number is taken over open and concluded batches alike, so the result may be a closed
// one; loteEncerrado on its header tells which.
qint64 ultimoLote(Connection& c, const QString& estacao)
{
    return c.scalar(QStringLiteral("select ifnull(max(numero), 0) from contproducao where ip = :ip"),
                    {{QStringLiteral("ip"), estacao}})
        .toLongLong();
}

qint64 criarLote(Connection& c, const Sessao& s, const QString& filial)
{
    c.exec(QStringLiteral("insert into contproducao (ip, codigofilial, data, operador) "
                          "values (:ip, :f, current_date, :o)"),
           {{QStringLiteral("ip"), s.estacao}, {QStringLiteral("f"), filial}, {QStringLiteral("o"), s.operador}});
    // The generated number belongs to this connection's last insert, so it must be read before the
    // connection inserts anything else.
    return qint64(c.lastInsertId());
}

DataSet abrirLote(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contproducao where numero = :n"), {{QStringLiteral("n"), numero}});
}

// An empty header also gives false, so false alone does not prove that the batch exists.
bool loteEncerrado(const DataSet& cab)
{
    return !cab.isEmpty() && cab.field(0, QStringLiteral("finalizado")).asString() == QLatin1String("S");
}

DataSet itensLote(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from producao where numero = :n order by inc"),
                    {{QStringLiteral("n"), numero}});
}

bool produtoNoLote(Connection& c, qint64 numero, const QString& codigo)
{
    return !c.select(QStringLiteral("select inc from producao where numero = :n and codigo = :c limit 1"),
                     {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
                .isEmpty();
}

qint64 incluirItemLote(Connection& c, const Sessao& s, qint64 numero, const ItemLote& it)
{
    // Zero and negative quantities stop here, before any SQL; 0 is the answer for a refused item.
    if (it.quantidade <= Currency())
        return 0;
    // The values are selected from the header row instead of being listed, so the item takes its
    // number and branch from the batch, and no row is inserted when the batch is missing or
    // concluded. The remainder starts equal to the quantity. With composition costs of 2.50 and
    // 1.25, a quantity of 3 stores 3 x 3.75 = 11.25 in both cost columns; a product without
    // composition costs 0.
    const qint64 n = c.exec(
        QStringLiteral("insert into producao (numero, codigofilial, data, operador, codigo, produto, quantidade, "
                       "restante, custoproducao, custototal, grupo, subgrupo, grade) "
                       "select numero, codigofilial, current_date, :o, :c, :p, :q, :q, "
                       "round(:q * (select ifnull(sum(custototal), 0) from produtoscomposicao where codigo = :c), 2), "
                       "round(:q * (select ifnull(sum(custototal), 0) from produtoscomposicao where codigo = :c), 2), "
                       ":g, :sg, :gr from contproducao where numero = :n and finalizado = 'N'"),
        {{QStringLiteral("n"), numero},
         {QStringLiteral("o"), s.operador},
         {QStringLiteral("c"), it.codigo},
         {QStringLiteral("p"), it.produto},
         {QStringLiteral("q"), valorLote(it.quantidade)},
         {QStringLiteral("g"), it.grupo},
         {QStringLiteral("sg"), it.subgrupo},
         {QStringLiteral("gr"), it.grade.isEmpty() ? QStringLiteral("nenhuma") : it.grade}});
    // The insert id is read only when a row went in; otherwise it would not be this item's.
    return n == 1 ? qint64(c.lastInsertId()) : 0;
}

bool excluirItemLote(Connection& c, qint64 numero, qint64 inc)
{
    // All reads and deletes are inside the lambda, so if it is run again it starts from the rows
    // as they are then.
    return db::repetirSeConflito(c, [&]() -> bool {
        Transaction t(c);
        // "for update" locks the header until the transaction ends, so the batch cannot be
        // concluded between this test and the deletes below.
        if (c.select(
                 QStringLiteral("select numero from contproducao where numero = :n and finalizado = 'N' for update"),
                 {{QStringLiteral("n"), numero}})
                .isEmpty())
            return false;
        // The product code must be read before the item goes, because the grade rows are found by
        // product and batch, not by inc. Asking for numero too keeps an inc of another batch from
        // being deleted.
        const DataSet item = c.select(QStringLiteral("select codigo from producao where inc = :i and numero = :n"),
                                      {{QStringLiteral("i"), inc}, {QStringLiteral("n"), numero}});
        if (item.isEmpty())
            return false;
        c.exec(QStringLiteral("delete from producao where inc = :i and numero = :n"),
               {{QStringLiteral("i"), inc}, {QStringLiteral("n"), numero}});
        // The batch number is bound as text here. The origin condition leaves alone grade rows
        // that have the same number but came from something other than production.
        c.exec(QStringLiteral("delete from entradagrade where codigo = :c and numero = :n and origem = 'Producao'"),
               {{QStringLiteral("c"), item.field(0, QStringLiteral("codigo")).asString()},
                {QStringLiteral("n"), QString::number(numero)}});
        t.commit();
        return true;
    });
}

bool produzirItem(Connection& c, qint64 numero, qint64 inc, Currency quantidade)
{
    if (quantidade <= Currency())
        return false;
    // Assigned left to right: the remainder uses the new produced quantity.
    return c.exec(QStringLiteral("update producao set quantidadeproduzida = quantidadeproduzida + :q, "
                                 "restante = quantidade - quantidadeproduzida where inc = :i and :q <= restante") +
                      QLatin1String(LoteAberto),
                  {{QStringLiteral("q"), valorLote(quantidade)}, {QStringLiteral("i"), inc}, {QStringLiteral("n"), numero}}) ==
           1;
}

bool produzirTodos(Connection& c, qint64 numero)
{
    // The batch is looked up first because the update's row count cannot give the answer: an open
    // batch without items changes no row and still returns true.
    if (c.select(QStringLiteral("select numero from contproducao where numero = :n and finalizado = 'N'"),
                 {{QStringLiteral("n"), numero}})
            .isEmpty())
        return false;
    // The same number is bound twice: :m selects the items and :n serves the open-batch condition.
    c.exec(QStringLiteral("update producao set quantidadeproduzida = quantidade, quantidadeentrada = quantidade, "
                          "restante = 0 where numero = :m") +
               QLatin1String(LoteAberto),
           {{QStringLiteral("m"), numero}, {QStringLiteral("n"), numero}});
    return true;
}

// The typed value is brought into the range 0 to the quantity, so the two parts add up to a
// non-negative quantity. Of 10 units, 4 typed for the shelves give 6 in deposit and 4 on shelves;
// 12 typed for the deposit give 10 and 0.
Destino destinoDigitado(Currency quantidade, Currency digitado, bool noDeposito)
{
    if (digitado > quantidade)
        digitado = quantidade;
    if (digitado < Currency())
        digitado = Currency();
    const Currency resto = quantidade - digitado;
    return noDeposito ? Destino{digitado, resto} : Destino{resto, digitado};
}

bool destinarItem(Connection& c, qint64 numero, qint64 inc, const Destino& d)
{
    // The split is accepted only when deposit plus shelves equals the item's stored quantity,
    // which also refuses a split worked out from an outdated quantity.
    if (c.select(QStringLiteral("select inc from producao where inc = :i and quantidade = :t") + QLatin1String(LoteAberto),
                 {{QStringLiteral("i"), inc}, {QStringLiteral("t"), valorLote(d.deposito + d.prateleiras)},
                  {QStringLiteral("n"), numero}})
            .isEmpty())
        return false;
    c.exec(QStringLiteral("update producao set qtdprateleiras = :p, qtddeposito = :d where inc = :i") +
               QLatin1String(LoteAberto),
           {{QStringLiteral("p"), valorLote(d.prateleiras)}, {QStringLiteral("d"), valorLote(d.deposito)},
            {QStringLiteral("i"), inc}, {QStringLiteral("n"), numero}});
    return true;
}

Currency totalLote(Connection& c, qint64 numero)
{
    const QVariant v = c.scalar(QStringLiteral("select sum(p.quantidade * c.custototal) from producao p "
                                               "join produtoscomposicao c on c.codigo = p.codigo "
                                               "and c.codigofilial = p.codigofilial where p.numero = :n"),
                                {{QStringLiteral("n"), numero}});
    // The sum is null, not 0, when no item has a composition row; that case becomes a zero amount.
    return v.isNull() ? Currency() : Currency::fromString(v.toString());
}

DataSet materiasDoLote(Connection& c, qint64 numero)
{
    return c.select(MateriasSelect + QStringLiteral("where p.numero = :n group by c.descricaomateria "
                                                    "order by c.descricaomateria"),
                    {{QStringLiteral("n"), numero}});
}

DataSet materiasDosLotesAbertos(Connection& c)
{
    return c.select(MateriasSelect + QStringLiteral("where p.finalizado = 'N' group by c.descricaomateria "
                                                    "order by c.descricaomateria"));
}

DataSet lotesAbertos(Connection& c)
{
    return c.select(QStringLiteral("select * from contproducao where finalizado = 'N' order by numero"));
}

qint64 concluirLote(Connection& c, qint64 numero, const QString& operador, const QString& estacao)
{
    db::repetirSeConflito(c, [&] {
        c.call(QStringLiteral("CALL ConcluirProducao(:n, :o, :ip, @tolv_entrada_producao)"),
               {{QStringLiteral("n"), numero}, {QStringLiteral("o"), operador}, {QStringLiteral("ip"), estacao}});
    });
    // The procedure leaves the receipt number in a session variable, which MySQL keeps per
    // connection, so it must be read on the same connection as the call.
    return c.scalar(QStringLiteral("select @tolv_entrada_producao")).toLongLong();
}

} // namespace fabrica
