#pragma once
// The finance (factoring) company the shop sells its credit sales to, and the expense accounts of each
// branch that the financial closing lists and deducts. The register keeps one company: the first row.

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace payables {

struct Financeira {
    qint64 id = 0; // 0: not yet written
    QString ncontrato;
    QDate datacontrato;
    QString empresa, fantasia, cnpj, inscricao, endereco, cidade, bairro, cep, estado;
    QString telefone1, telefone2, telefone3, email, inscricaomunicipal;
};

// The first finance company, or nothing when none is registered.
std::optional<Financeira> primeiraFinanceira(Connection& c);
// Every finance company as the closing and the bordereau offer it: id, a blank and the trade name.
QStringList itensFinanceiras(Connection& c);
// Writes the company: a new row when f.id is 0 (f.id then holds the new key), else that row. The
// texts are cut to their columns' widths.
void gravarFinanceira(Connection& c, Financeira& f);

// A refusal of a box: its message and the message kind.
struct RecusaCaixa {
    QString texto;
    QChar tipo;
};

// The digits of a CNPJ shown as 99.999.999/9999-99 (positions 1-2, 4-6, 8-10, 12-15, 17-18); any
// other text comes back as it stands.
QString cnpjSemMascara(const QString& texto);
// The check of a CNPJ box being left: the refusal, or nothing when the text is a valid CNPJ.
std::optional<RecusaCaixa> recusaCNPJ(const QString& texto);
// 14 digits as 99.999.999/9999-99.
QString cnpjComMascara(const QString& digitos);
// The digits of a CEP shown as 99.999-999; any other text comes back as it stands.
QString cepSemMascara(const QString& texto);
// 8 digits as 99.999-999; nothing for any other text ("CEP incorreto !").
std::optional<QString> cepComMascara(const QString& texto);

// The closing accounts of a branch, in the order written.
DataSet contasFechamento(Connection& c, const QString& filial);
// An entry of the closing accounts from the items of the account and sub-account lists ("00001 NAME"):
// the code is the first five characters, the name the item from its seventh character.
struct ContaFechamento {
    QString filial;
    QString itemConta, itemSubconta;
    bool abater = false;
};
// The account list of the entry: every expense account of every branch, as "code name".
QStringList itensContasDespesa(Connection& c);
// The sub-accounts of an account (the first five characters of its item), of every branch.
QStringList itensSubcontasDespesa(Connection& c, const QString& itemConta);
// The branches as "code description".
QStringList itensFiliais(Connection& c);
// Writes the entry; false when the branch already holds that account and sub-account.
bool incluirContaFechamento(Connection& c, const ContaFechamento& e);
// Removes the branch's entries of that account and sub-account.
void excluirContaFechamento(Connection& c, const QString& filial, qint64 conta, qint64 subconta);

} // namespace payables
