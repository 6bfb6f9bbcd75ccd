#pragma once
// The revenue chart without its window: accounts (receitas) and sub-accounts (receitasub) per branch
// and company group, like the expense chart but with no head-office rule: any branch adds any code.
// A deletion at the head office "00001" removes the account from every branch of the group; a
// sub-account is always deleted from every branch of the group. Deletions run in one transaction.

#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

class Connection;

namespace payables {

// The accounts of a branch and group, by code.
DataSet listarContasReceita(Connection& c, const QString& filial, const QString& grupo);
// The sub-accounts of an account in a branch, by code.
DataSet listarSubcontasReceita(Connection& c, const QString& conta, const QString& filial);

struct ContaReceita {
    QString filial, grupo, conta, descricao;
};
// The refusal (text) or nothing when written. The code is cut to the column's five characters.
std::optional<QString> incluirContaReceita(Connection& c, const ContaReceita& d);
// Renames an account; false when no row changed. Postings keep their stored names.
bool alterarContaReceita(Connection& c, const QString& filial, const QString& conta, const QString& descricao);
// Deletes an account with its sub-accounts of the group: at the head office from every branch, else
// from the branch. One transaction.
void excluirContaReceita(Connection& c, const QString& filial, const QString& grupo, const QString& conta);

struct SubcontaReceita {
    QString filial, grupo, conta, subconta, descricao;
    bool receita = true;
};
std::optional<QString> incluirSubcontaReceita(Connection& c, const SubcontaReceita& d);
// Rewrites a sub-account's name and flag; false when no row changed.
bool alterarSubcontaReceita(Connection& c, const SubcontaReceita& d);
// Deletes a sub-account from every branch of the group.
void excluirSubcontaReceita(Connection& c, const QString& grupo, const QString& conta, const QString& subconta);

} // namespace payables
