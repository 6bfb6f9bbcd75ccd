#pragma once
// The product look-up of item entry: a typed code, a barcode or a scale label, in the branch's product
// table, with the columns of SelectProdutosCampos (disponivel included).

#include "platform/db/DataSet.h"

#include <QString>

class Connection;

namespace pos {

struct ProdutoEncontrado {
    DataSet produto;          // one row when found
    bool etiquetaBalanca = false;
    bool encontrado() const { return !produto.isEmpty(); }
};

// Searches by codigo below seven characters and by codigobarras from eight on (seven: either); a code
// of eight or more that may be a scale label is also searched by the product code it carries. The
// scale layout and digit come from configfinanc (posicaocodigobalanca, digitoIniBal).
ProdutoEncontrado buscarProduto(Connection& c, const QString& codigo, const QString& codigofilial,
                                const QString& posicaocodigobalanca, const QString& digitoIniBal);

} // namespace pos
