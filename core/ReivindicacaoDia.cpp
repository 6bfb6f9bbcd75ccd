/*
 * Claims the branch's day under a key built from its code, with a message naming the branch.
 */
#include "core/ReivindicacaoDia.h"

#include "platform/db/Reivindicacao.h"

namespace dia {

void reivindicarDiaDaFilial(Connection& c, const QString& filial)
{
    db::reivindicar(c, QStringLiteral("dia.") + filial,
                    QStringLiteral("A filial %1 está encerrando o movimento. Tente novamente !").arg(filial));
}

} // namespace dia
