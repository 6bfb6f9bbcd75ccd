#pragma once
// The audit viewer's query and the header of its printouts (RelatorioAuditoriaTexto.h of the access
// screens).

#include "platform/db/DataSet.h"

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
    QString fantasia; // trade name of the branch
    QString operador; // the logged-in operator
    QString filial;   // text of the branch box
    QString titulo;   // the program title
    QString versao;   // the program version
    QDateTime agora;  // time of the printout
};

} // namespace acesso
