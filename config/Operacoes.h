#pragma once
// The shop's CFOP operations (table nfoperacao, the same for every branch) and their check against the
// official list (table cfops). Codes are written as in the mask "9.999".

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace config {

struct Operacao {
    QString codigo; // "5.102"
    QString descricao;
    QString tipo;       // "E" or "S"
    QString geraicms;   // "S" or "N"
    QString tributacao; // first 3 characters of the CST entry ("00 ", "101", "NN ")
};

// "E - Entrada" for a code beginning with 1, 2 or 3; "S - Saida" for any other.
QString tipoPeloCodigo(const QString& codigo);

// What stops a code from being written before the official list is read: the text of the message,
// "" when it may go on.
QString verificarCodigo(const QString& codigo);
QString verificarDescricao(const QString& descricao);

// Whether the code is in the official list.
bool cfopConsta(Connection& c, const QString& codigo);
// The official list's description of a code ("" when the code is not there).
QString descricaoOficial(Connection& c, const QString& codigo);
// An official description as the shop's list keeps it: upper case, whole (the register holds up to 250
// characters, the longest official description).
QString naturezaDaDescricao(const QString& oficial);
// The width of nfoperacao.descricao.
extern const int larguraDescricaoOperacao;

void incluirOperacao(Connection& c, const Operacao& op);
// Rows matched (0: the row is gone).
qint64 alterarOperacao(Connection& c, qint64 inc, const Operacao& op);
qint64 excluirOperacao(Connection& c, qint64 inc);

// The row of a list ordered by code nearest to a searched code: the first code not below it (the last
// row when every code is below; -1 for an empty list).
int linhaDoCodigo(const DataSet& lista, const QString& codigo);

// The default-CST entries, stored as their first 3 characters.
const QStringList& cstsOperacao();

} // namespace config
