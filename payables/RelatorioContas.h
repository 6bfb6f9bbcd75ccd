#pragma once
// The rows of the expense and revenue reports: the postings of a period (analytic, one row per
// posting, by account, sub-account and date) or their sums per account and sub-account (synthetic),
// of every account (general) or of one account (individual). Nothing is written.
//
// A synthetic group may hold postings of fixed and variable expense sub-accounts alike, so each group
// carries the sum of its fixed postings (`fixa`) rather than one row's expense type.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace payables {

enum class OrigemRelatorio { Despesas, Receitas };

struct FiltroRelatorio {
    OrigemRelatorio origem = OrigemRelatorio::Despesas;
    bool geral = true;     // false: the individual report of `conta`
    bool analitico = true; // false: sums per sub-account
    QDate inicio, fim;
    bool dataFiscal = false;
    QString filial;      // a branch code; "Todas" or empty: every branch
    QString tipoContas;  // general: "" every account, "S" expense/revenue accounts, "N" control accounts
    QString tipoDespesa; // general expense report: "" every type, "F" fixed, "V" variable
    QString conta;       // individual: the account code
    QString subconta;    // individual: a sub-account code; empty or "Todas": every one
    QString grupo;       // individual revenue report: the company group
};

// Analytic rows: id_inc, conta, descricaoconta, subconta, descricaosubconta, data, datafiscal, valor,
// historico, fixa (the posting's value when it is a fixed expense, else 0). Synthetic rows: conta,
// subconta, descricaoconta, descricaosubconta, valor (the group's sum), fixa (the group's fixed sum).
DataSet dadosRelatorio(Connection& c, const FiltroRelatorio& f);

} // namespace payables
