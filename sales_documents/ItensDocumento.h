#pragma once
// The item lines of a sale document, a pre-sale, a DAV or a reversed document, as the document-items
// window shows them, and the per-line marks it writes: the lot and the manifest flag (on the open
// day's items and on the archived ones). The item table comes from a fixed list.
//
//   const DataSet l = documentos::linhasDocumento(c, doc, "venda", false, QString());

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace documentos {

// "venda" unless the name is one of the item tables (venda, vendaarquivo, vendaexclusao,
// vendaprevenda, vendadav).
QString tabelaItens(const QString& arquivo);
// The lines of the document: for a sale document those not cancelled of the table and of the archive;
// for a reversed one the cancelled lines of vendaexclusao, and those of the reversal's original
// document (characters 10 to 19 of its historico) too.
DataSet linhasDocumento(Connection& c, qint64 documento, const QString& arquivo, bool estornado,
                        const QString& historico);
// A pre-sale's or DAV's header (contprevendas or contdav).
DataSet cabecalhoPreVenda(Connection& c, qint64 numero, bool dav);
void gravarLote(Connection& c, qint64 documento, const QString& codigo, int nrcontrole, const QString& lote);
// The manifest flag of one line (new value "S" when the line's is "N", else "N") and the document's
// contdocs.romaneio 'S'. One transaction.
void trocarRomaneio(Connection& c, qint64 documento, const QString& codigo, int nrcontrole, const QString& atual);

} // namespace documentos
