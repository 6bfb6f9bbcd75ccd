#pragma once
// The expense forecast (by expense account and sub-account, detailed or summary) and the two letters to
// the finance company over the screen's list: the payment request and the payment receipt under the
// factoring contract, each with its total in figures and in words.

#include "payables/Financeira.h"
#include "payables/RelatoriosPagar.h"
#include "payables/screens/ImpressaoContas.h"

#include <functional>

namespace payables_telas {

void imprimirPrevisao(report::TextReport& r, const DataSet& linhas, const TelaContas& t, bool detalhado);

struct Carta {
    payables::Financeira financeira;
    payables::DadosFilial escolhida; // the branch of the screen's filter (the login branch with "Todas")
    payables::DadosFilial login;
    QDate hoje;
    // The amount in words; empty when it has none (the caller shows why).
    std::function<QString(Currency)> extenso;
};

void imprimirSolicitacao(report::TextReport& r, const DataSet& linhas, const TelaContas& t, const Carta& c);
void imprimirReciboPagamento(report::TextReport& r, const DataSet& linhas, const TelaContas& t, const Carta& c);

// "city,  weekday, dd/MM/yyyy" as the letters date themselves.
QString linhaDeData(const QString& cidade, const QDate& d);

} // namespace payables_telas
