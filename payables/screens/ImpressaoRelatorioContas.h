#pragma once
// The printed expense and revenue reports: 66 lines of 80 columns without accents, general or
// individual, analytic (postings under account and sub-account heads with their totals) or synthetic
// (one line per sub-account with its sum), with their page heads and feet.

#include "payables/RelatorioContas.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace payables_telas {

struct CabecalhoRelatorio {
    QString fantasia;
    QString filial;    // the branch box as shown
    QString conta;     // general: "Todas", "Despesas", "Receitas" or "Controle"; individual: the account box
    QString subconta;  // individual: the sub-account box as shown
    QString operador, titulo, versao;
    QDate inicio, fim;
    QDateTime agora;
};

struct OpcoesRelatorio {
    payables::OrigemRelatorio origem = payables::OrigemRelatorio::Despesas;
    bool geral = true;
    bool analitico = true;
    bool totaisFixaVariavel = false; // general expense report with every expense type
    Currency baseLucro; // general expense reports: gross profit of the period; zero: no "%Sobre Lucro "
};

// Draws the report into `rel` (opened and closed here).
void imprimirRelatorioContas(report::TextReport& rel, const DataSet& linhas, const CabecalhoRelatorio& cab,
                             const OpcoesRelatorio& o);

} // namespace payables_telas
