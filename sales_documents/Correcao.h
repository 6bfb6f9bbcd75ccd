#pragma once
// The corrections of a recorded document: its seller, or its customer, rewritten in every table that
// holds a copy of them (header, till ledger and closed registers, open and paid instalments, the day's
// and the archived items), with the audit row, all in one transaction; the previous values are read
// inside it. The customers' own debit totals are left as they are.
//
//   documentos::trocarVendedor(c, sessao, documento, "003", liberador);

#include "core/Sessao.h"
#include "platform/db/Connection.h"

#include <QString>

namespace documentos {

// Returns the previous seller code. Throws DbError (nothing written) when the document is gone.
QString trocarVendedor(Connection& c, const Sessao& sessao, int documento, const QString& vendedor,
                       const QString& operadorLiberacao);

struct ClienteAnterior {
    qint64 codigo = 0;
    QString nome;
};
// Returns the previous customer.
ClienteAnterior trocarCliente(Connection& c, const Sessao& sessao, int documento, qint64 codigo, const QString& nome,
                              const QString& operadorLiberacao);

} // namespace documentos
