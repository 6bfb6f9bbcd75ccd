/*
 * Tracks sold goods still to be delivered. In itensaentregar a waiting row has a positive
 * quantidade and counts down in quantidadeaentregar, while each delivery adds a row with a
 * negative quantidade. Marking a line creates or enlarges its waiting row, raises two counters in
 * the branch's product table and flags the sale line; undoing reverses all three. Delivering
 * lowers the pending quantity and one counter, and a document with nothing left pending is marked
 * concluded in contdocs. Marking, undoing and delivering each run in one transaction, so rows,
 * counters and flags move together.
 */
#include "sales_documents/Entrega.h"

#include "platform/db/Transaction.h"

#include <QRegularExpression>
#include <QTime>

namespace documentos {

namespace {
QVariant ev(Currency c)
{
    return QVariant::fromValue(c);
}

// The values a statement names: the one-line and all-lines forms of a statement share one list.
Params usadosEnt(const QString& sql, const Params& p)
{
    // The lookahead demands the end of the name, so ":c" is not found inside ":cli" or ":codcli".
    // Names go into the pattern unescaped and must therefore be plain letters, digits or
    // underscores.
    Params r;
    for (const auto& par : p)
        if (sql.contains(QRegularExpression(QLatin1Char(':') + par.first + QStringLiteral("(?![A-Za-z0-9_])"))))
            r.push_back(par);
    return r;
}

qint64 execEnt(Connection& c, const QString& sql, const Params& p)
{
    return c.exec(sql, usadosEnt(sql, p));
}

// The sale lines of a document: the open day's items and those a till closing archived.
const QString kLinhas = QStringLiteral(
    "(select codigofilial, documento, codigo, produto, unidade, quantidade, custo, data, nrcontrole, cancelado "
    "from venda where documento=:d union all select codigofilial, documento, codigo, produto, unidade, quantidade, "
    "custo, data, nrcontrole, cancelado from vendaarquivo where documento=:d) l");

// Moves both counters of the products of the waiting rows chosen by `condicao` (over itensaentregar
// aliased i), summed per product, by `sinal` (+1 or -1) times the summed column.
void moverContadores(Connection& c, const QString& tabela, const QString& coluna, const QString& condicao,
                     const Params& params, int sinal, bool prateleiras)
{
    // Only the sign of `sinal` counts; it becomes the operator in the SQL text.
    const QString s = sinal > 0 ? QStringLiteral("+") : QStringLiteral("-");
    // The sum per product is needed because a joined update changes each product row once, however
    // many rows match it: waiting rows of 2 and 3 must arrive as a single q of 5. qtdprateleiras
    // moves only when `prateleiras` is true.
    execEnt(c,
            QStringLiteral("update %1 p join (select codigofilial, codigo, sum(%2) q from itensaentregar i where %3 "
                           "group by codigofilial, codigo) x on p.codigo=x.codigo and p.codigofilial=x.codigofilial "
                           "set p.qtdaentregar=p.qtdaentregar%4x.q")
                    .arg(tabela, coluna, condicao, s) +
                (prateleiras ? QStringLiteral(", p.qtdprateleiras=p.qtdprateleiras") + s + QStringLiteral("x.q")
                             : QString()),
            params);
}

void marcarLinhas(Connection& c, const QString& valor, const LinhaEntrega& l)
{
    for (const QString& tabela : {QStringLiteral("venda"), QStringLiteral("vendaarquivo")})
        execEnt(c,
                QStringLiteral("update ") + tabela +
                    QStringLiteral(" set aentregar=:v where documento=:d and cancelado='N'") +
                    (l.todos ? QString() : QStringLiteral(" and codigo=:c and nrcontrole=:nr")),
                {{QStringLiteral("v"), valor},
                 {QStringLiteral("d"), l.documento},
                 {QStringLiteral("c"), l.codigo},
                 {QStringLiteral("nr"), l.nrcontrole}});
}
} // namespace

DataSet itensAEntregar(Connection& c, const FiltroEntrega& f)
{
    // The period always applies, even when a document or a customer is given; 0 and empty texts
    // add no condition.
    QString sql = QStringLiteral("select * from itensaentregar where data between :i and :f");
    Params p{{QStringLiteral("i"), f.inicio}, {QStringLiteral("f"), f.fim}};
    if (f.documento != 0) {
        sql += QStringLiteral(" and documento=:d");
        p.emplace_back(QStringLiteral("d"), f.documento);
    }
    if (!f.cliente.isEmpty()) {
        sql += QStringLiteral(" and cliente=:cli");
        p.emplace_back(QStringLiteral("cli"), f.cliente);
    }
    if (!f.filial.isEmpty()) {
        sql += QStringLiteral(" and codigofilial=:fil");
        p.emplace_back(QStringLiteral("fil"), f.filial);
    }
    // A search by document or customer shows waiting, delivered and delivery rows alike. Without
    // either, the list is split by pending quantity, and quantidade>0 keeps the negative delivery
    // rows out of the delivered ones.
    if (f.documento == 0 && f.cliente.isEmpty())
        sql += f.jaEntregues ? QStringLiteral(" and quantidadeaentregar=0 and quantidade>0")
                             : QStringLiteral(" and quantidadeaentregar>0");
    sql += QStringLiteral(" order by documento, cliente, descricao, inc");
    return c.select(sql, p);
}

bool temPendente(Connection& c, qint64 documento)
{
    return c.scalar(QStringLiteral("select count(*) from itensaentregar where documento=:d and quantidadeaentregar>0"),
                    {{QStringLiteral("d"), documento}})
               .toLongLong() > 0;
}

ResultadoEntrega marcarEntrega(Connection& c, const Sessao& s, const LinhaEntrega& l)
{
    Q_UNUSED(s);
    const QString tabela = tabelaProdutosDaFilial(l.filialDocumento);
    ResultadoEntrega r = ResultadoEntrega::Feito;
    db::emTransacao(c, [&] {
        // Set again inside the body so that the result reflects only this run of it.
        r = ResultadoEntrega::Feito;
        const Params pd{{QStringLiteral("d"), l.documento}, {QStringLiteral("c"), l.codigo}};
        // Locks the rows found until the transaction ends, so a delivery cannot change them
        // between this check and the writes below. The lowest inc comes first, and that is the row
        // enlarged further down.
        const QString sqlAchados = QStringLiteral("select inc from itensaentregar where documento=:d") +
                                   (l.todos ? QString() : QStringLiteral(" and codigo=:c")) +
                                   QStringLiteral(" order by inc for update");
        const DataSet achados = c.select(sqlAchados, usadosEnt(sqlAchados, pd));
        // Any row of the document is enough to refuse, delivered ones included: copying all lines
        // again would create second waiting rows and count the products twice.
        if (l.todos && !achados.isEmpty()) {
            r = ResultadoEntrega::JaSelecionados;
            return;
        }
        const Params pi{
            {QStringLiteral("d"), l.documento},          {QStringLiteral("c"), l.codigo},
            {QStringLiteral("nr"), l.nrcontrole},        {QStringLiteral("cli"), l.cliente.left(50)},
            {QStringLiteral("codcli"), l.codigoCliente}, {QStringLiteral("end"), l.enderecoEntrega.left(150)}};
        if (achados.isEmpty()) {
            // Quantity, cost and date come from the stored sale line, not from `l`. The pending
            // quantity starts equal to the sold one: a line of 5 is written as 5 and 5.
            const qint64 n =
                execEnt(c,
                        QStringLiteral(
                            "insert into itensaentregar (codigofilial,documento,cliente,codigocliente,codigo,descricao,"
                            "unidade,quantidade,quantidadeaentregar,custo,data,enderecoentrega,nrcontrole) select "
                            "l.codigofilial,l.documento,:cli,:codcli,l.codigo,l.produto,l.unidade,l.quantidade,"
                            "l.quantidade,l.custo,l.data,:end,l.nrcontrole from ") +
                            kLinhas + QStringLiteral(" where l.cancelado='N'") +
                            (l.todos ? QString() : QStringLiteral(" and l.codigo=:c and l.nrcontrole=:nr")) +
                            QStringLiteral(" order by l.nrcontrole"),
                        pi);
            // No uncancelled sale line matched, so counters and flags stay as they are.
            if (n == 0) {
                r = ResultadoEntrega::NadaFeito;
                return;
            }
            // The rows just written are every row of the document (all lines) or this line's own.
            moverContadores(c, tabela, QStringLiteral("quantidade"),
                            l.todos ? QStringLiteral("i.documento=:d")
                                    : QStringLiteral("i.documento=:d and i.codigo=:c and i.nrcontrole=:nr"),
                            pi, +1, true);
        } else {
            // A further line of a product already waiting: its waiting row grows by the line.
            c.exec(QStringLiteral("update itensaentregar set quantidade=quantidade+:q, "
                                  "quantidadeaentregar=quantidadeaentregar+:q where inc=:inc"),
                   {{QStringLiteral("q"), ev(l.quantidade)},
                    {QStringLiteral("inc"), achados.field(0, QStringLiteral("inc")).asInteger()}});
            // Adds the line's quantity directly instead of summing the waiting row, which already
            // holds the earlier lines: a row growing from 2 to 5 must move the counters by 3, not
            // by 5.
            c.exec(QStringLiteral("update ") + tabela +
                       QStringLiteral(" set qtdaentregar=qtdaentregar+:q, qtdprateleiras=qtdprateleiras+:q "
                                      "where codigo=:c and codigofilial=:f"),
                   {{QStringLiteral("q"), ev(l.quantidade)},
                    {QStringLiteral("c"), l.codigo},
                    {QStringLiteral("f"), l.filialDocumento}});
        }
        // Reached only after a waiting row was written or enlarged; the early returns above leave
        // the flags alone.
        marcarLinhas(c, QStringLiteral("S"), l);
    });
    return r;
}

ResultadoEntrega desfazerEntrega(Connection& c, const Sessao& s, const LinhaEntrega& l)
{
    Q_UNUSED(s);
    ResultadoEntrega r = ResultadoEntrega::NadaFeito;
    db::emTransacao(c, [&] {
        r = ResultadoEntrega::NadaFeito;
        // The line's own waiting row, only while nothing of it was delivered.
        const qint64 n = c.exec(QStringLiteral("delete from itensaentregar where documento=:d and codigo=:c and "
                                               "nrcontrole=:nr and quantidadeaentregar=:q and quantidade=:q limit 1"),
                                {{QStringLiteral("d"), l.documento},
                                 {QStringLiteral("c"), l.codigo},
                                 {QStringLiteral("nr"), l.nrcontrole},
                                 {QStringLiteral("q"), ev(l.quantidade)}});
        // With 5 sold and 2 delivered, 3 are pending and nothing matches; a row enlarged to 8 by a
        // further line does not match 5 either. Stopping here keeps a repeated undo from lowering
        // the counters twice.
        if (n != 1)
            return;
        c.exec(QStringLiteral("update ") + tabelaProdutosDaFilial(l.filialDocumento) +
                   QStringLiteral(" set qtdaentregar=qtdaentregar-:q, qtdprateleiras=qtdprateleiras-:q "
                                  "where codigo=:c and codigofilial=:f"),
               {{QStringLiteral("q"), ev(l.quantidade)},
                {QStringLiteral("c"), l.codigo},
                {QStringLiteral("f"), l.filialDocumento}});
        LinhaEntrega uma = l;
        uma.todos = false;
        marcarLinhas(c, QStringLiteral("N"), uma);
        r = ResultadoEntrega::Feito;
    });
    return r;
}

// Does not check for pending rows itself; that is left to the caller. The date is the database
// server's.
void marcarConclusaoEntrega(Connection& c, const Sessao& s, qint64 documento)
{
    c.exec(QStringLiteral("update contdocs set entregaconcluida='S', dataentregaconcluida=current_date, "
                          "operadorentrega=:op where documento=:d"),
           {{QStringLiteral("op"), s.operador.left(10)}, {QStringLiteral("d"), documento}});
}

namespace {
// A delivery row copied from the waiting row inc (or from every pending row of the document), the
// quantity delivered negated.
void inserirEntregas(Connection& c, const Sessao& s, const QString& quantidade, const QString& condicao,
                     const Params& params)
{
    // `quantidade` and `condicao` are pasted into the statement as SQL, so they must be fragments
    // written in the code; values travel in `params`, copied here to add the operator.
    Params p = params;
    p.emplace_back(QStringLiteral("op"), s.operador.left(10));
    c.exec(QStringLiteral("insert into itensaentregar (unidade,codigofilial,documento,cliente,codigocliente,codigo,"
                          "descricao,quantidade,custo,data,dataentrega,hora,operador) select unidade,codigofilial,"
                          "documento,cliente,codigocliente,codigo,descricao,") +
               quantidade + QStringLiteral(",custo,data,current_date,current_time,:op from itensaentregar where ") +
               condicao + QStringLiteral(" order by inc"),
           p);
}
} // namespace

// Lowers the waiting row first and lets that update decide whether the delivery happens; the
// counter, the delivery row and the conclusion follow only if it changed exactly one row.
ResultadoParcial entregarParcial(Connection& c, const Sessao& s, qint64 inc, Currency quantidade)
{
    ResultadoParcial r;
    // A negative quantity would raise the pending amount instead of lowering it, so it is refused
    // along with zero.
    if (quantidade <= Currency())
        return r;
    db::emTransacao(c, [&] {
        r = {};
        const Params p{{QStringLiteral("inc"), inc}, {QStringLiteral("q"), ev(quantidade)}};
        // Check and subtraction are one statement, so two deliveries cannot both take the same
        // goods: with 5 pending, a first 3 leaves 2 and a second 3 matches nothing. quantidade>0
        // keeps delivery rows from being delivered themselves.
        if (c.exec(QStringLiteral("update itensaentregar set quantidadeaentregar=quantidadeaentregar-:q "
                                  "where inc=:inc and quantidadeaentregar>=:q and quantidade>0"),
                   p) != 1)
            return;
        // Branch, product and document are taken from the stored row, so the caller needs to know
        // only inc.
        const DataSet row = c.select(QStringLiteral("select documento, codigo, codigofilial from itensaentregar "
                                                    "where inc=:inc"),
                                     {{QStringLiteral("inc"), inc}});
        const QString filial = row.field(0, QStringLiteral("codigofilial")).asString();
        const qint64 documento = row.field(0, QStringLiteral("documento")).asInteger();
        // Only qtdaentregar goes down on delivery; qtdprateleiras was raised by the marking and is
        // lowered only by undoing it.
        c.exec(QStringLiteral("update ") + tabelaProdutosDaFilial(filial) +
                   QStringLiteral(" set qtdaentregar=qtdaentregar-:q where codigo=:c and codigofilial=:f"),
               {{QStringLiteral("q"), ev(quantidade)},
                {QStringLiteral("c"), row.field(0, QStringLiteral("codigo")).asString()},
                {QStringLiteral("f"), filial}});
        // A delivery of 3 is stored as a row with quantidade -3; the sign is what later tells it
        // from a waiting row.
        inserirEntregas(c, s, QStringLiteral(":menos"), QStringLiteral("inc=:inc"),
                        {{QStringLiteral("inc"), inc}, {QStringLiteral("menos"), ev(-quantidade)}});
        r.feito = true;
        // Runs inside the transaction and so sees the subtraction above. Other products still
        // waiting keep the document open.
        if (!temPendente(c, documento)) {
            marcarConclusaoEntrega(c, s, documento);
            r.concluido = true;
        }
    });
    return r;
}

// The order of the steps matters: the counters and the delivery rows are both computed from
// quantidadeaentregar, so it is set to zero only after them.
void entregarTodos(Connection& c, const Sessao& s, qint64 documento)
{
    db::emTransacao(c, [&] {
        const Params pd{{QStringLiteral("d"), documento}};
        // One pass per branch, because the product table's name depends on the branch.
        const DataSet filiais = c.select(QStringLiteral("select distinct codigofilial from itensaentregar "
                                                        "where documento=:d and quantidadeaentregar>0 for update"),
                                         pd);
        for (int i = 0; i < filiais.recordCount(); ++i) {
            const QString f = filiais.field(i, QStringLiteral("codigofilial")).asString();
            // Subtracts what is still pending, not what was sold: with 5 sold and 2 already
            // delivered, the counter drops by 3.
            moverContadores(c, tabelaProdutosDaFilial(f), QStringLiteral("quantidadeaentregar"),
                            QStringLiteral("i.documento=:d and i.quantidadeaentregar>0 and i.codigofilial=:f"),
                            {{QStringLiteral("d"), documento}, {QStringLiteral("f"), f}}, -1, false);
        }
        inserirEntregas(c, s, QStringLiteral("-quantidadeaentregar"),
                        QStringLiteral("documento=:d and quantidadeaentregar>0"), pd);
        c.exec(QStringLiteral("update itensaentregar set quantidadeaentregar=0 where documento=:d and "
                              "quantidadeaentregar>0"),
               pd);
        // Done even when no row was pending, so calling this on a fully delivered document still
        // marks it concluded.
        marcarConclusaoEntrega(c, s, documento);
    });
}

// Reads the negative rows, so `inc` is that of a delivery row, not of the waiting row; 0 takes all
// of the document's deliveries of today in the branch. abs() turns the stored -3 back into 3.
DataSet linhasReciboEntrega(Connection& c, qint64 documento, const QString& filial, qint64 inc)
{
    const QString sql = QStringLiteral("select documento, codigocliente, codigo, descricao, abs(quantidade) as "
                                       "quantidade, dataentrega, hora, operador, codigofilial from itensaentregar "
                                       "where dataentrega=current_date and documento=:d and quantidade<0") +
                        (inc > 0 ? QStringLiteral(" and inc=:inc") : QString()) +
                        QStringLiteral(" and codigofilial=:f order by inc");
    return c.select(
        sql, usadosEnt(
                 sql, {{QStringLiteral("d"), documento}, {QStringLiteral("inc"), inc}, {QStringLiteral("f"), filial}}));
}

// Overwrites all the delivery fields at once, so a field left blank in `d` erases what was stored.
void gravarDadosEntrega(Connection& c, qint64 documento, const DadosEntrega& d)
{
    // "14:30" is accepted; an empty or unreadable text gives an invalid time, which is written as
    // null.
    const QTime hora = QTime::fromString(d.hora.trimmed(), QStringLiteral("hh:mm"));
    // Texts are cut to fixed lengths, and the postal code keeps its digits only: "12.345-678"
    // becomes "12345678".
    const qint64 n =
        c.exec(QStringLiteral("update contdocs set responsavelreceber=:r, obsentrega=:o, enderecoentrega=:e, "
                              "numeroentrega=:n, cidadeentrega=:c, cepentrega=:cep, bairroentrega=:b, horaentrega=:h, "
                              "dataentrega=:dt where documento=:d"),
               {{QStringLiteral("r"), d.recebedor.left(50)},
                {QStringLiteral("o"), d.observacao.left(150)},
                {QStringLiteral("e"), d.endereco.left(50)},
                {QStringLiteral("n"), d.numero.left(10)},
                {QStringLiteral("c"), d.cidade.left(30)},
                {QStringLiteral("cep"), QString(d.cep).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(8)},
                {QStringLiteral("b"), d.bairro.left(30)},
                {QStringLiteral("h"), hora.isValid() ? QVariant(hora) : QVariant()},
                {QStringLiteral("dt"), d.data},
                {QStringLiteral("d"), documento}});
    // An update that changes no value can also report 0 rows, so the document is counted before
    // concluding that it does not exist.
    if (n == 0 &&
        c.scalar(QStringLiteral("select count(*) from contdocs where documento=:d"), {{QStringLiteral("d"), documento}})
                .toLongLong() == 0)
        throw DbError(0, QStringLiteral("Documento não encontrado: %1").arg(documento));
}

} // namespace documentos
