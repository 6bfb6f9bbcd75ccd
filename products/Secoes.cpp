/*
 * Reads and maintains the secao table with one statement per function on the caller's connection,
 * keeping no state. Renaming and deleting match inc and branch together, so a row of another
 * branch is left alone.
 */
#include "products/Secoes.h"

#include "platform/db/Connection.h"

namespace secoes {

DataSet listar(Connection& c)
{
    return c.select(QStringLiteral("select inc, secao, codigofilial from secao order by secao, inc"));
}

qint64 incluir(Connection& c, const QString& secao, const QString& filial)
{
    // The branch is cut to five characters here, while renomear and apagar compare it as given and
    // so need the code as stored.
    c.exec(QStringLiteral("insert into secao (secao, codigofilial) values (:secao, :filial)"),
           {{QStringLiteral("secao"), secao}, {QStringLiteral("filial"), filial.left(5)}});
    // Belongs to the insert just above; no other statement may run on this connection in between.
    return qint64(c.lastInsertId());
}

bool renomear(Connection& c, qint64 inc, const QString& filial, const QString& novo)
{
    // Matched rows, so renaming to the same name still counts as done.
    return c.exec(QStringLiteral("update secao set secao=:novo where inc=:inc and codigofilial=:filial"),
                  {{QStringLiteral("novo"), novo}, {QStringLiteral("inc"), inc}, {QStringLiteral("filial"), filial}}) >
           0;
}

void apagar(Connection& c, qint64 inc, const QString& filial)
{
    // Deleting a row that is already gone changes nothing and is not reported.
    c.exec(QStringLiteral("delete from secao where inc=:inc and codigofilial=:filial"),
           {{QStringLiteral("inc"), inc}, {QStringLiteral("filial"), filial}});
}

DataSet filiais(Connection& c)
{
    return c.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
}

} // namespace secoes
