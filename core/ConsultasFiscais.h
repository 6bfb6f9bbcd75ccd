#pragma once
// Look-ups that screens of other subsystems share: an overdue customer, the code of a municipality or
// a state, and the ICMS / ICMS-ST rate of a fiscal class for a kind of customer. Values reach SQL as
// bound parameters.

#include "platform/db/DataSet.h"

#include <QString>

// True for the kind "CR" when the customer has an open instalment (valoratual > 0) due before the
// server's date; any other kind is false without reading the database.
bool ClienteEmAtraso(const QString& TipoPagamento, qint64 CodigoCliente);

// Kind "M": the id of the municipality of that name in that state (table tab_municipios joined with
// estados); when that table cannot be read, throws DbError "Tabela de municípios não encontrada." for
// the screen to show. Kind "E": the id of the state. Empty when nothing is found.
QString RetornaCodigoMunicipio(const QString& Tipo, const QString& Municipio, const QString& UF);

// The fiscal class read by the last RetornaAliquotaICMS / RetornaAliquotaICMSST call (the callers go
// on to read tributacaoEstado, reducao, reducaoSTestado, tributacaoForaEstado, reducaoforaEstado).
DataSet& classeFiscalAtual();

// The ICMS rate, as a whole number, of a fiscal class for a customer kind "PJE", "PFE", "PJF" or
// "PFF". When the class does not use differentiated rates (UsarICMSDiferenciado not "S"), the rate
// is the product's own: its `icms` column in the current row of `produto`. Any other kind gives 0.
int RetornaAliquotaICMS(const QString& CodigoClasse, const QString& TipoCliente, const DataSet& produto);
// The same for the ICMS-ST rate (the product's `ICMsST`).
int RetornaAliquotaICMSST(const QString& CodigoClasse, const QString& TipoCliente, const DataSet& produto);
