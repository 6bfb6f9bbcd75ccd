#pragma once
// The items of the sales reports' selection boxes: branches ("Todas" first for an operator who may use
// every branch), the sales classes of a branch, operators, sellers, groups, subgroups, sections,
// suppliers and manufacturers; and the product look-up of the product box.

#include "platform/db/Connection.h"

#include <QStringList>

namespace vendasprodutos {

// "code - description" per branch; only the logged-in branch for an operator limited to it.
QStringList itensFiliais(Connection& c, const QString& operador, const QString& filialLogada, bool todas);
// "code-description" of the classes of the branch (every branch's, once per code, for "Todas").
QStringList itensClasses(Connection& c, const QString& filial);
QStringList itensOperadores(Connection& c, const QString& filial);
// "code name" of the sellers of the branch (the logged-in branch's for "Todas").
QStringList itensVendedores(Connection& c, const QString& filial, const QString& filialLogada);
QStringList itensGrupos(Connection& c);
QStringList itensSubGrupos(Connection& c, const QString& grupo);
QStringList itensSecoes(Connection& c);
QStringList itensFornecedores(Connection& c);
QStringList itensFabricantes(Connection& c);

// The product of a typed code: up to seven characters by code, longer by bar code, in the branch's
// product table; its code, or empty when none is found.
QString buscarProduto(Connection& c, const QString& texto, const QString& filialDaCaixa, const QString& filialLogada);

} // namespace vendasprodutos
