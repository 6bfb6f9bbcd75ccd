#pragma once
// The small look-ups of the cash windows: the open registers, the branch's closed days, the branches
// and operators an operator may choose in the period totals.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace cash {

// One line per operator with a register open (the values of the operator's first ledger line):
// EnderecoIP, operador, CodigoFilial, data; of one branch, or of every branch when filial is empty.
DataSet caixasAbertosPorOperador(Connection& c, const QString& filial);

// The date of the branch's last day record (by insertion), when there is one.
std::optional<QDate> ultimoMovimento(Connection& c, const QString& filial);

// The branch's last three closed days, newest first: data, saldocaixa.
DataSet ultimosDiasEncerrados(Connection& c, const QString& filial);

// Whether the operator may see every branch (senhas.filialacesso "Todas", any case).
bool acessaTodasFiliais(Connection& c, const QString& operador);

// The branches as "code description": every branch, or only the given one.
QStringList filiaisParaEscolha(Connection& c, bool todas, const QString& filial);

// The operators of a branch, in order.
QStringList operadoresDaFilial(Connection& c, const QString& filial);

} // namespace cash
