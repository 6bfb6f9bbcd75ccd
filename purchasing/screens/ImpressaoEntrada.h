#pragma once
// The entry's two printouts, from the item rows as the entry form shows them (in their order) and the
// header figures as its fields show them, posted or not: "Imprimir Itens da nota" (items with their
// costs and the entry's cost totals) and "Imprimir lista de preços" (previous and new sale prices,
// "*" where the price fell). Text pages of 66 lines by 80 columns, accents dropped; a page breaks
// with "continua..." before an item that would go below line 61, and every page ends with the "="
// rule on line 63 and "Página: 001" on line 64.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace compras {

// The header as the entry form shows it; amounts typed in its fields are printed as their text.
struct CabecalhoImpressaoEntrada {
    QString fantasia, numero, nf, emissao, operacao, fornecedor;
    QString baseIcms, icms, ipi, baseIcmsSt, icmsSt, frete, despesas;
    Currency totalProdutos, totalNota;
    Currency somaItens; // the items' sum shown under the grid
    QDateTime agora;
};

report::TextReport relatorioItensEntrada(const DataSet& itens, const CabecalhoImpressaoEntrada& c);
report::TextReport relatorioListaPrecos(const DataSet& itens, const CabecalhoImpressaoEntrada& c);

// A quantity as the printouts show it: no thousands separator, no trailing zeros ("12", "2.5").
QString textoQuantidade(Currency q);

} // namespace compras
