/*
 * Hands out the next number of a counter, one row per name and key, raised in a single statement
 * so that two connections cannot draw the same one.
 */
#include "core/Contadores.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace contadores {

qint64 proximo(Connection& c, const QString& nome, const QString& chave, qint64 piso)
{
    c.exec(QStringLiteral("insert into contadores (nome, chave, valor) values (:n, :k, last_insert_id(:p))"
                          " on duplicate key update valor = last_insert_id(greatest(valor + 1, :p))"),
           {{QStringLiteral("n"), nome}, {QStringLiteral("k"), chave}, {QStringLiteral("p"), piso}});
    // Kept per connection, so it must be read on c. With piso 100, a new row gives 100, a stored
    // 100 gives 101.
    const qint64 n = c.scalar(QStringLiteral("select last_insert_id()")).toLongLong();
    if (n < piso) // the connection was made again in between: the number is not known
        throw DbError(2013, QStringLiteral("Número do contador %1 não foi obtido. Tente novamente.").arg(nome));
    return n;
}

} // namespace contadores
