#pragma once
// The label layouts of the product register, drawn with the report engine from the list's products
// and the panel's options (products/Etiquetas.h):
// - text-printer models 0, 1, 2, 4, 11, 13 and 17: a text report whose page is one row of labels, at
//   lines and columns in the printer's pitches, bold and double width;
// - sheet models 3, 5, 6 and 24, thermal models 7, 8, 9, 12, 15, 18, 21, 22, 25 and 26 and warehouse
//   models 10, 14, 16, 19 and 20: pages in centimetres, texts at their baselines in the base-14 fonts,
//   pictures and bar codes.

#include "platform/report/Document.h"
#include "platform/report/TextReport.h"
#include "products/Etiquetas.h"

namespace etiquetas {

// The text report of a text-printer model, opened, filled and closed.
report::TextReport etiquetasTexto(const std::vector<Produto>& produtos, const Opcoes& o);

// The pages of a graphic model; `grades` is read only by the grade models 19 and 20.
report::Document etiquetasGraficas(const std::vector<Produto>& produtos, const Opcoes& o,
                                   const GradesPorProduto& grades = {});

// The graphic layouts' type faces: Arial and Verdana as Helvetica, Impact as Helvetica bold,
// Times New Roman as Times.
report::Font arial(double pontos, bool negrito = false);
report::Font verdana(double pontos, bool negrito = false);
report::Font impact(double pontos);
report::Font times(double pontos);

// The bar-code elements of the graphic layouts (centimetres; x the left edge, y the top of the bars).
// Only digits are drawn; a text that cannot be encoded draws nothing and gives false.
// 13 characters: EAN-13, module 0.03; fewer: Interleaved 2 of 5, narrow 0.02, ratio 2.5; 0.5 tall; no text.
bool ImprimeCodigoBarras(report::Page& p, const QString& texto, double x, double y);
// Code 39, narrow 0.028, ratio 2.0, 0.9 tall, the text centred under the bars.
bool ImprimeCode39(report::Page& p, const QString& texto, double x, double y);
// EAN-13, module 0.028, 0.9 tall, the digits under the bars.
bool ImprimeEAN13(report::Page& p, const QString& texto, double x, double y);

} // namespace etiquetas
