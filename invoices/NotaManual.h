#pragma once
// Invoices written by hand on paper: the number recorded against a sale document (its items in venda
// or vendaarquivo and copies in vendanf, the document, and the branch's last invoice number), and the
// listing of the branch's documents that carry an invoice number.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

namespace notas {

// The number proposed for the next hand-written invoice: the branch's last invoice number + 1.
qint64 proximaNotaManual(Connection& c, const QString& filial);

// The item table of a document: venda for a document of the working day, vendaarquivo otherwise.
QString tabelaItensDocumento(const QDate& dataDocumento, const QDate& dataTrabalho);

// Records the number against the document, in one transaction: the document is claimed only while it
// has no invoice number (false: another workstation or an earlier issue gave it one, nothing written);
// the branch's last number never goes down.
bool gravarNotaManual(Connection& c, qint64 documento, const QDate& dataDocumento, const QDate& dataTrabalho,
                      qint64 numero, const QString& filial);

DataSet notasManuais(Connection& c, const QDate& inicio, const QDate& fim, const QString& nome, const QString& filial);

} // namespace notas
