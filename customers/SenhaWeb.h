#pragma once
// The customer's password for the shop's web site: stored as an Argon2id string (libsodium), as a new
// customer's is, with the moment of the change.

#include <QString>

class Connection;

namespace clientes {

// Stores the new password of the customer; false when no customer has that code.
bool alterarSenhaWeb(Connection& c, qint64 codigo, const QString& senha);

} // namespace clientes
