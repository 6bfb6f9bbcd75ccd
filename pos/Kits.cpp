/*
 * Reads and writes sale kits over the caller's connection, one SQL statement per call, with
 * nothing kept in memory between calls. A header row and its item rows are tied by numero:
 * criarKit hands that number back, and the item functions take it to insert, list or delete rows.
 */
#include "pos/Kits.h"

#include "platform/db/Connection.h"

namespace pos {

DataSet listaKits(Connection& c)
{
    return c.select(QStringLiteral("select * from contvendapadronizada order by numero limit 2000"));
}

DataSet kit(Connection& c, int numero)
{
    return c.select(QStringLiteral("select * from contvendapadronizada where numero=:n"),
                    {{QStringLiteral("n"), numero}});
}

DataSet itensDoKit(Connection& c, int numero)
{
    return c.select(QStringLiteral("select * from vendapadronizada where numero=:n order by inc"),
                    {{QStringLiteral("n"), numero}});
}

int proximoNumeroKit(Connection& c)
{
    // Without kits max is null, which coalesce turns into 0, giving 1. The result is only a
    // forecast: criarKit does not use it.
    return int(c.scalar(QStringLiteral("select coalesce(max(numero),0)+1 from contvendapadronizada")).toLongLong());
}

int criarKit(Connection& c, const QString& codigofilial, const QString& descricao)
{
    c.exec(QStringLiteral(
               "insert into contvendapadronizada (codigofilial, data, descricao) values (:f, current_date, :d)"),
           {{QStringLiteral("f"), codigofilial}, {QStringLiteral("d"), descricao.left(50)}});
    // The insert names no numero, so the database assigns it; it has to be read before another
    // insert runs on this connection.
    return int(c.lastInsertId());
}

ResultadoItemKit incluirItemKit(Connection& c, int numero, const QString& codigo, const QString& descricao,
                                Currency quantidade)
{
    if (quantidade <= Currency())
        return ResultadoItemKit::QuantidadeInvalida;
    // A duplicate row is skipped instead of raising an error, and the count of 0 rows then becomes
    // JaIncluido, so no select is needed beforehand.
    const qint64 n =
        c.exec(QStringLiteral("insert ignore into vendapadronizada (numero, codigo, descricao, quantidade) "
                              "values (:n, :c, :d, :q)"),
               {{QStringLiteral("n"), numero},
                {QStringLiteral("c"), codigo},
                {QStringLiteral("d"), descricao.left(50)},
                {QStringLiteral("q"), QVariant::fromValue(quantidade)}});
    return n == 0 ? ResultadoItemKit::JaIncluido : ResultadoItemKit::Incluido;
}

void excluirItemKit(Connection& c, int numero, const QString& codigo)
{
    c.exec(QStringLiteral("delete from vendapadronizada where numero=:n and codigo=:c"),
           {{QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}});
}

} // namespace pos
