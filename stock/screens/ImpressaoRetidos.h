#pragma once
// The retained products' printouts ("Relatório de Produtos Retidos (assistência)"): every row listed
// ("- TODOS") or the rows of one product ("- INDIVIDUAL"), one block of lines per retention.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>

namespace retencao {

struct CabecalhoRetidos {
    QString fantasia;
    QString operador;
    QString filial; // the branch filter's text
    QString tipo;   // the type filter's text
    QDate inicio;
    QDate fim;
    QDateTime agora;
};

report::TextReport relatorioRetidos(const DataSet& linhas, const CabecalhoRetidos& cab, bool individual);

} // namespace retencao
