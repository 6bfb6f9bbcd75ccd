#pragma once
// Loading the branch's parameter row and the workstation's device row into the data modules:
// configfinanc into _dm().ClientDataSetCf, ecf into _dm5().ClientDataSetECF. Those rows are read
// through parametrosAtuais() (core/Parametros.h) and nothing else. The login loads both once the branch
// and the workstation key are known; the parameters save loads them again so the change counts at once
// on this workstation.

#include <QString>

namespace config {

// Reads "select * from configfinanc where codigofilial = :filial" into _dm().ClientDataSetCf.
// Returns false (and leaves an empty dataset with the table's fields) when the branch has no row.
bool carregarConfigFinanc(const QString& codigofilial);
// Reads "select * from ecf where id = :id" into _dm5().ClientDataSetECF. Returns false when the
// workstation has no row yet (the dataset is then empty; readers get empty values).
bool carregarEcf(const QString& idEstacao);

// Both, for the branch and the workstation key of the login.
void carregarParametrosLogin(const QString& codigofilial, const QString& idEstacao);

// Creates the branch's parameter row with the database defaults when it has none; an existing row is
// never touched. Returns true when a row was created.
bool garantirConfigFinanc(const QString& codigofilial);

} // namespace config
