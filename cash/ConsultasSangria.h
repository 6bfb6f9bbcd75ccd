#pragma once
// The look-ups of the withdrawal window: the branch's expense accounts and sub-accounts, the bank
// accounts, the employees, the other operators with a register, and a product return still to pay.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <vector>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace cash {

// The branch's expense accounts (every column of despesas), by account.
DataSet contasDespesa(Connection& c, const QString& filial);
// The sub-accounts of an account in the branch: idsubconta, descricao.
DataSet subcontasDespesa(Connection& c, const QString& conta, const QString& filial);
// One sub-account (every column of despesasub); empty when there is none.
DataSet subcontaDespesa(Connection& c, const QString& conta, const QString& subconta, const QString& filial);
// The bank accounts, by account.
QStringList contasBancarias(Connection& c);
// The employees' names, in order.
// Every employee of every branch by name: key (funcionarios.inc) and name.
std::vector<std::pair<qint64, QString>> funcionarios(Connection& c);
// The operators with ledger lines in the branch other than the given one, in order.
QStringList outrosOperadores(Connection& c, const QString& filial, const QString& operador);

// A product return closed and not yet paid: its total and the salesman of its first item.
struct DevolucaoAberta {
    Currency total;
    QString vendedor;
};
std::optional<DevolucaoAberta> devolucaoAberta(Connection& c, int numero);

} // namespace cash
