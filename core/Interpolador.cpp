#include "core/Interpolador.h"

#include "platform/db/Connection.h"

namespace interpolador {

QString texto(quint64 contador)
{
    return QString::number(contador, 36).toUpper().rightJustified(Tamanho, QLatin1Char('0'), true);
}

QString novo(Connection& c)
{
    c.exec(QStringLiteral("insert into interpoladores () values ()"));
    const quint64 n = c.lastInsertId();
    // The counter keeps its place; the row is not needed any more.
    c.exec(QStringLiteral("delete from interpoladores where id = :n"), {{QStringLiteral("n"), qulonglong(n)}});
    return texto(n);
}

} // namespace interpolador
