/*
 * Stores advance receipts of cash and cheque in the prerecebimento table and prepares the data of
 * their printed receipt. The listings share one set of columns, and daLinha turns a listed row
 * into the PreRecebimento that the other functions take. validar works in memory and is not called
 * by incluir or alterar, so the caller runs it before saving. A row stays pending until
 * marcarProcessado changes its flag, which happens once per row. dadosRecibo combines the branch's
 * register with the text from textoRecibo.
 */
#include "credit/PreRecebimento.h"

#include "core/ValorPorExtenso.h"
#include "platform/db/Connection.h"

#include <QVariant>

namespace credito::prerecebimento {

namespace {

// inc is renamed to id, the name daLinha reads; the where clauses still use inc. The trailing
// space lets them be appended directly.
const QString colunas = QStringLiteral(
    "select inc as id, codigofilial, operador, operadorrec, codigo, nome, data, dinheiro, cheque, processado, "
    "observacao, dinheiro + cheque as totalrecebido from prerecebimento ");

QString dinheiro(Currency v)
{
    return v.format(u"###,###.00");
}

} // namespace

// inc breaks ties between rows of the same date, so the order stays the same from one reading to
// the next.
DataSet pendentes(Connection& c)
{
    return c.select(colunas + QStringLiteral("where processado='N' order by data, inc"));
}

// Unlike pendentes, this and porData also return rows already processed; the processado column
// tells them apart. An empty text is bound as "%".
DataSet porNome(Connection& c, const QString& texto)
{
    return c.select(colunas + QStringLiteral("where nome like :n order by nome"),
                    {{QStringLiteral("n"), texto + QLatin1Char('%')}});
}

// between includes both ends, so the same day given twice lists that day.
DataSet porData(Connection& c, QDate inicio, QDate fim)
{
    return c.select(colunas + QStringLiteral("where data between :i and :f order by data"),
                    {{QStringLiteral("i"), inicio}, {QStringLiteral("f"), fim}});
}

PreRecebimento daLinha(const DataSet& ds, int i)
{
    PreRecebimento p;
    // A row outside the listing, such as -1 for no selection, gives a default-constructed
    // PreRecebimento instead of reading the data set.
    if (i < 0 || i >= ds.recordCount())
        return p;
    p.id = ds.field(i, QStringLiteral("id")).asInteger();
    p.codigo = ds.field(i, QStringLiteral("codigo")).asInteger();
    p.nome = ds.field(i, QStringLiteral("nome")).asString();
    p.data = ds.field(i, QStringLiteral("data")).asDate();
    p.dinheiro = ds.field(i, QStringLiteral("dinheiro")).asCurrency();
    p.cheque = ds.field(i, QStringLiteral("cheque")).asCurrency();
    p.observacao = ds.field(i, QStringLiteral("observacao")).asString();
    p.operador = ds.field(i, QStringLiteral("operador")).asString();
    return p;
}

// Does not stop at the first failure: a blank name together with no amount returns two errors,
// each with its field. An empty list means the entry can be saved.
QList<Erro> validar(const PreRecebimento& p, QDate dataTrabalho)
{
    QList<Erro> e;
    if (p.nome.trimmed().isEmpty())
        e << Erro{Campo::Cliente, QStringLiteral("É necessário informar um cliente!")};
    // One of the two amounts is enough: cash 0 with a cheque of 50.00 passes.
    if (p.dinheiro.isZero() && p.cheque.isZero())
        e << Erro{Campo::Valor,
                  QStringLiteral("Para o Pré Recebimento é necessário informar um valor em dinheiro ou em cheque!")};
    // Compared with the working date given by the caller, not with the computer's clock; that same
    // day is accepted.
    if (!p.data.isValid() || p.data < dataTrabalho)
        e << Erro{Campo::Data, QStringLiteral("Para o Pré Recebimento é necessário que a data seja igual ou "
                                              "posterior a atual!")};
    return e;
}

// processado and operadorrec are not written, so a new row takes the table's defaults for them.
// The returned number is the inc that the other functions expect as id.
qint64 incluir(Connection& c, const Sessao& s, const PreRecebimento& p)
{
    c.exec(QStringLiteral("insert into prerecebimento (codigofilial, operador, codigo, nome, data, dinheiro, cheque, "
                          "observacao) values (:f, :op, :cod, :nome, :data, :dh, :ch, :obs)"),
           {{QStringLiteral("f"), s.filial},
            {QStringLiteral("op"), s.operador},
            {QStringLiteral("cod"), p.codigo},
            {QStringLiteral("nome"), p.nome.left(50)},
            {QStringLiteral("data"), p.data},
            {QStringLiteral("dh"), QVariant::fromValue(p.dinheiro)},
            {QStringLiteral("ch"), QVariant::fromValue(p.cheque)},
            {QStringLiteral("obs"), p.observacao}});
    return c.lastInsertId();
}

// The operator becomes the one of the current session, while the branch and the processed state
// stay as they were. An id that matches no row changes nothing and is not reported.
void alterar(Connection& c, const Sessao& s, const PreRecebimento& p)
{
    c.exec(QStringLiteral("update prerecebimento set operador=:op, codigo=:cod, nome=:nome, data=:data, dinheiro=:dh, "
                          "cheque=:ch, observacao=:obs where inc=:id"),
           {{QStringLiteral("op"), s.operador},
            {QStringLiteral("cod"), p.codigo},
            {QStringLiteral("nome"), p.nome.left(50)},
            {QStringLiteral("data"), p.data},
            {QStringLiteral("dh"), QVariant::fromValue(p.dinheiro)},
            {QStringLiteral("ch"), QVariant::fromValue(p.cheque)},
            {QStringLiteral("obs"), p.observacao},
            {QStringLiteral("id"), p.id}});
}

// Removes the row itself, so it also disappears from porNome and porData.
void excluir(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("delete from prerecebimento where inc=:id"), {{QStringLiteral("id"), id}});
}

// The test for processado='N' is part of the update, so if two operators process the same row, the
// second changes nothing, gets false and does not replace the first one's name.
bool marcarProcessado(Connection& c, qint64 id, const QString& operadorRec)
{
    return c.exec(QStringLiteral("update prerecebimento set processado='S', operadorrec=:op where inc=:id "
                                 "and processado='N'"),
                  {{QStringLiteral("op"), operadorRec}, {QStringLiteral("id"), id}}) > 0;
}

// The total appears in figures and in words from the same p.total(), so the two agree; the cash
// and cheque parts follow separately.
QString textoRecibo(const PreRecebimento& p)
{
    return QStringLiteral("Recebi do Sr(a) ") + p.nome + QStringLiteral(" a importância de R$ ") + dinheiro(p.total()) +
           QStringLiteral("(") + ValorPorExtenso(p.total()) + QStringLiteral("), ") + QStringLiteral("sendo R$ ") +
           dinheiro(p.dinheiro) + QStringLiteral(" em dinheiro e R$ ") + dinheiro(p.cheque) +
           QStringLiteral(" em cheque.") +
           QStringLiteral("Este recibo não comprova quitação ou baixa nas parcelas do sistema.");
}

DadosRecibo dadosRecibo(Connection& c, const QString& filial, const PreRecebimento& p, const QString& operador)
{
    const DataSet f = c.select(QStringLiteral("select * from filiais where codigofilial=:f limit 1"),
                               {{QStringLiteral("f"), filial}});
    // Gives an empty text when the branch was not found or its table lacks the column, so the
    // receipt can still be composed. The select * above means a missing column shows up here and
    // not as an SQL error.
    auto campo = [&](const char* n) {
        const QString nome = QString::fromLatin1(n);
        return f.isEmpty() || !f.hasField(nome) ? QString() : f.field(0, nome).asString().trimmed();
    };
    DadosRecibo d;
    d.fantasia = campo("fantasia");
    d.razao = campo("empresa");
    // The fixed parts are added even when the register has no value: without a telephone the line
    // is just "Fone: ".
    d.endereco = campo("endereco") + QStringLiteral(", ") + campo("numero");
    d.telefone = QStringLiteral("Fone: ") + campo("telefone1");
    d.cnpj = QStringLiteral("CNPJ: ") + campo("cnpj");
    // Uses the date of the advance receipt, not the day of printing, after the branch's city.
    d.data = campo("cidade") + QStringLiteral(", ") + p.data.toString(QStringLiteral("dd/MM/yyyy"));
    d.operador = operador;
    d.textoRecibo = textoRecibo(p);
    d.textoObservacao = p.observacao;
    return d;
}

} // namespace credito::prerecebimento
