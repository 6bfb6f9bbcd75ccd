#pragma once
// The entries of the receivables screens' filter lists, read when a list gets the focus: branches
// (code, a blank and description), classes (code, two blanks and description), sellers of a branch
// (code, a blank and name), operators (every branch's, or one branch's), areas, situations and
// collectors, each without its "Todas" or "Todos" head; and a branch's trade name.

#include <QString>
#include <QStringList>

class Connection;

namespace gerencial {

QStringList listaFiliais(Connection& c);
// The separator between code and description: two blanks, or " | " in the receivables by customer.
QStringList listaClasses(Connection& c, const QString& separador = QStringLiteral("  "));
// The sellers whose branch is the code; none for "Todas".
QStringList listaVendedores(Connection& c, const QString& filial);
// The operators of the branch, or of every branch for "Todas" or empty.
QStringList listaOperadores(Connection& c, const QString& filial);
QString fantasiaFilial(Connection& c, const QString& filial);
// The areas of action of a branch (code, a blank and description, by code).
QStringList listaAreas(Connection& c, const QString& filial);
// The customer situations (their descriptions, in order).
QStringList listaSituacoes(Connection& c);
// The collectors (code, "-" and name, by code).
QStringList listaCobradores(Connection& c);

} // namespace gerencial
