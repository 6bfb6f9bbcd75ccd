#include "cash/DiaDaFilial.h"

#include "platform/db/Connection.h"

namespace cash {

DiaDaFilial::DiaDaFilial(Connection& c, const QString& filial, int segundos)
    : trava_(c, QStringLiteral("tolv.dia."), QLatin1Char('.') + filial, segundos,
             QStringLiteral("A filial %1 está encerrando o movimento. Tente novamente !").arg(filial))
{
}

bool diaEncerradoHoje(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select count(1) from movimento where codigofilial = :f and data = current_date"
                                   " and finalizado = 'X'"),
                    {{QStringLiteral("f"), filial}})
               .toLongLong() > 0;
}

} // namespace cash
