#pragma once
// The spreadsheet of the sales-by-product report: the detail rows (code, product, quantity, cost,
// sale, profit), then the summary of the period totals, every cell a text already formatted; the
// group layout heads it with the group and subgroup. The workbook is titled
// "TOLV.net - Venda de Produtos".

#include "platform/db/DataSet.h"
#include "sales_reports/VendasProdutos.h"

namespace vendasprodutos {

struct OpcoesPlanilha {
    bool grupos = false;
    QString grupo, subgrupo;
    bool abaterPerdas = true;
    bool discriminar = false;
    bool somaEncargos = true;
    bool analitico = true;
    QString csll; // the branch's CSLL percentage as text
};

// Throws std::runtime_error when the file cannot be written.
void exportarPlanilha(const QString& caminho, const DataSet& d, const Totais& t, const OpcoesPlanilha& o);

} // namespace vendasprodutos
