#pragma once
// Groups and subgroups of products (tables grupos and subgrupos), shared by every branch; products
// carry them by name. Renames reach the products of every branch; deletions never touch products.
// Each change that touches several tables runs in one transaction.

#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

class Connection;

namespace grupos {

// All groups by name (codigo, grupo, CodigoFilial).
DataSet listarGrupos(Connection& c);
// The subgroups of a group, by the group's name, ordered by name.
DataSet listarSubgrupos(Connection& c, const QString& grupo);

// The code of the group with exactly this name.
std::optional<qint64> codigoDoGrupo(Connection& c, const QString& grupo);
bool subgrupoExiste(Connection& c, const QString& grupo, const QString& subgrupo);

struct NovoSubgrupo {
    qint64 codigogrupo = 0;
    qint64 codigosubgrupo = 0;
    bool grupoCriado = false;
};
// Inserts the group when no group of that name exists, then the subgroup under it. New codes are
// read back with LAST_INSERT_ID on the same connection.
NovoSubgrupo incluir(Connection& c, const QString& grupo, const QString& subgrupo, const QString& filial);

// Renames a group in grupos, in its subgroups (by codigogrupo) and in the products of both product
// tables that carry the old name.
void renomearGrupo(Connection& c, qint64 codigo, const QString& antigo, const QString& novo);
// Deletes a group and its subgroups; products keep the name.
void apagarGrupo(Connection& c, qint64 codigo);
// Renames a subgroup (and ties it to the given group) and the products of that group that carry the
// old subgroup name, in both product tables.
void renomearSubgrupo(Connection& c, qint64 codigosubgrupo, qint64 codigogrupo, const QString& grupo,
                      const QString& antigo, const QString& novo);
void apagarSubgrupo(Connection& c, qint64 codigosubgrupo);

} // namespace grupos
