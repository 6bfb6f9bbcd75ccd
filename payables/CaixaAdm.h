#pragma once
// The administrative cash: what came into and went out of an office operator's hands in a period
// (cheque and card batches, the till withdrawals the operator took in, bills paid, bank movements),
// the balance, and the pending items with their marks per workstation.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

class Connection;

namespace payables {

struct SomasCaixaAdm {
    Currency cheques, cartoes, caixas, cp;
    Currency creditosBanco, debitosBanco;
    Currency pendencias;  // the operator's open items, whatever their date
    Currency pendenciasq; // the items the operator resolved in the period
    // cheques + cartoes + caixas - (cp + bank credits - bank debits); the pending items stay out.
    Currency saldo() const { return cheques + cartoes + caixas - (cp + (creditosBanco - debitosBanco)); }
};

SomasCaixaAdm somarCaixaAdm(Connection& c, const QString& operador, const QDate& inicio, const QDate& fim);

// ---- Pending items ----
enum class ListaPendencias { Abertas, ResolvidasHoje };
// Every open item, or every item resolved on the server's current date, by date and origin.
DataSet listarPendencias(Connection& c, ListaPendencias qual);
Currency somarPendencias(Connection& c, ListaPendencias qual);
// Marks the item for this workstation, or unmarks it. Returns the item's marked state afterwards.
bool alternarMarcaPendencia(Connection& c, qint64 id, const QString& estacao);
// The sum of the items this workstation marked.
Currency totalMarcadoPendencias(Connection& c, const QString& estacao);
// Clears this workstation's marks.
void limparMarcasPendencias(Connection& c, const QString& estacao);

} // namespace payables
