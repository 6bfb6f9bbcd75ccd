#pragma once
// Where the labels of a user label layout go: how many labels each product of the register's list
// gets, and each label's page and top-left corner (cm) on the A4 sheets; which bars a product code
// takes. The drawing itself is printing/screens/EtiquetasGerador.h.
//
//   const auto pos = printing::posicoesEtiquetas(printing::layoutEtiqueta(master), lista, tipoqtd, qtd);
//   for (const auto& p : pos) ... draw product p.produto at (p.x, p.y) on page p.pagina

#include "platform/db/DataSet.h"

#include <QString>
#include <vector>

namespace printing {

// The label page of a layout: margins, label size (cm) and labels across (whole number, 1 or more).
struct LayoutEtiqueta {
    double esquerda = 0;
    double superior = 0;
    double largura = 0;
    double altura = 0;
    int colunas = 1;
};

// From the layout's geradormaster row (row 0).
LayoutEtiqueta layoutEtiqueta(const DataSet& master);

// How many labels are asked for: 0 the product's stock (whole part), 1 `qtd` each, 2 one each.
enum TipoQtdEtiqueta { PorEstoque = 0, Personalizada = 1, UmaPorProduto = 2 };

// The labels of product row `linha` of the list (0 or less: none).
int etiquetasDoProduto(int tipoqtd, int qtd, const DataSet& produtos, int linha);

struct PosicaoEtiqueta {
    int pagina = 1;  // 1-based
    int produto = 0; // row of the product list
    double x = 0;    // the label's top-left corner, cm from the sheet's corner
    double y = 0;
};

// Every label of the list in order, products from the first row to the last: labels stand side by
// side, label n in column n mod colunas, one row of labels on each page (a label printer's row). A
// product with no labels (no stock) is passed over and the others still print.
std::vector<PosicaoEtiqueta> posicoesEtiquetas(const LayoutEtiqueta& layout, const DataSet& produtos, int tipoqtd,
                                               int qtd);

// The bars of a product code: below 13 characters Interleaved 2 of 5, exactly 13 EAN-13, above 13
// none; a code with anything else than digits (or empty) none.
enum class TipoBarras { Nenhuma, Interleaved2of5, Ean13 };
TipoBarras barrasDoCodigo(const QString& codigo);

} // namespace printing
