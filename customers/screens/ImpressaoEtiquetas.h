#pragma once
// Customer labels and envelopes laid out: laser labels (A4, two columns of seven), matrix labels (one
// label of 6 lines by 40 columns at 20 cpi a page), laser envelopes (DL, 110 x 220 mm, sender with the
// logo) and matrix envelopes (35 lines, 80 columns). The matrix ones print without accents.

#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/TextReport.h"

namespace clientes {

// `clientes`: codigo, nome, endereco, numero, bairro, cidade, estado, cep per row.
report::Document etiquetasLaser(const DataSet& clientes);
report::TextReport etiquetasMatriciais(const DataSet& clientes);
// `filial`: the logged-in branch's row (fantasia, endereco, numero, cidade, estado, cnpj); `logo` the
// picture's bytes (empty: the rectangle stays empty).
report::Document envelopesLaser(const DataSet& clientes, const DataSet& filial, bool remetente, const QByteArray& logo);
report::TextReport envelopesMatriciais(const DataSet& clientes, const DataSet& filial, bool remetente);

} // namespace clientes
