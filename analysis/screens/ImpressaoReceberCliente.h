#pragma once
// The receivables by customer printouts on the analysis frame: the simple list (one line per customer
// with capital, interest and total, then the grand totals, or the sums of the lines printed when only the
// largest debtors are listed) and the detailed list (each customer's block, optionally with its register
// data, its instalments and subtotal, then the averages and grand totals).

#include "analysis/ReceberPorCliente.h"
#include "analysis/screens/MolduraRelatorio.h"

namespace gerencial {

struct OpcoesReceberCliente {
    QString tiporel = QStringLiteral("Geral"); // "Geral", "Atrasado" or "Periodo"
    QDate inicio, fim;                         // printed with "Periodo"
    int diasAtraso = 1;                        // printed with "Atrasado"
    QString cidade;                            // empty: "Todas"
    QString vendedor;                          // the seller code; empty: "Todos"
    QString operador = QStringLiteral("Todos"); // the operator choice as shown
    QString setor = QStringLiteral("Todos");    // the sector choice as shown
    bool dadosCliente = false;                  // detailed: the customer's register data under the name
    int maioresDevedores = 0;                   // simple: the list holds only the n largest debtors
    QString simbolo = QStringLiteral("R$");
};

// `m.filial` is the chosen branch code ("Todas" for every branch); rows as receberPorCliente gives them.
report::TextReport relatorioReceberSimples(Moldura m, const DataSet& linhas, const TotaisReceber& t,
                                           const OpcoesReceberCliente& o);
report::TextReport relatorioReceberDetalhado(Moldura m, const DataSet& linhas, const TotaisReceber& t,
                                             const OpcoesReceberCliente& o);

} // namespace gerencial
