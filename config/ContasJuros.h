#pragma once
// The expense account and sub-account of the paid interest (configfinanc.conta, subconta), checked
// against the branch's accounts (despesas) and sub-accounts (despesasub) as the parameters screen
// leaves their boxes: the refusal's text, empty when the account is there and not blocked.

#include <QString>

class Connection;

namespace config {

// "Conta não encontrada !" or "Conta bloqueada !" (liberada = 'N'); empty when accepted.
QString recusaConta(Connection& c, const QString& filial, const QString& conta);
// The same for a sub-account of the account: "Sub-Conta não encontrada !", "Sub-Conta bloqueada !".
QString recusaSubconta(Connection& c, const QString& filial, const QString& conta, const QString& subconta);

} // namespace config
