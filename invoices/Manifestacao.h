#pragma once
// The recipient's manifest of purchase NF-e: the goods receipts of a period (every branch), by date,
// by supplier or by access key, and the mark moventradas.confirmacao ('S' to be confirmed as received,
// 'N' or empty not) changed on the receipt's key from the value the database holds.

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace notas {

DataSet manifestacaoPorData(Connection& c, const QDate& inicio, const QDate& fim);
DataSet manifestacaoPorFornecedor(Connection& c, const QString& fornecedor, const QDate& inicio, const QDate& fim);
DataSet manifestacaoPorChave(Connection& c, const QString& chave, const QDate& inicio, const QDate& fim);

// An access key has 44 digits.
bool chaveNFeValida(const QString& chave);
inline const QString msgChaveIncorreta = QStringLiteral("Chave NF-e incorreta, verifique. ");

// 'S' becomes 'N'; 'N', empty or anything else becomes 'S'. False when no receipt has that number.
bool alternarConfirmacao(Connection& c, qint64 numero);
inline const QString msgConfirmacaoNaoAlterada =
    QStringLiteral("A entrada não foi encontrada: a marca não foi alterada.");

// The suppliers' names, in order, for the supplier box.
QStringList fornecedoresManifestacao(Connection& c);

} // namespace notas
