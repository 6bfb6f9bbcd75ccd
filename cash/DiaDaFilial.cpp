#include "cash/DiaDaFilial.h"

namespace cash {

bool diaEncerradoHoje(Connection& c, const QString& filial)
{
    // Caught up with the cluster: a closing another workstation has just committed is seen.
    return c.scalarCaughtUp(
                QStringLiteral("select count(1) from movimento where codigofilial = :f and data = current_date"
                               " and finalizado = 'X'"),
                {{QStringLiteral("f"), filial}})
               .toLongLong() > 0;
}

} // namespace cash
