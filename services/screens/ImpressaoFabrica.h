#pragma once
// The factory's printouts, 80-column text pages in the text frame, opened in the preview and always
// printed through the print manager:
// - "Lista de Produtos Matéria Prima": the raw-material list as loaded (short footer, no totals);
// - the raw materials a batch needs ("Relatório de matéria prima para produção      NÚMER0.: " + batch)
//   and its total cost;
// - the production order ("Relatório de produção      NÚMER0.: " + batch) with the quantities' total;
// - the raw materials the unfinished batches need, with their summed cost.
// The report builders take the frame's texts, so tests read the pages without a window.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/MolduraTexto.h"

class QWidget;

namespace fabrica {

report::TextReport relatorioListaMaterias(const DataSet& materias, const report::Moldura& m);
// linhas: materiasDoLote; m.filtros holds the "Produto: " line.
report::TextReport relatorioMateriasLote(const DataSet& linhas, Currency totalLote, const report::Moldura& m);
report::TextReport relatorioPedidoLote(const DataSet& itens, const report::Moldura& m);
report::TextReport relatorioMateriasAbertos(const DataSet& linhas, const report::Moldura& m);

// The same, framed with the session's texts and shown in the preview over the parent.
void imprimirListaMaterias(const DataSet& materias, QWidget* parent);
void imprimirMateriasLote(qint64 lote, const QString& filialTexto, const QString& produto, const DataSet& linhas,
                          Currency totalLote, QWidget* parent);
void imprimirPedidoLote(qint64 lote, const QString& filialTexto, const DataSet& itens, QWidget* parent);
void imprimirMateriasAbertos(const DataSet& linhas, QWidget* parent);

} // namespace fabrica
