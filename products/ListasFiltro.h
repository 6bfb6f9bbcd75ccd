#pragma once
// The lists of the register's filter tab ("&Filtrar produtos"), read from their tables; the screen
// fills its boxes with them. A failed read throws DbError.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace produtos {

// The branches the operator may filter, each as its code, a blank and its description, in code order:
// every branch when his senhas.filialacesso is "Todas" (or he has no row), else the given (logged-in)
// branch alone. When a read fails it throws, and no branch beyond the allowed ones is listed.
QStringList filiaisDoOperador(Connection& c, const QString& operador, const QString& filial);

// The groups, by name.
QStringList gruposFiltro(Connection& c);
// The subgroups of a group; of every group (each name once) for "Todos".
QStringList subgruposFiltro(Connection& c, const QString& grupo);

} // namespace produtos
