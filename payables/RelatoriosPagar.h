#pragma once
// The rows behind the payables printouts that do not print the screen's list: the expense forecast
// (every branch, paid bills included, cancelled ones left out), the bills paid by one cheque that this
// workstation has marked, and the bills paid by cheque in a period.

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace payables {

// The branch data the printouts name.
struct DadosFilial {
    QString fantasia, empresa, cnpj, inscricao, endereco, cidade;
};
// The branch's row; empty texts when the code names none.
DadosFilial dadosFilial(Connection& c, const QString& codigo);

// The forecast of the bills due in the period. Detailed: one row per bill, ordered by account,
// sub-account, creditor and due date. Summary: one row per account and sub-account with its sum,
// ordered by the earliest due date. Columns: conta, descricao, subconta, descricaosubconta,
// documento, empresa, data, vencimento, soma.
DataSet previsaoDespesas(Connection& c, const QDate& inicio, const QDate& fim, bool detalhado);

// The bills of the branch paid with that cheque from that account and marked by this workstation,
// ordered by creditor: contabancaria, cheque, documento, empresa, historico, valor.
DataSet pagasComCheque(Connection& c, const QString& cheque, const QString& contaBancaria, const QString& filial,
                       const QString& estacao);

// The bills paid by cheque in the period (payment date), of one branch or, with an empty branch, of
// every branch: contabancaria, cheque, documento, empresa, historico, datapagamento, valor.
DataSet chequesEmitidos(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim);

} // namespace payables
