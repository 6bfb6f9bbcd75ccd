#pragma once
// The branch's DAVs (documents of a sale made out before the fiscal coupon) as a list: by period and
// state or by number, with the days since each was made; and, before a DAV's items are shown, the
// stock of each item's product before and after that DAV written on its item row.
//
//   const DataSet lista = documentos::dav::listar(c, s.filial, {inicio, fim, true, 0});
//   documentos::dav::gravarEstoqueItens(c, s, 42);

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

namespace documentos::dav {

struct FiltroDav {
    QDate inicio, fim;
    bool abertos = true; // "Abertos" (finalizada 'N') or "Finalizados" ('S')
    qint64 numero = 0;   // above 0: that DAV of the branch, whatever its date and state
};

// One row per DAV of the branch (codigofilial, numero): its header columns, "sum(valor)" and dias (the
// days from its date to today, 0 without a date).
DataSet listar(Connection& c, const QString& filial, const FiltroDav& f);

// The summary's title after the state searched.
QString tituloResumo(bool abertos);

// For every item of the DAV whose product exists in the branch's product table (the session's choice
// of table, from the fixed list): quantidadeanterior = the product's stock now, quantidadeatualizada =
// that stock less the item's quantity. Items of a product the branch lacks keep their stored values.
void gravarEstoqueItens(Connection& c, const Sessao& s, qint64 numero);

} // namespace documentos::dav
