#pragma once
// The audit viewer's two printouts (detailed and simple) and the operators register's list, as text
// reports.

#include "core/access/RelatorioAuditoria.h"
#include "platform/report/TextReport.h"

namespace acesso {

report::TextReport relatorioDetalhado(const DataSet& linhas, const CabecalhoAuditoria& c);
report::TextReport relatorioSimples(const DataSet& linhas, const CabecalhoAuditoria& c, Departamento d);

} // namespace acesso

namespace acesso {

// The operators register's list ("Listagem de operadores"): one name per line from line 8, with
// "continua..." and a new page past line 59; no footer. filtro is the text of the group filter.
report::TextReport relatorioOperadores(const QStringList& nomes, const CabecalhoAuditoria& c, const QString& filtro);

} // namespace acesso
