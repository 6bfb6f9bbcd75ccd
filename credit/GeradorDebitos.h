#pragma once
// The month's service-contract debits: the due date the generator proposes and accepts, and the run of
// GerarDebitoServicos, which charges every contract customer once per date (see schema/credit.sql).
//
//   txtVencimento->setDate(credito::vencimentoProposto(dataTrabalho));
//   QString erro = credito::recusaVencimento(data, dataTrabalho);   // empty: accepted
//   credito::ResultadoGeracao r = credito::gerarDebitos(c, sessao, data);

#include "core/Sessao.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

class Connection;

namespace credito {

// The last day of the working date's month.
QDate vencimentoProposto(QDate dataTrabalho);

// The refusal of a due date: before the working date, or more than 45 days after it; empty when the
// date is accepted.
QString recusaVencimento(QDate vencimento, QDate dataTrabalho);

struct ResultadoGeracao {
    int quantidade = 0;
    Currency total;
};

// Runs the generation for the session's operator, branch and workstation; what it charged.
ResultadoGeracao gerarDebitos(Connection& c, const Sessao& s, QDate vencimento);

} // namespace credito
