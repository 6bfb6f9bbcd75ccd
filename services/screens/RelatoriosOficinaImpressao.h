#pragma once
// The workshop's printed reports: the list of orders or quotations ("Imprel01": 66 lines by 117
// columns at 17 cpi), the analytic production ("Imprel02") and the synthetic production ("Imprel03"),
// both 60 lines by 78 columns at 17 cpi. Their headings begin on line 2; the standard footer closes
// each page (lines 63-64, on the 60-line pages the last two lines, 59-60). Every line of the body
// and of the end block breaks to a new page past the report's last body line.

#include "platform/db/DataSet.h"
#include "platform/report/MolduraTexto.h"
#include "services/RelatoriosOficina.h"

struct TextosRelatorioOficina {
    QString titulo; // typed by the operator (printed in upper case)
    oficina::FiltroRelatorio filtro;
    report::Moldura moldura; // the footer's texts
};

report::TextReport relatorioListaOficina(const DataSet& linhas, const TextosRelatorioOficina& t);
report::TextReport relatorioProducaoAnalitica(const DataSet& linhas, const TextosRelatorioOficina& t);
report::TextReport relatorioProducaoSintetica(const DataSet& linhas, const TextosRelatorioOficina& t);
