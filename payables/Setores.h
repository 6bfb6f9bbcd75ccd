#pragma once
// The payables sectors and sub-sectors without their window. A sub-sector carries what a new payable
// of it takes: whether its payment debits a bank account, which one, and the expense account and
// sub-account posted when it is paid. Renaming a sector or a sub-sector relabels the payables that
// carry it (by their codes, so a namesake elsewhere keeps its label), in the same transaction.

#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connection;
struct Sessao;

namespace payables {

// The refusal of an empty description: a sector or sub-sector is chosen on a bill by its description,
// and a bill without one is refused ("Selecione setor e sub-setor ..."). Nothing when it has one.
std::optional<QString> recusaDescricao(const QString& descricao, bool subsetor);

// Every sector, by code (as text).
DataSet listarSetores(Connection& c);
// The proposed code of a new sector: the highest numeric code plus one ("1" when there is none).
QString proximoCodigoSetor(Connection& c);
// A code already in use.
bool setorExiste(Connection& c, const QString& codigo);
// The refusal text (an empty code or description, a code in use), or nothing when the sector was written.
std::optional<QString> incluirSetor(Connection& c, const Sessao& s, const QString& codigo, const QString& descricao);
// Renames a sector and relabels its payables. False when no sector has the code. The description
// must not be empty (recusaDescricao).
bool alterarSetor(Connection& c, const QString& codigo, const QString& descricao);
bool excluirSetor(Connection& c, const QString& codigo);

struct SubSetor {
    qint64 inc = 0;
    QString codigo, descricao;
    QString codigoSetor, descricaoSetor;
    QString contaDebito = QStringLiteral("N");
    QString contaBancaria;
    QString conta, descricaoConta, subconta, descricaoSubconta;
};

// The sub-sectors of a sector, by description.
DataSet listarSubsetores(Connection& c, const QString& codigoSetor);
// The descriptions of the sub-sectors of the sectors of that description (the list's filter).
QStringList subsetoresPorDescricaoSetor(Connection& c, const QString& descricaoSetor);
std::optional<SubSetor> subsetor(Connection& c, const QString& codigoSetor, const QString& codigo);
SubSetor subsetorDe(const DataSet& linhas, int linha);
// The proposed code of a new sub-sector of the sector: its highest numeric code plus one.
QString proximoCodigoSubsetor(Connection& c, const QString& codigoSetor);
bool subsetorExiste(Connection& c, const QString& codigoSetor, const QString& codigo);
// Checks and writes a new sub-sector (the bank account is dropped when it debits none). Returns the
// refusal text, or nothing when written.
std::optional<QString> incluirSubsetor(Connection& c, const Sessao& s, SubSetor sub);
// Rewrites a sub-sector (by inc) and relabels its payables. False when no row has that inc. The
// description must not be empty (recusaDescricao).
bool alterarSubsetor(Connection& c, const SubSetor& sub);
bool excluirSubsetor(Connection& c, qint64 inc);

} // namespace payables
