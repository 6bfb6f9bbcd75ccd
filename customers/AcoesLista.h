#pragma once
// What the customer list writes on one customer: delete, deactivate and reactivate (each refused in
// the same statement when the customer has any instalment, so a credit sale recorded meanwhile on
// another workstation is never orphaned), the provisional credit, the "não cobrar até" date, the
// observation, the site password (an Argon2id string) and the debt in cheques.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>

namespace clientes {

// Whether the customer has any instalment row (open or paid, not yet archived).
bool temParcelas(Connection& c, qint64 codigo);

enum class ResultadoExclusao { Excluido, Inativo, ComMovimento };
// Deletes an active customer without instalments.
ResultadoExclusao excluirCliente(Connection& c, qint64 codigo);
// Deactivates a customer without instalments; false when he has any.
bool desativarCliente(Connection& c, qint64 codigo);
void reativarCliente(Connection& c, qint64 codigo);

void gravarCreditoProvisorio(Connection& c, qint64 codigo, Currency valor);
void gravarDataCobranca(Connection& c, qint64 codigo, const QDate& data);
void gravarObservacao(Connection& c, qint64 codigo, const QString& observacao);
// The customer's site password, stored as an Argon2id string with the time of the change.
void gravarSenhaCliente(Connection& c, qint64 codigo, const QString& senha);
// The customer's debt in cheques becomes the sum of his cheques still to be received (neither
// deposited nor passed on). Returns it.
Currency recalcularDebitoCheques(Connection& c, qint64 codigo);

} // namespace clientes
