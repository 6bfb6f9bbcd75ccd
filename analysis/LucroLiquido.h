#pragma once
// The net profit of a year month by month, for one branch or every branch: net sales and the cost of
// the goods from the closed sale items, fixed and variable expenses from the expense postings, and
// what is left. Months without sales are not listed, even when they have expenses.

#include "platform/db/Currency.h"

#include <QString>
#include <vector>

class Connection;

namespace gerencial {

struct MesLucro {
    int mes = 0;    // 1..12
    QString rotulo; // "março " or, for a year other than the server's, "março 2024"
    Currency vendas, custos, fixa, variavel;
    Currency totalDespesas() const { return custos + fixa + variavel; }
    Currency lucro() const { return vendas - totalDespesas(); }
};

// `filial` empty means every branch. Months in calendar order.
std::vector<MesLucro> lucroLiquidoMensal(Connection& c, int ano, const QString& filial);

// The month's name in lower case and one blank, then the year unless it is `anoAtual`.
QString rotuloMes(int mes, int ano, int anoAtual);

// v as a percentage of base, 0.001 added to both so a zero base still gives a figure.
Currency percentualSobre(Currency v, Currency base);

// The grid's text of a value with its percentage: "1,234.50 (%12.34)".
QString comPercentual(Currency v, Currency base);

} // namespace gerencial
