#pragma once
// The printed expense chart "Listagem do Plano de Contas de Despesas": 80 columns, 66 lines; the
// released sub-accounts under their accounts.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace payables_telas {

struct CabecalhoPlano {
    QString fantasia, filial, titulo, versao; // filial: the branch choice as shown
    QDateTime agora;
};

void imprimirPlano(report::TextReport& rel, const DataSet& linhas, const CabecalhoPlano& cab);

} // namespace payables_telas
