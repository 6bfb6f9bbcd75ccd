#pragma once
// Sale kits (standard sales): a header per kit in contvendapadronizada and its items in
// vendapadronizada. Values reach SQL as bound parameters.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

class Connection;

namespace pos {

// Every kit (all branches), by number, at most 2000.
DataSet listaKits(Connection& c);
// One kit's header; empty when there is none.
DataSet kit(Connection& c, int numero);
// A kit's items (codigo, descricao, quantidade) in stored order.
DataSet itensDoKit(Connection& c, int numero);
// The number the next kit is expected to get (1 without kits).
int proximoNumeroKit(Connection& c);
// Creates a kit header for the branch and returns its number.
int criarKit(Connection& c, const QString& codigofilial, const QString& descricao);
enum class ResultadoItemKit { Incluido, QuantidadeInvalida, JaIncluido };
ResultadoItemKit incluirItemKit(Connection& c, int numero, const QString& codigo, const QString& descricao,
                                Currency quantidade);
void excluirItemKit(Connection& c, int numero, const QString& codigo);

} // namespace pos
