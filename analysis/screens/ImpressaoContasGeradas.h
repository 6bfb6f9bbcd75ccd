#pragma once
// The printouts of the generated instalments (totals only, or one line per instalment with a partial
// total at each page break) and of the total received by a branch, on the analysis frame.

#include "analysis/ContasGeradas.h"
#include "analysis/screens/MolduraRelatorio.h"

namespace gerencial {

// `m.filial` is the branch code; the period filter line and the column headings are set here.
report::TextReport relatorioContasGeradas(Moldura m, const QDate& inicio, const QDate& fim, const ContasGeradas& g,
                                          bool detalhado, const QString& simbolo = QStringLiteral("R$"));
// `entradaFilial` is the branch as the list shows it (code and name).
report::TextReport relatorioRecebidas(const Moldura& m, const QString& entradaFilial, const QDate& inicio,
                                      const QDate& fim, Currency total, const QString& simbolo = QStringLiteral("R$"));

} // namespace gerencial
