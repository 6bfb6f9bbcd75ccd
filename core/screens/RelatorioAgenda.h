#pragma once
// "Agenda de compromissos": the printout of the rows listed on the agenda tab, 66 lines of 80
// columns, rows from line 8 to line 61, the branch's header on every page and the number of rows
// listed at the end.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

struct CabecalhoAgenda {
    QString fantasia;
    QString cnpj;
    QString inscricao;
    QString dia; // the day label of the tab
    QString operador;
};

report::TextReport relatorioAgenda(const DataSet& linhas, const CabecalhoAgenda& cab);
