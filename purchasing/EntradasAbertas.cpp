/*
 * Lists a branch's unposted purchase entries, deletes one of them, or copies one in from another
 * database of the same server. Reading or copying from the source first puts the database name
 * through one refusal check, because that name becomes part of the SQL text and cannot be a bound
 * value. The delete and the copy each run in one transaction, so header and items change together.
 * No state is kept between calls: the caller passes the source name in each time.
 */
#include "purchasing/EntradasAbertas.h"

#include "core/Sessao.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace entradas_abertas {

namespace {

// The name as an identifier: in back quotes, a back quote inside doubled.
QString identificador(const QString& nome)
{
    // An identifier cannot be bound as a parameter, so quoting is what keeps an odd name in one
    // piece: a back quote inside it comes out as two, within the outer pair.
    QString n = nome;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

QStringList colunas(Connection& c, const QString& banco, const QString& tabela)
{
    const DataSet d = c.select(QStringLiteral("select column_name nome from information_schema.columns where"
                                              " table_schema = :b and table_name = :t order by ordinal_position"),
                               {{QStringLiteral("b"), banco}, {QStringLiteral("t"), tabela}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("nome")).asString();
    return l;
}

void exigirBanco(Connection& c, const QString& banco)
{
    // Turns the refusal text into an exception, so lerOrigem and copiar stop before any statement
    // names the database.
    const QString recusa = recusaBancoOrigem(c, banco);
    if (!recusa.isEmpty())
        throw DbError(0, recusa);
}

} // namespace

DataSet listar(Connection& c, const QString& filial)
{
    return c.select(
        QStringLiteral("select *, sum(BaseIcms), sum(BaseIcmsSubst), sum(icms), sum(basecalculoipi), sum(ipi),"
                       " sum(frete), sum(icmssubst), sum(despesas), sum(valorprodutos), sum(valornota) from moventradas"
                       " where lancada <> 'X' and codigofilial = :f group by numero order by numero"),
        {{QStringLiteral("f"), filial}});
}

bool excluir(Connection& c, qint64 numero)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        feito = false;
        // The row lock lasts until the transaction ends, so no other session can post the entry
        // between this check and the deletes below.
        const DataSet h = c.select(QStringLiteral("select lancada from moventradas where numero = :n for update"),
                                   {{QStringLiteral("n"), numero}});
        if (h.isEmpty() || h.field(0, QStringLiteral("lancada")).asString().trimmed() == QLatin1String("X"))
            return;
        const Params p{{QStringLiteral("n"), numero}};
        // The grade rows keep the entry number as text.
        c.exec(QStringLiteral("delete from entradagrade where numero = :n"),
               {{QStringLiteral("n"), QString::number(numero)}});
        c.exec(QStringLiteral("delete from entradas where numero = :n and lancada <> 'X'"), p);
        c.exec(QStringLiteral("delete from moventradas where numero = :n and lancada <> 'X'"), p);
        feito = true;
    });
    return feito;
}

QString bancoOrigemConfigurado(Connection& c, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select bdorigemprevenda from configfinanc where codigofilial = :f limit 1"),
                {{QStringLiteral("f"), filial}})
        .toString()
        .trimmed();
}

QString recusaBancoOrigem(Connection& c, const QString& banco)
{
    if (banco.trimmed().isEmpty())
        return QStringLiteral("Nenhum banco de dados de origem configurado nas configurações.");
    // The server compares the name with its current database and returns 1 on a match, so both
    // comparisons follow the server's own rules on letter case.
    const DataSet d = c.select(QStringLiteral("select schema_name, schema_name = database() atual from"
                                              " information_schema.schemata where schema_name = :b"),
                               {{QStringLiteral("b"), banco}});
    if (d.isEmpty())
        return QStringLiteral("O banco de dados de origem \"%1\" não existe neste servidor.").arg(banco);
    if (d.field(0, QStringLiteral("atual")).asInteger() == 1)
        return QStringLiteral("O banco de dados de origem é o banco atual: escolha outro nas configurações.");
    return QString();
}

DataSet lerOrigem(Connection& c, const QString& banco, qint64 numero)
{
    exigirBanco(c, banco);
    return c.select(QStringLiteral("select * from %1.moventradas where numero = :n").arg(identificador(banco)),
                    {{QStringLiteral("n"), numero}});
}

qint64 copiar(Connection& c, const Sessao& s, const QString& banco, qint64 numero)
{
    exigirBanco(c, banco);
    const QString b = identificador(banco);
    // The items' columns both tables have, but the key, the entry number and the posting mark.
    const QStringList destino =
        colunas(c, c.scalar(QStringLiteral("select database()")).toString(), QStringLiteral("entradas"));
    const QStringList origem = colunas(c, banco, QStringLiteral("entradas"));
    QStringList comuns;
    // The two databases may have different versions of the table: a column that only one side has
    // is left out, and the shared ones keep the destination's spelling and order.
    for (const QString& col : destino)
        if (origem.contains(col, Qt::CaseInsensitive) && col.compare(QLatin1String("inc"), Qt::CaseInsensitive) != 0 &&
            col.compare(QLatin1String("numero"), Qt::CaseInsensitive) != 0 &&
            col.compare(QLatin1String("lancada"), Qt::CaseInsensitive) != 0)
            comuns << identificador(col);
    qint64 novo = 0;
    db::emTransacao(c, [&] {
        novo = 0;
        // The branch and workstation come from the session and the other values from the source
        // row. The entry number is not in the list, so the database assigns a new one.
        const qint64 linhas = c.exec(
            QStringLiteral("insert into moventradas (codigofilial, nf, fornecedor, dataemissao, baseicms, icms,"
                           " baseicmssubst, icmssubst, ipi, frete, despesas, valorprodutos, valornota, data, usuario,"
                           " operacao, tipofrete, serie, descontos, ip, importada) select :f, b.nf, b.fornecedor,"
                           " b.dataemissao, b.baseicms, b.icms, b.baseicmssubst, b.icmssubst, b.ipi, b.frete,"
                           " b.despesas, b.valorprodutos, b.valornota, b.data, b.usuario, b.operacao, b.tipofrete,"
                           " b.serie, b.descontos, :ip, 'S' from %1.moventradas b where b.numero = :n")
                .arg(b),
            {{QStringLiteral("f"), s.filial}, {QStringLiteral("ip"), s.estacao}, {QStringLiteral("n"), numero}});
        // Without a source header there is no new key to hang items on, so the block ends before
        // the key is read and novo stays 0.
        if (linhas == 0)
            return;
        novo = qint64(c.lastInsertId());
        // The same column list serves the insert and the select, which keeps values in their own
        // columns. Selecting in inc order preserves the keying order, and the empty lancada leaves
        // the copied items open.
        c.exec(QStringLiteral("insert into entradas (numero, lancada, %1) select :novo, '', %1 from %2.entradas"
                              " where numero = :n order by inc")
                   .arg(comuns.join(QLatin1String(", ")), b),
               {{QStringLiteral("novo"), novo}, {QStringLiteral("n"), numero}});
    });
    return novo;
}

} // namespace entradas_abertas
