#pragma once
// The receipts a creditor signs for a cheque of the business (one per bill, or one per creditor with
// its bills grouped), on 80 columns at 20 cpi, four to a page; and the list of the bills paid by
// cheque in a period, on 136 columns at 17 cpi, sixty rows to a page.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>
#include <functional>

namespace payables_telas {

struct CabecalhoRecibo {
    QString fantasia; // the login branch's trade name
    QString filial;   // glb_filial
    QString operador;
    QDateTime agora;
    QString simbolo = QStringLiteral("R$");
    std::function<QString(Currency)> extenso; // the amount in words, empty when it has none
};

// Rows: contabancaria, cheque, documento, empresa, historico, valor, ordered by creditor.
void imprimirRecibosCheque(report::TextReport& r, const DataSet& linhas, const CabecalhoRecibo& c, bool agrupados);
// Rows: contabancaria, cheque, documento, empresa, historico, datapagamento, valor.
void imprimirRelacaoCheques(report::TextReport& r, const DataSet& linhas, const CabecalhoRecibo& c);

} // namespace payables_telas
