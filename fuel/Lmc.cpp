#include "fuel/Lmc.h"

namespace postos {

int VerificaLMC(Connection& c, const QString& codigoProduto, const QDate& data)
{
    c.exec(QStringLiteral("insert into lmccontrole (codigoproduto, data) values (:c, :d) "
                          "on duplicate key update id=last_insert_id(id)"),
           {{QStringLiteral("c"), codigoProduto.left(13)}, {QStringLiteral("d"), data}});
    return int(c.lastInsertId());
}

} // namespace postos
