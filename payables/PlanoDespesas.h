#pragma once
// The expense chart without its window: accounts (despesas) and sub-accounts (despesasub) per branch
// and company group. The head office "00001" holds the reference chart: another branch adds only
// codes the head office has, copies another branch's chart while its own is empty, and a deletion at
// the head office removes the account from every branch of the group. Each write that touches
// several rows is one transaction.

#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace payables {

const QString filialMatriz = QStringLiteral("00001");

// The nature choices ("01 - Contas do Ativo" ...), the default "02 - Contas do Passivo".
const QStringList& naturezas();
QString itemNatureza(const QString& codigo); // "02" -> "02 - Contas do Passivo" (the default for others)

// The accounts of a branch and group, by code.
DataSet listarContas(Connection& c, const QString& filial, const QString& grupo);
// The accounts of a branch whatever the group (the payables boxes), by code.
DataSet contasDaFilial(Connection& c, const QString& filial);
// The sub-accounts of an account in a branch, by code.
DataSet listarSubcontas(Connection& c, const QString& conta, const QString& filial);
// One sub-account's despesa flag ("" when there is no such sub-account).
QString despesaDaSubconta(Connection& c, const QString& filial, const QString& conta, const QString& subconta);

// The proposed code after the last of a list (field `campo`): its number plus one, unpadded; "1"
// for an empty list or a last code that is no number.
QString proximoCodigo(const DataSet& lista, const QString& campo);
// "7" -> "00007"; a longer code is kept.
QString completaZeros(const QString& texto, int tamanho = 5);

struct ContaDespesa {
    QString filial, grupo, conta, descricao;
    QString natureza = QStringLiteral("02");
};
// The refusal (text) or nothing when written.
std::optional<QString> incluirConta(Connection& c, const ContaDespesa& d);
// Renames an account and sets its nature. False when no row changed.
bool alterarConta(Connection& c, const QString& filial, const QString& conta, const QString& descricao,
                  const QString& natureza);
// Deletes an account with its sub-accounts: at the head office from every branch of the group, else
// from the branch.
void excluirConta(Connection& c, const QString& filial, const QString& grupo, const QString& conta);
// Blocks a released account or releases a blocked one; returns the new liberada.
QString alternarLiberadaConta(Connection& c, const QString& filial, const QString& conta);

struct SubcontaDespesa {
    QString filial, grupo, conta, subconta, descricao;
    bool despesa = true, creditoBancario = false, debitoBancario = false;
    QString vendedor, cobrador; // commission codes; empty: none
    bool comissaoVendedor = false, comissaoCobrador = false;
    QString tipo = QStringLiteral("F"); // "F" or "V"
};
std::optional<QString> incluirSubconta(Connection& c, const SubcontaDespesa& d);
// Rewrites a sub-account and brings the branch's postings to it in line, in one transaction. With
// neither commission box ticked the stored seller and collector stay. Returns the refusal text.
std::optional<QString> alterarSubconta(Connection& c, const SubcontaDespesa& d);
// Deletes a sub-account from every branch of the group.
void excluirSubconta(Connection& c, const QString& grupo, const QString& conta, const QString& subconta);
QString alternarLiberadaSubconta(Connection& c, const QString& filial, const QString& conta, const QString& subconta);

// Copies the chart of another branch (accounts into the operator's group, sub-accounts with every
// switch) into an empty one, in one transaction. Returns the refusal text, or nothing when copied.
std::optional<QString> importarPlano(Connection& c, const QString& filial, const QString& grupo, const QString& origem);

// The rows of the printed chart: released sub-accounts with their accounts, by account and code.
DataSet planoParaImpressao(Connection& c, const QString& filial);

// The seller and collector choices of a commission sub-account.
QStringList itensVendedores(Connection& c, const QString& filial); // "codigo nome", active sellers
QStringList itensCobradores(Connection& c);                        // "codigo-nome"
// The branch choices: "CodigoFilial descricao" of every branch (except `exceto`).
QStringList itensFiliaisPlano(Connection& c, const QString& exceto = QString());

} // namespace payables
