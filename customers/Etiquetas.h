#pragma once
// The customers of the labels and envelopes: every marked customer by name, one customer by code, or
// the customers of the customer list's last filter (its values bound, its order kept).

#include "customers/Filtros.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace clientes {

enum class SelecaoEtiquetas { Marcados, UmCliente, Filtro };

// Columns codigo, nome, endereco, numero, bairro, cidade, estado, cep (the filter gives every column).
// `filtro` is read for SelecaoEtiquetas::Filtro only and must then be set.
DataSet clientesEtiquetas(Connection& c, SelecaoEtiquetas s, qint64 codigo, const FiltroClientes* filtro,
                          const QDate& hoje);

} // namespace clientes
