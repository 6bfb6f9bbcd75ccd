#pragma once
// Sections of products (table secao), one row per section and branch. Products carry the section by
// name; renaming or deleting a section does not touch them.

#include "platform/db/DataSet.h"

#include <QString>

class Connection;

namespace secoes {

// Every section of every branch, by name (inc, secao, codigofilial).
DataSet listar(Connection& c);
// Inserts a section of the branch (first five characters); returns its inc (LAST_INSERT_ID).
qint64 incluir(Connection& c, const QString& secao, const QString& filial);
// Renames one section row; false when no row had that inc and branch any more.
bool renomear(Connection& c, qint64 inc, const QString& filial, const QString& novo);
void apagar(Connection& c, qint64 inc, const QString& filial);
// The branches a section may belong to, by code (codigofilial, descricao).
DataSet filiais(Connection& c);

} // namespace secoes
