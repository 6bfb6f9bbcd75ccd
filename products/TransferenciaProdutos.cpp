/*
 * Moves stock between two product rows of one branch and keeps a transprd row from which the move
 * can be undone. The lookups find a linked or typed product without locking it; transferir then
 * reads both rows again under lock before it writes. The inc it returns, also found in the rows
 * from listar, is what cancelar takes. Both writers make their refusals before changing any stock,
 * inside a transaction that covers all their writes. Table names go into the SQL text through
 * tabelaProdutosValida or tabelaProdutosDaFilial, since a bound parameter cannot stand for a
 * table, while the other values are bound.
 */
#include "products/TransferenciaProdutos.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"

namespace transferencia {

namespace {

// Keeps the value as a Currency inside the variant instead of turning it into a floating-point
// number first.
QVariant qv(Currency c)
{
    return QVariant::fromValue(c);
}

} // namespace

// There is no branch filter and no ordering, so when several products are linked to the code,
// whichever row the database returns first is the answer.
QString codigoJaVinculado(Connection& c, const QString& tabela, const QString& codigo)
{
    return c
        .scalar(QStringLiteral("select codigo from %1 where codigovinculado = :c limit 1")
                    .arg(tabelaProdutosValida(tabela)),
                {{QStringLiteral("c"), codigo}})
        .toString();
}

// Unlike codigoJaVinculado, this looks at one branch and orders by code, so with several linked
// products the lowest code is chosen each time.
DataSet produtoVinculado(Connection& c, const QString& tabela, const QString& origem, const QString& filial)
{
    return c.select(QStringLiteral("select codigo, descricao, unidade, embalagem from %1 where codigovinculado = :o "
                                   "and codigofilial = :f order by codigo limit 1")
                        .arg(tabelaProdutosValida(tabela)),
                    {{QStringLiteral("o"), origem}, {QStringLiteral("f"), filial}});
}

DataSet produto(Connection& c, const QString& tabela, const QString& codigo, const QString& filial)
{
    return c.select(QStringLiteral("select codigo, descricao, unidade, embalagem, quantidade from %1 where codigo = :c "
                                   "and codigofilial = :f")
                        .arg(tabelaProdutosValida(tabela)),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
}

// Expected refusals come back in resultado. When it is not Feita no row has been changed, and inc
// is still 0.
ResultadoTransferencia transferir(Connection& c, const Sessao& s, const Transferencia& t)
{
    ResultadoTransferencia r;
    if (t.quantidade <= Currency()) {
        r.resultado = Resultado::QuantidadeInvalida;
        return r;
    }
    // For a typed destination this needs no database access. A linked transfer is left to the
    // check on the row read below.
    if (!t.vinculada && t.codigodestino == t.codigo) {
        r.resultado = Resultado::MesmoProduto;
        return r;
    }
    const QString tab = tabelaProdutosDaFilial(t.filial);
    db::emTransacao(c, [&] {
        // r lives outside the lambda, so it is reset here; otherwise a repeated run of the body
        // would start with the values of the one before.
        r = ResultadoTransferencia{};
        // The lock holds until the transaction ends, so the custo and embalagem read here still
        // apply when the updates run.
        const DataSet origem = c.select(QStringLiteral("select custo, embalagem from %1 where codigo = :c and "
                                                       "codigofilial = :f for update")
                                            .arg(tab),
                                        {{QStringLiteral("c"), t.codigo}, {QStringLiteral("f"), t.filial}});
        if (origem.isEmpty()) {
            r.resultado = Resultado::OrigemAusente;
            return;
        }
        // The destination: the typed code, or the one product linked to the origin.
        const DataSet destino =
            t.vinculada
                ? c.select(QStringLiteral("select codigo, embalagem from %1 where codigovinculado = :o and "
                                          "codigofilial = :f and codigo = :d for update")
                               .arg(tab),
                           {{QStringLiteral("o"), t.codigo},
                            {QStringLiteral("f"), t.filial},
                            {QStringLiteral("d"), t.codigodestino}})
                : c.select(QStringLiteral("select codigo, embalagem from %1 where codigo = :d and codigofilial = :f "
                                          "for update")
                               .arg(tab),
                           {{QStringLiteral("d"), t.codigodestino}, {QStringLiteral("f"), t.filial}});
        if (destino.isEmpty()) {
            r.resultado = Resultado::DestinoAusente;
            return;
        }
        // Also catches a product linked to itself, which passes the linked query: origin "10" with
        // codigovinculado "10" returns its own row.
        if (destino.field(0, QStringLiteral("codigo")).asString() == t.codigo) {
            r.resultado = Resultado::MesmoProduto;
            return;
        }
        const qint64 embOrigem = origem.field(0, QStringLiteral("embalagem")).asInteger();
        const qint64 embDestino = destino.field(0, QStringLiteral("embalagem")).asInteger();
        Currency custoUnitario;
        r.quantidadeDestino = t.quantidade;
        if (t.vinculada) {
            // Both sizes are used as divisors below, so zero or a negative size must be refused
            // first. A typed transfer does not look at them.
            if (embOrigem <= 0 || embDestino <= 0) {
                r.resultado = Resultado::EmbalagemZero;
                return;
            }
            // Computed once: the quantity added and the quantity recorded are the same value.
            r.quantidadeDestino = (t.quantidade * embOrigem / embDestino).rounded(2);
            // custo on the origin is per package, so it is divided by the package size. With 2
            // moved, sizes 12 and 6 and a custo of 24.00, the destination gets 2 x 12 / 6 = 4
            // units, at 24.00 / 12 = 2.00 each.
            custoUnitario = origem.field(0, QStringLiteral("custo")).asCurrency() / embOrigem;
        }
        c.exec(QStringLiteral("update %1 set quantidade = quantidade - :q, qtdprateleiras = qtdprateleiras - :q "
                              "where codigo = :c and codigofilial = :f")
                   .arg(tab),
               {{QStringLiteral("q"), qv(t.quantidade)},
                {QStringLiteral("c"), t.codigo},
                {QStringLiteral("f"), t.filial}});
        // These are the parameters common to both kinds of transfer; the cost is added only
        // together with the SQL that names it.
        Params pd = {{QStringLiteral("q"), qv(r.quantidadeDestino)},
                     {QStringLiteral("d"), t.codigodestino},
                     {QStringLiteral("f"), t.filial}};
        QString custo;
        if (t.vinculada) {
            // The margin is worked out from the bound :custo, not from the custo column being set
            // in the same update. With a precovenda of 3.00 and a cost of 2.00 it becomes (1.5 -
            // 1) x 100 = 50.
            custo = QStringLiteral(", custo = :custo, margemlucro = case when :custo <> 0 then "
                                   "((precovenda / :custo) - 1) * 100 else margemlucro end");
            pd.push_back({QStringLiteral("custo"), qv(custoUnitario)});
        }
        // For a typed transfer %2 is replaced by an empty text, leaving custo and margemlucro as
        // they are. Passing both texts to one arg call keeps a percent sign in the second from
        // being read as a placeholder.
        c.exec(QStringLiteral("update %1 set quantidade = quantidade + :q, qtdprateleiras = qtdprateleiras + :q%2 "
                              "where codigo = :d and codigofilial = :f")
                   .arg(tab, custo),
               pd);
        // Both quantities are stored, so cancelar can reverse exactly what was moved even if a
        // package size changes later. The date is the database's own, and cancelar compares it
        // with the day it is given.
        c.exec(QStringLiteral("insert into transprd (codigofilial, codigo, descricao, codigodestino, descricaodestino, "
                              "quantidade, quantidadedestino, data, usuario, historico) values (:f, :c, :d, :cd, :dd, "
                              ":q, :qd, current_date, :u, :h)"),
               {{QStringLiteral("f"), t.filial},
                {QStringLiteral("c"), t.codigo},
                {QStringLiteral("d"), t.descricao.left(50)},
                {QStringLiteral("cd"), t.codigodestino},
                {QStringLiteral("dd"), t.descricaodestino.left(50)},
                {QStringLiteral("q"), qv(t.quantidade)},
                {QStringLiteral("qd"), qv(r.quantidadeDestino)},
                {QStringLiteral("u"), s.operador.left(10)},
                {QStringLiteral("h"), t.historico}});
        // Must be read on this connection before any other insert, or it would no longer identify
        // the transprd row.
        r.inc = qint64(c.lastInsertId());
    });
    return r;
}

// Both end dates are included. The branch text is cut to five characters and used as a prefix, so
// an empty one gives "%" and does not narrow the branches.
DataSet listar(Connection& c, const QDate& inicio, const QDate& fim, const QString& filial)
{
    return c.select(QStringLiteral("select * from transprd where data between :i and :f and codigofilial like :fil "
                                   "order by inc"),
                    {{QStringLiteral("i"), inicio},
                     {QStringLiteral("f"), fim},
                     {QStringLiteral("fil"), filial.left(5) + QLatin1Char('%')}});
}

// Gives back quantities only; the custo and margemlucro set by a linked transfer are not touched.
// The day, the branch and both codes are taken from the locked transprd row, not from the caller.
Cancelamento cancelar(Connection& c, qint64 inc, const QDate& hoje)
{
    Cancelamento r = Cancelamento::Feito;
    db::emTransacao(c, [&] {
        r = Cancelamento::Feito;
        const DataSet t =
            c.select(QStringLiteral("select * from transprd where inc = :i for update"), {{QStringLiteral("i"), inc}});
        if (t.isEmpty()) {
            r = Cancelamento::JaCancelada;
            return;
        }
        if (t.field(0, QStringLiteral("data")).asDate() != hoje) {
            r = Cancelamento::OutroDia;
            return;
        }
        const QString filial = t.field(0, QStringLiteral("codigofilial")).asString();
        const QString tab = tabelaProdutosDaFilial(filial);
        const QString origem = t.field(0, QStringLiteral("codigo")).asString();
        const QString destino = t.field(0, QStringLiteral("codigodestino")).asString();
        const DataSet produtos =
            c.select(QStringLiteral("select codigo from %1 where codigofilial = :f and codigo in "
                                    "(:o, :d) for update")
                         .arg(tab),
                     {{QStringLiteral("f"), filial}, {QStringLiteral("o"), origem}, {QStringLiteral("d"), destino}});
        // Origin and destination differ in a recorded transfer, so two rows are expected. Checking
        // before the delete keeps the record when a product is gone.
        if (produtos.recordCount() != 2) {
            r = Cancelamento::ProdutoAusente;
            return;
        }
        // The claim: one workstation deletes the row, the other finds it gone.
        if (c.exec(QStringLiteral("delete from transprd where inc = :i"), {{QStringLiteral("i"), inc}}) != 1) {
            r = Cancelamento::JaCancelada;
            return;
        }
        // Adds a signed amount to both stock columns, so one statement serves both sides. For a
        // transfer that took 2 and added 4, the origin gets +2 and the destination -4.
        const auto mover = [&](const QString& codigo, Currency q) {
            c.exec(QStringLiteral("update %1 set quantidade = quantidade + :q, qtdprateleiras = qtdprateleiras + :q "
                                  "where codigo = :c and codigofilial = :f")
                       .arg(tab),
                   {{QStringLiteral("q"), qv(q)}, {QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
        };
        mover(origem, t.field(0, QStringLiteral("quantidade")).asCurrency());
        mover(destino, -t.field(0, QStringLiteral("quantidadedestino")).asCurrency());
    });
    return r;
}

} // namespace transferencia
