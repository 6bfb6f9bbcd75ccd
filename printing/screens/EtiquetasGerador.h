#pragma once
// Product labels of a user label layout drawn on A4 pages (cm): each field of the layout at its place
// in the label, texts in the field's font, prices as "R$" and the value through the field's mask,
// product codes as EAN-13 or Interleaved 2 of 5 bars.
//
//   report::Document d = printing::desenharEtiquetas(master, campos, lista, filial, {.tipoqtd = 2});

#include "platform/db/DataSet.h"
#include "platform/report/Document.h"

#include <QString>

namespace printing {

struct OpcoesEtiquetas {
    int tipoqtd = 2;       // 0 the stock, 1 qtd, 2 one per product
    int qtd = 1;           // labels per product with tipoqtd 1
    bool imppreco = true;  // print the decimal ("DEC") product fields
};

// The labels of every product of `produtos`, first row to last, in the layout of `master` (its
// geradormaster row) with its fields `campos` (by line and column); "FILIAIS" fields read `filial`.
// A layout that printing::recusaLayoutEtiqueta refuses gives no pages.
report::Document desenharEtiquetas(const DataSet& master, const DataSet& campos, const DataSet& produtos,
                                   const DataSet& filial, const OpcoesEtiquetas& opcoes);

// The PDF writer's font that prints a family installed on the system: the fixed-pitch families as
// Courier, the serif ones as Times, the others (Arial, Verdana, DejaVu Sans ...) as Helvetica.
report::FontFamily familiaDaFonte(const QString& familia);

// A price field's text: "R$" followed at once by the value through the mask ("###,##0.00": 5 gives
// "R$5.00"); without a mask, the value as the column holds it.
QString textoPreco(const QString& mascara, const DataSet& produtos, int linha, const QString& coluna);

} // namespace printing
