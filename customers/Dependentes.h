#pragma once
// A customer's dependants: the people who buy in his name and on his credit limit.
//
//   const DataSet d = clientes::dependentes(c, 12);   // by name

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

namespace clientes {

struct Dependente {
    qint64 id = 0;
    QString nome, telefone, cpf, identidade, profissao;
    QDate nascimento; // invalid: none
    Currency salario;
};

// The customer's dependants, by name.
DataSet dependentes(Connection& c, qint64 codigoCliente);
Dependente dependenteDaLinha(const DataSet& d, int linha);
// The professions to choose from.
QStringList profissoes(Connection& c);

// The name in upper case, the telephone and CPF as their digits.
void incluirDependente(Connection& c, qint64 codigoCliente, const QString& cliente, const Dependente& d);
// By the dependant's id; throws DbError when no row has it.
void alterarDependente(Connection& c, const Dependente& d);
// Deletes the one dependant of that id.
void excluirDependente(Connection& c, qint64 id);

} // namespace clientes
