#pragma once
// The A4 listing of the document list ("Imprimir Listagem"): one line per document in list order (and
// the customer's name below it), the documents' total and count at the end; "Página n/total" on every
// page.

#include "platform/db/DataSet.h"
#include "platform/report/Document.h"

#include <QDateTime>

namespace documentos {

report::Document listagemDocumentos(const DataSet& docs, const QString& fantasia, const QString& operador,
                                    const QDateTime& agora);

} // namespace documentos
