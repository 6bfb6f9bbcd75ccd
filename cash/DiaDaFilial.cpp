#include "cash/DiaDaFilial.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace cash {

namespace {
const QString nomeTrava = QStringLiteral("concat('tolv.dia.', database(), '.', :f)");
}

DiaDaFilial::DiaDaFilial(Connection& c, const QString& filial, int segundos) : c_(c), filial_(filial)
{
    const QVariant r = c_.scalar(QStringLiteral("select get_lock(") + nomeTrava + QStringLiteral(", :s)"),
                                 {{QStringLiteral("f"), filial_}, {QStringLiteral("s"), segundos}});
    if (r.isNull() || r.toInt() != 1)
        throw DbError(1205, QStringLiteral("A filial %1 está encerrando o movimento. Tente novamente !").arg(filial_));
}

DiaDaFilial::~DiaDaFilial()
{
    try {
        c_.scalar(QStringLiteral("select release_lock(") + nomeTrava + QStringLiteral(")"),
                  {{QStringLiteral("f"), filial_}});
    } catch (...) {
    }
}

bool diaEncerradoHoje(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select count(1) from movimento where codigofilial = :f and data = current_date"
                                   " and finalizado = 'X'"),
                    {{QStringLiteral("f"), filial}})
               .toLongLong() > 0;
}

} // namespace cash
