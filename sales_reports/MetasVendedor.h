#pragma once
// A seller's daily performance against the monthly goal: the goal (vendedores.cotamensal of the seller's
// row in the branch) spread over the period's days that are not Sundays, and per day with sales the
// day's sales as a percentage of that daily goal. Only the seller's items of that branch that were
// not cancelled count.
//
//   const metas::Desempenho d = metas::calcular(conexao, "00001", "001", inicio, fim);
//   for (const metas::Dia& dia : d.dias) ... dia.rotulo ("5/12"), dia.realizado (100 = the goal)

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace metas {

struct Dia {
    QDate data;
    QString rotulo;     // day and month without leading zeros, "5/12"
    Currency total;     // the day's sales
    Currency realizado; // total x 100 / daily goal; zero when the goal is zero
};

struct Desempenho {
    Currency metaMensal;
    int diasVenda = 0;   // days of the period that are not Sundays
    Currency metaDiaria; // metaMensal / diasVenda, four decimals
    std::vector<Dia> dias;
};

// The end date the period takes when its box is entered: the start plus 30 days.
QDate fimAoEntrar(const QDate& inicio);

// The seller's monthly goal in the branch; zero when the seller has no row there.
Currency metaMensal(Connection& c, const QString& filial, const QString& vendedor);

// The goal, the selling days and the days with sales. With no selling day nothing is read past the
// goal and `dias` stays empty. Throws DbError.
Desempenho calcular(Connection& c, const QString& filial, const QString& vendedor, const QDate& inicio,
                    const QDate& fim);

} // namespace metas
