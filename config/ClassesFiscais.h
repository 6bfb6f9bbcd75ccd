#pragma once
// Fiscal classes (table classefiscal, the same for every branch): the ICMS rules that products point
// to by their code. The rows are read, written and deleted here with bound values; the rate helpers of
// core/ConsultasFiscais.h read them by code, so a code belongs to one class only: a second class with
// a code already in use is refused (a unique key keeps two workstations from both writing it).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace config {

struct ClasseFiscal {
    QString codigo;
    QString descricao;
    Currency reducao, reducaoforaEstado;
    QString UsarICMSDiferenciado = QStringLiteral("N");
    Currency ICMSpadrao;
    Currency ICMSEstadoPJ, ICMSEstadoPF, ICMSOutroEstadoPJ, ICMSOutroEstadoPF;
    Currency ICMSSTEstadoPJ, ICMSSTEstadoPF, ICMSSTOutroEstadoPJ, ICMSSTOutroEstadoPF;
    Currency reducaoSTestado, reducaoSTForaEstado;
    QString tributacaoEstado, tributacaoForaEstado;
    QString lei, lei2;
    QString cfopestado, cfopoutroestado;
};

// The value of a rate or reduction box: an emptied box is 0; a text that is not a number is nothing.
std::optional<Currency> valorAliquota(const QString& texto);

// The list of the register: every class in the order they were made.
DataSet listarClassesFiscais(Connection& c);

// Whether another class (not the row `excetoInc`, 0 for none) already uses the code.
bool codigoClasseFiscalEmUso(Connection& c, const QString& codigo, qint64 excetoInc = 0);

// Inserts a class; throws DbError (a code in use: the duplicate-key error of the server).
void incluirClasseFiscal(Connection& c, const ClasseFiscal& cf);
// Updates the class of key `inc`; returns the rows it matched (0: the row is gone).
qint64 alterarClasseFiscal(Connection& c, qint64 inc, const ClasseFiscal& cf);
// Deletes the class of key `inc`; returns the rows deleted.
qint64 excluirClasseFiscal(Connection& c, qint64 inc);

// The CFOP operations whose code begins with the digit given ('5' inside the state, '6' outside), each
// as the code, " - " and the description, in code order.
QStringList operacoesParaClasseFiscal(Connection& c, QChar digito);

} // namespace config
