/*
 * Carries a stock adjustment from its opening to its closing and reads it back for the screen and
 * the report. criarAcerto opens a header, the item functions write rows under it, and
 * encerrarAcerto turns those rows into the branch's stock. Each item write tests for itself that
 * the header is open and of the session's branch, so it relies on no earlier check by the caller;
 * when nothing could be written, recusaAcerto reads the header to find the reason. Until the
 * closing, product stock is only read.
 */
#include "stock/Acerto.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"
#include "stock/Documento.h"

namespace estoque {

namespace {

// Wraps the amount as a Currency inside the QVariant, so it is handed to the statement without
// passing through a floating-point number.
QVariant valorAcerto(Currency c)
{
    return QVariant::fromValue(c);
}

// Why a write found no open adjustment of the branch.
Gravacao recusaAcerto(Connection& c, const Sessao& s, qint64 numero)
{
    // Read after the write has failed, so this is the header as it stands now. Only an open header
    // of another branch gives OutraFilial. A closed header, a missing one, or an item id that is
    // not in the document all end as Encerrado.
    const DataSet h = lerAcerto(c, numero);
    if (!h.isEmpty() && h.field(0, QStringLiteral("encerrado")).asString() != QLatin1String("S") &&
        h.field(0, QStringLiteral("codigofilial")).asString() != s.filial)
        return Gravacao::OutraFilial;
    return Gravacao::Encerrado;
}

} // namespace

qint64 ultimoAcerto(Connection& c)
{
    return c.scalar(QStringLiteral("select coalesce(max(numero), 1) from contacerto")).toLongLong();
}

DataSet lerAcerto(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contacerto where numero = :n"), {{QStringLiteral("n"), numero}});
}

DataSet lerItensAcerto(Connection& c, qint64 numero)
{
    // The trail rows have no bar code of their own here; the empty column gives the result a
    // codigobarras field to hold one. With numero 0 the second condition leaves nothing to read.
    return c.select(
        QStringLiteral("select *, '' as codigobarras from acerto where numero = :n and numero > 0 order by id"),
        {{QStringLiteral("n"), numero}});
}

bool temAcertoAberto(Connection& c, const QString& filial)
{
    return !c.select(QStringLiteral("select numero from contacerto where encerrado = 'N' and codigofilial = :f "
                                    "limit 1"),
                     {{QStringLiteral("f"), filial}})
                .isEmpty();
}

// Returns the new header's number, or 0 when the branch already has an open adjustment. The other
// functions here add "numero > 0" to their item conditions, so a refused 0 passed on to them
// reaches no row of acerto.
qint64 criarAcerto(Connection& c, const Sessao& s)
{
    qint64 numero = 0;
    db::emTransacao(c, [&] {
        // Set again inside the body, so that running the body anew could not return the number of
        // an earlier attempt.
        numero = 0;
        // The branch's stock claim held until the commit: two workstations cannot both find no open adjustment.
        travarFilial(c, s.filial);
        // Must come after travarFilial: tested before it, the answer could be out of date by the
        // time of the insert.
        if (temAcertoAberto(c, s.filial))
            return;
        // encerrado is not given, so the new header takes the column's default. Operator and
        // station are cut to 10 and 15 characters.
        c.exec(QStringLiteral("insert into contacerto (codigofilial, data, operador, ip) values (:f, current_date, "
                              ":u, :ip)"),
               {{QStringLiteral("f"), s.filial},
                {QStringLiteral("u"), s.operador.left(10)},
                {QStringLiteral("ip"), s.estacao.left(15)}});
        numero = qint64(c.lastInsertId());
    });
    return numero;
}

qint64 vezesNoAcerto(Connection& c, qint64 numero, const QString& codigo)
{
    return c
        .scalar(QStringLiteral("select count(*) from acerto where numero = :n and numero > 0 and codigo = :c and "
                               "encerrado = 'N'"),
                {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}})
        .toLongLong();
}

// Check and insert are one statement: the row is selected from the header itself, so a header that
// is closed, missing or of another branch yields no row and nothing is inserted. The stock before
// is the caller's figure: with qtdnova 7 and qtdanterior 10, diferenca is stored as -3.
Gravacao incluirItemAcerto(Connection& c, const Sessao& s, qint64 numero, const ItemAcerto& i)
{
    const qint64 n = c.exec(
        QStringLiteral("insert into acerto (codigofilial, numero, codigo, descricao, qtdnova, qtdanterior, diferenca, "
                       "qtdprateleiras, qtddeposito, data, grade, usuario) "
                       "select :f, numero, :c, :d, :q, :a, :dif, :p, :dep, current_date, :g, :u from contacerto "
                       "where numero = :n and numero > 0 and encerrado = 'N' and codigofilial = :f"),
        {{QStringLiteral("f"), s.filial},
         {QStringLiteral("n"), numero},
         {QStringLiteral("c"), i.codigo},
         {QStringLiteral("d"), i.descricao.left(50)},
         {QStringLiteral("q"), valorAcerto(i.qtdnova)},
         {QStringLiteral("a"), valorAcerto(i.qtdanterior)},
         {QStringLiteral("dif"), valorAcerto(i.qtdnova - i.qtdanterior)},
         {QStringLiteral("p"), valorAcerto(i.qtdprateleiras)},
         {QStringLiteral("dep"), valorAcerto(i.qtddeposito)},
         {QStringLiteral("g"), i.grade.left(20)},
         {QStringLiteral("u"), s.operador.left(10)}});
    return n > 0 ? Gravacao::Gravado : recusaAcerto(c, s, numero);
}

// Changes the quantities of one open item. i.qtdanterior is ignored in favour of the stock in the
// product table, so a sale made since the item was typed is taken into account. The left join lets
// an item whose product is gone be altered too, with 0 as its stock before: a new quantity of 7
// then gives a difference of 7.
Gravacao alterarItemAcerto(Connection& c, const Sessao& s, qint64 numero, qint64 id, const ItemAcerto& i)
{
    // The stock before is the item's own product's, read in the same statement.
    const QString t = tabelaProdutosDaFilial(s.filial);
    // Only the table name goes in as text, since a table name cannot be a bound value; everything
    // else is a parameter.
    const qint64 n = c.exec(
        QStringLiteral("update acerto a join contacerto h on h.numero = a.numero "
                       "left join %1 p on p.codigo = a.codigo and p.codigofilial = a.codigofilial "
                       "set a.qtdnova = :q, a.qtdanterior = coalesce(p.quantidade, 0), "
                       "a.diferenca = :q - coalesce(p.quantidade, 0), a.qtdprateleiras = :p, a.qtddeposito = :dep "
                       "where a.id = :i and a.numero = :n and a.numero > 0 and a.encerrado = 'N' and "
                       "h.encerrado = 'N' and h.codigofilial = :f")
            .arg(t),
        {{QStringLiteral("q"), valorAcerto(i.qtdnova)},
         {QStringLiteral("p"), valorAcerto(i.qtdprateleiras)},
         {QStringLiteral("dep"), valorAcerto(i.qtddeposito)},
         {QStringLiteral("i"), id},
         {QStringLiteral("n"), numero},
         {QStringLiteral("f"), s.filial}});
    return n > 0 ? Gravacao::Gravado : recusaAcerto(c, s, numero);
}

Gravacao excluirItemAcerto(Connection& c, const Sessao& s, qint64 numero, qint64 id)
{
    // The join to the header is there for its conditions only; "delete a" removes the item and
    // leaves the header.
    const qint64 n =
        c.exec(QStringLiteral("delete a from acerto a join contacerto h on h.numero = a.numero "
                              "where a.id = :i and a.numero = :n and a.numero > 0 and a.encerrado = 'N' and "
                              "h.encerrado = 'N' and h.codigofilial = :f"),
               {{QStringLiteral("i"), id}, {QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
    return n > 0 ? Gravacao::Gravado : recusaAcerto(c, s, numero);
}

// The header is locked first, so a closing cannot slip in between the check and the delete. An
// open adjustment without items still gives Gravado, because the result depends on the header and
// not on the number of rows deleted.
Gravacao excluirItensAcerto(Connection& c, const Sessao& s, qint64 numero)
{
    bool aberto = false;
    db::emTransacao(c, [&] {
        // The header held open while its items go.
        aberto = !c.select(QStringLiteral("select numero from contacerto where numero = :n and encerrado = 'N' and "
                                          "codigofilial = :f for update"),
                           {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}})
                      .isEmpty();
        if (aberto)
            c.exec(QStringLiteral("delete from acerto where numero = :n and numero > 0 and encerrado = 'N'"),
                   {{QStringLiteral("n"), numero}});
    });
    return aberto ? Gravacao::Gravado : recusaAcerto(c, s, numero);
}

// operadorEncerramento is stored in the header as the one who closed it. The header is read here
// only to learn the branch; whether it is still open is decided by the claim below, so a closing
// that happens after this read is still noticed.
Encerramento encerrarAcerto(Connection& c, qint64 numero, const QString& operadorEncerramento)
{
    const DataSet h = lerAcerto(c, numero);
    if (h.isEmpty())
        return Encerramento::JaEncerrado;
    // The document's own branch: its items carry it, its table holds their products.
    const QString filial = h.field(0, QStringLiteral("codigofilial")).asString();
    const QString t = tabelaProdutosDaFilial(filial);
    const Params nf = {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}};
    // Matches only while encerrado is 'N'. Of two workstations closing the same number, the second
    // finds no row to update, and its stock steps must not run.
    const Comando reivindicar{QStringLiteral("update contacerto set encerrado = 'S', dataencerramento = current_date, "
                                             "operadorencerramento = :op where numero = :n and encerrado = 'N'"),
                              {{QStringLiteral("n"), numero}, {QStringLiteral("op"), operadorEncerramento.left(10)}}};
    // Distinct, so a product typed in several items is joined once. The steps below that mark
    // products and save their old stock share it.
    const QString produtosDoAcerto =
        QStringLiteral("(select distinct codigo from acerto where numero = :n and numero > 0 and codigofilial = :f)");
    const bool feito = encerrarDocumento(c, filial, reivindicar, [&] {
        // The work mark: cleared on the branch, then set on the adjusted products.
        c.exec(QStringLiteral("update %1 set marcado = '' where codigofilial = :f and marcado <> ''").arg(t),
               {{QStringLiteral("f"), filial}});
        c.exec(QStringLiteral("update %1 p join %2 a on a.codigo = p.codigo set p.marcado = 'X' "
                              "where p.codigofilial = :f")
                   .arg(t, produtosDoAcerto),
               nf);
        // The cost and price of each item's product as they stand at the closing.
        c.exec(QStringLiteral("update acerto a join %1 p on p.codigo = a.codigo and p.codigofilial = a.codigofilial "
                              "set a.custo = p.custo, a.customedio = p.customedio, a.precovenda = p.precovenda "
                              "where a.numero = :n and a.numero > 0 and a.encerrado = 'N' and a.codigofilial = :f")
                   .arg(t),
               nf);
        // The stock before the closing, kept before the new figures are set.
        c.exec(QStringLiteral("update %1 p join %2 a on a.codigo = p.codigo set p.qtdanterior = p.quantidade "
                              "where p.codigofilial = :f")
                   .arg(t, produtosDoAcerto),
               nf);
        // Grouped because MySQL updates a row once however many rows it joins with: without the
        // sum, one item's quantity alone would count. Items of 3 and 4 for a product with stock 10
        // leave quantidade at 7, with 10 kept in qtdanterior by the step above.
        c.exec(QStringLiteral("update %1 p join (select codigo, sum(qtdnova) as q, sum(qtdprateleiras) as pr "
                              "from acerto where numero = :n and numero > 0 and codigofilial = :f group by codigo) a "
                              "on a.codigo = p.codigo set p.quantidade = a.q, p.qtdprateleiras = a.pr "
                              "where p.codigofilial = :f")
                   .arg(t),
               nf);
        // Items without a grade count in the product's total but have no grade row to set. With 3
        // of one grade and 4 of another, each grade gets its own figure while the product's total
        // is 7.
        c.exec(QStringLiteral("update produtosgrade g join (select codigo, grade, sum(qtdnova) as q from acerto "
                              "where numero = :n and numero > 0 and codigofilial = :f and "
                              "grade not in ('nenhuma', '') group by codigo, grade) a "
                              "on a.codigo = g.codigo and a.grade = g.grade set g.quantidade = a.q "
                              "where g.codigofilial = :f"),
               nf);
        // From here on the item functions no longer match these rows.
        c.exec(QStringLiteral("update acerto set encerrado = 'S' where numero = :n and numero > 0"),
               {{QStringLiteral("n"), numero}});
    });
    return feito ? Encerramento::Encerrado : Encerramento::JaEncerrado;
}

// Both ends of the period are included. The id after the date or description keeps rows that tie
// in a fixed order.
DataSet linhasRelatorioAcerto(Connection& c, const QString& filial, const QDate& inicial, const QDate& final,
                              OrdemAcerto ordem)
{
    Params p = {{QStringLiteral("i"), inicial}, {QStringLiteral("fim"), final}};
    QString sql = QStringLiteral("select * from acerto where data between :i and :fim");
    if (!filial.isEmpty()) {
        // The condition and its value are added together, so the parameter list never holds a name
        // the statement lacks.
        sql += QStringLiteral(" and codigofilial = :f");
        p.push_back({QStringLiteral("f"), filial});
    }
    sql += QStringLiteral(" and origem = 'produtos' order by ");
    sql += ordem == OrdemAcerto::Data ? QStringLiteral("data, id") : QStringLiteral("descricao, id");
    return c.select(sql, p);
}

QString filialDoRelatorio(const QString& escolha, bool todasFiliais, const QString& filialSessao)
{
    if (!todasFiliais)
        return filialSessao;
    if (escolha.trimmed() == QLatin1String("Todas"))
        return QString();
    // Relies on the form itensFilialAcerto gives its items, code first: "00001 Centro" gives
    // "00001".
    return escolha.left(5);
}

// The "Todas" placed first is the very text filialDoRelatorio compares with, so the two have to
// change together.
QStringList itensFilialAcerto(Connection& c, bool todasFiliais, const QString& filialSessao)
{
    QStringList l;
    DataSet d;
    if (todasFiliais) {
        l << QStringLiteral("Todas");
        d = c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    } else {
        d = c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial = :f "
                                    "order by codigofilial"),
                     {{QStringLiteral("f"), filialSessao}});
    }
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

} // namespace estoque
