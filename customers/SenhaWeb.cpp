/*
 * Hashes a customer's new web password and stores it with the database server's time in one
 * update, reporting whether a row was affected.
 */
#include "customers/SenhaWeb.h"

#include "core/access/Access.h"
#include "platform/db/Connection.h"

namespace clientes {

bool alterarSenhaWeb(Connection& c, qint64 codigo, const QString& senha)
{
    return c.exec(QStringLiteral("update clientes set senha = :s, dataalteracaosenha = now() where codigo = :c"),
                  {{QStringLiteral("s"), acesso::hashSenha(senha)}, {QStringLiteral("c"), codigo}}) > 0;
}

} // namespace clientes
