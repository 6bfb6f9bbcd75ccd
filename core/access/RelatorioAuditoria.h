#pragma once
// The audit viewer's query and its two printouts (detailed and simple), without a window.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Connection;

namespace acesso {

// Departments of the viewer's filter, in the order of its radio group.
enum class Departamento { Todas, Acessos, Clientes, Produtos, Venda, ContasAPagar, Estornos, Caixa };

struct FiltroAuditoria {
    QDate inicio;
    QDate fim;
    Departamento departamento = Departamento::Todas;
    QString operador = QStringLiteral("TODOS"); // "TODOS": any
    qint64 documento = 0;                       // 0: any
    qint64 codigoCliente = 0;                   // 0: any (customer events keep the code in documento)
    QString filial = QStringLiteral("TODAS");   // text of the branch box: "TODAS" or "00001 ..."
};

// The rows of the period that pass the filter, by date and time.
DataSet consultarAuditoria(Connection& conexao, const FiltroAuditoria& f);
// The label of a department in the simple report's header.
QString rotuloDepartamento(Departamento d);

struct CabecalhoAuditoria {
    QString fantasia;   // trade name of the branch
    QString operador;   // glb_operador
    QString filial;     // text of the branch box
    QString titulo;     // glb_titulo
    QString versao;     // glb_versao
    QDateTime agora;    // time of the printout
};

report::TextReport relatorioDetalhado(const DataSet& linhas, const CabecalhoAuditoria& c);
report::TextReport relatorioSimples(const DataSet& linhas, const CabecalhoAuditoria& c, Departamento d);

} // namespace acesso

namespace acesso {

// The operators register's list ("Listagem de operadores"): one name per line from line 8, with
// "continua..." and a new page past line 59; no footer. filtro is the text of the group filter.
report::TextReport relatorioOperadores(const QStringList& nomes, const CabecalhoAuditoria& c, const QString& filtro);

} // namespace acesso
