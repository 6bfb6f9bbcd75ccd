#pragma once
// What the delivery printouts read: the loading list and the delivery listing of the documents marked
// for delivery by manifest and not yet delivered (their items marked to travel, current and archived
// sales alike), and the pending and delivered items of the deposit with their documents' delivery data.
//
//   DataSet d = documentos::selecaoCarregamento(c, filtro);

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

namespace documentos {

struct FiltroCarregamento {
    bool porPeriodo = false; // by sale date, else by a range of document numbers
    QDate inicio, fim;
    qint64 docInicial = 0, docFinal = 0;
    QString filial;
    bool listagemEntrega = false; // one row per product and document, else one row per product
};
// Rows: documento, totaldoc, codigo, produto, unidade, quantidade (units: quantity x units per package),
// total, pesoliquido, pesobruto, embalagem, unidembalagem, data and the document's customer and delivery
// data. The loading list adds each product up over every document selected (whichever table holds its
// items) and is ordered by product; the listing by date, city, address and number.
DataSet selecaoCarregamento(Connection& c, const FiltroCarregamento& f);

// The deposit's pending items (quantidadeaentregar above 0) of the period (sale date) and, when
// documento is not 0, of that document, with the document's delivery data; by city, document, address,
// number, district and description. The branch does not filter them.
DataSet itensPendentesEntrega(Connection& c, const QDate& inicio, const QDate& fim, qint64 documento);
// The fully delivered waiting rows whose delivery day falls in the period, the same way.
DataSet itensEntreguesEntrega(Connection& c, const QDate& inicio, const QDate& fim, qint64 documento);

} // namespace documentos
