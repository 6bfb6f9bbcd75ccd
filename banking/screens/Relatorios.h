#pragma once
// The printed lists of the cheque and card registers: 66 lines of 80 columns, the branch's trade name,
// title, date, time and operator at the head, a page break with "continua..." after line 60, and the
// footer rule, page number and program title on every page.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace banking {

struct CabecalhoRelatorio {
    QString fantasia; // trade name of the logged-in branch
    QString operador;
    QString titulo; // glb_titulo
    QString versao; // glb_versao
    QDateTime agora;
};

// The head of the session's printouts: the logged-in branch's trade name (empty, with the error shown,
// when it cannot be read), the operator, the program's title and version.
CabecalhoRelatorio cabecalhoDaSessao();

struct DadosRelatorioCheques {
    QString tipoRel, cpfCli, dataIni, dataFin;
    bool clienteResponsavel = false; // "Imprimir nome do cliente responsável no cheque?"
    QString quantidade;              // txtQtd
    Currency total;                  // txtTotal
};

// "Relatório de Cheques" of the listed cheques.
report::TextReport relatorioCheques(const DataSet& linhas, const CabecalhoRelatorio& c, const DadosRelatorioCheques& d);
// "Relatório de Cartões" of the listed receivables (sorted by date), with the count and sum of the list's
// total.
report::TextReport relatorioCartoes(const DataSet& linhas, const CabecalhoRelatorio& c, qint64 quantidade,
                                    Currency total);

} // namespace banking
