#pragma once
// Promotions of the product register: a discount in percent valid until a date, held in the product row
// (situacao "Promoção", descontopromocao, validadepromoc). Only products in "Normal" go into promotion;
// every change marks the rows it touches ("X") so that they can be selected afterwards. The statements
// act on one branch's table; the daily closing ends expired promotions.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

namespace promocoes {

// The product groups of a promotion; an empty name (the lists' "TODOS") does not restrict. The subgroup
// restricts only together with a group.
struct Grupos {
    QString fabricante;
    QString fornecedor;
    QString grupo;
    QString subgrupo;
};

// The discount typed ("15", "12,5"): nothing when it is not a number or lies outside 0 to 100 (a discount
// over 100 % would sell at a negative price).
std::optional<Currency> lerDesconto(const QString& texto);

// The selected product goes into promotion when it is "Normal". Returns the rows changed.
qint64 colocarProduto(Connection& c, const QString& filial, const QString& codigo, Currency desconto, QDate validade);
// Every "Normal" product of the groups at the branch. Returns the rows changed.
qint64 colocarGrupos(Connection& c, const QString& filial, const Grupos& g, Currency desconto, QDate validade);
// The product leaves its promotion: discount 0, validity the server's date, marked. With soEmPromocao a
// product not in promotion is left as it is. Returns the rows changed.
qint64 retirarProduto(Connection& c, const QString& filial, const QString& codigo, bool soEmPromocao);
// Every product in promotion of the groups at the branch leaves it. Returns the rows changed.
qint64 retirarGrupos(Connection& c, const QString& filial, const Grupos& g);

// The names the panel's lists offer, in upper case and by name: manufacturers and suppliers not
// excluded, groups, subgroups of every group.
QStringList fabricantes(Connection& c);
QStringList fornecedores(Connection& c);
QStringList grupos(Connection& c);
QStringList subgrupos(Connection& c);

} // namespace promocoes
