/*
 * Fills the shared data modules with the parameter row and the device row. Each load replaces the
 * whole dataset, so earlier values do not survive, even when no row is found.
 */
#include "config/ParametrosCarga.h"

#include "core/DataModules.h"

namespace config {

bool carregarConfigFinanc(const QString& codigofilial)
{
    T_dm& dm = _dm();
    dm.ClientDataSetCf = dm.ConnecDm.select(QStringLiteral("select * from configfinanc where codigofilial = :filial"),
                                            {{QStringLiteral("filial"), codigofilial}});
    dm.ClientDataSetCf.first();
    return !dm.ClientDataSetCf.isEmpty();
}

bool carregarEcf(const QString& idEstacao)
{
    T_dm5& dm = _dm5();
    dm.ClientDataSetECF =
        dm.ConnecDm5.select(QStringLiteral("select * from ecf where id = :id"), {{QStringLiteral("id"), idEstacao}});
    dm.ClientDataSetECF.first();
    return !dm.ClientDataSetECF.isEmpty();
}

// Both results are ignored: a missing parameter row does not keep the device row from being
// loaded.
void carregarParametrosLogin(const QString& codigofilial, const QString& idEstacao)
{
    carregarConfigFinanc(codigofilial);
    carregarEcf(idEstacao);
}

// Only writes the row; carregarConfigFinanc must run afterwards for the dataset to show it.
bool garantirConfigFinanc(const QString& codigofilial)
{
    return _dm().ConnecDm.exec(QStringLiteral("insert ignore into configfinanc (codigofilial) values (:filial)"),
                               {{QStringLiteral("filial"), codigofilial}}) > 0;
}

} // namespace config
