#pragma once
// The reference files the customer record's lists read: states (uf.xml), localities (localidades.xml),
// street types (tipoEndereco.xml) and district types (tipoBairro.xml), client-dataset XML files of the
// installation folder. A file the folder does not hold is read from the copy built into the program
// (the states and municipalities of the official catalogue, and the usual street and district types).

#include "platform/db/DataSet.h"

#include <QStringList>

namespace clientes {

// The rows of one of the files (every field as text); throws std::runtime_error when it is not a
// readable client-dataset file.
DataSet lerCatalogo(const QString& arquivo);

// The state box's entries: the two-letter code, " - " and the state's name, both trimmed.
QStringList estadosDoCatalogo();
// The municipalities of a state (TIPO "M"), names trimmed.
QStringList cidadesDoCatalogo(const QString& uf);
// The entries (nomeTipo) of tipoEndereco.xml or tipoBairro.xml.
QStringList tiposDoCatalogo(const QString& arquivo);

} // namespace clientes
