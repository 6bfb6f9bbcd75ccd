/*
 * Reads and writes the rows of tipocliente, each function running one statement on the connection
 * it is given.
 */
#include "customers/TiposCliente.h"

namespace clientes {

DataSet tiposCliente(Connection& c)
{
    return c.select(QStringLiteral("select * from tipocliente order by descricao "));
}

DataSet listaTiposCliente(Connection& c)
{
    return c.select(QStringLiteral("select inc, descricao from tipocliente order by inc"));
}

void incluirTipoCliente(Connection& c, const QString& descricao)
{
    // Upper case comes before the cut because a letter can grow in upper case ("ß" becomes "SS");
    // cutting last keeps the stored text within 20 characters.
    c.exec(QStringLiteral("insert into tipocliente (descricao) values (:d)"),
           {{QStringLiteral("d"), descricao.toUpper().left(20)}});
}

bool alterarTipoCliente(Connection& c, qint64 inc, const QString& descricao)
{
    // True only when exec gives exactly 1, the row with that inc.
    return c.exec(QStringLiteral("update tipocliente set descricao=:d where inc=:i"),
                  {{QStringLiteral("d"), descricao.toUpper().left(20)}, {QStringLiteral("i"), inc}}) == 1;
}

bool excluirTipoCliente(Connection& c, qint64 inc)
{
    return c.exec(QStringLiteral("delete from tipocliente where inc=:i"), {{QStringLiteral("i"), inc}}) == 1;
}

} // namespace clientes
