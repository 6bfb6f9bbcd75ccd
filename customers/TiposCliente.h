#pragma once
// The customer types (table tipocliente): the free classification the record and the list offer in
// their type boxes. No uniqueness or emptiness rule: a description is stored as typed (upper case).

#include "platform/db/Connection.h"

namespace clientes {

// Every type, by description (inc, descricao).
DataSet tiposCliente(Connection& c);
// The list the grid of the register shows (by inc).
DataSet listaTiposCliente(Connection& c);
void incluirTipoCliente(Connection& c, const QString& descricao);
// False when no type has that inc any more.
bool alterarTipoCliente(Connection& c, qint64 inc, const QString& descricao);
bool excluirTipoCliente(Connection& c, qint64 inc);

} // namespace clientes
