#pragma once
// The paid accounts printouts on the analysis frame: the simple list (one line per document and payment
// type) and the detailed list broken by customer with a subtotal each, optionally with the customer's
// address, city, situation, CPF and RG.

#include "analysis/screens/MolduraRelatorio.h"
#include "platform/db/DataSet.h"

namespace gerencial {

struct OpcoesContasPagas {
    QString situacao = QStringLiteral("Todas");
    QDate inicio, fim;
    bool detalhado = false;
    bool dadosCliente = false;
};

// `m.filial` is the branch text's first five characters; rows as gerencial::contasPagas gives them.
report::TextReport relatorioContasPagas(Moldura m, const DataSet& linhas, const OpcoesContasPagas& o);

} // namespace gerencial
