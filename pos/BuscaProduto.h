#pragma once
// The product look-up of item entry: a typed code, a barcode or a scale label, in the branch's product
// table, with the columns of SelectProdutosCampos (disponivel included).

#include "platform/db/DataSet.h"
#include "pos/RegrasItem.h"
#include "pos/VendaAtual.h"

#include <QString>
#include <optional>

class Connection;

namespace pos {

struct ProdutoEncontrado {
    DataSet produto; // one row when found
    bool etiquetaBalanca = false;
    // The state of the workstation's coupon, read by the same statement when a workstation was given
    // and the product was found.
    std::optional<EstadoCupom> cupom;
    bool encontrado() const { return !produto.isEmpty(); }
};

// Searches by codigo below seven characters and by codigobarras from eight on (seven: either); a code
// of eight or more that may be a scale label is also searched by the product code it carries. The
// scale layout and digit come from configfinanc (posicaocodigobalanca, digitoIniBal); the product table
// is the session's ("produtos" or "produtosfilial"). With a workstation key (idVenda) the same round trip
// also reads the state of that workstation's coupon. A column given (coluna) is searched whatever the
// code's length (the counter sale searches by code or barcode, or by barcode only).
ProdutoEncontrado buscarProduto(Connection& c, const QString& codigo, const QString& codigofilial,
                                const QString& tabelaProdutos, const QString& posicaocodigobalanca,
                                const QString& digitoIniBal, const QString& idVenda = QString(),
                                std::optional<BuscaProduto> coluna = std::nullopt);

// The look-up of the cash desk's item entry: the same search (by the code's length), reading only the
// columns the desk uses (colunasProdutoCaixa: code, barcode, description, unit, price and promotion,
// cost, situation, type, the tax columns, the fiscal class and the quantity available), and the state
// of the workstation's coupon when idVenda is given.
ProdutoEncontrado buscarProdutoDoCaixa(Connection& c, const QString& codigo, const QString& codigofilial,
                                       const QString& tabelaProdutos, const QString& posicaocodigobalanca,
                                       const QString& digitoIniBal, const QString& idVenda = QString());
QString colunasProdutoCaixa();

// The fiscal class of a product's codigofiscal (table classefiscal); empty for no class ("" or "000")
// or a code without a row.
DataSet classeFiscalDoItem(Connection& c, const QString& codigofiscal);

} // namespace pos
