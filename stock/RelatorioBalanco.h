#pragma once
// What the stock count printouts show: the rows of one count, of the counts closed in a period, or of
// chosen counts; their sums and the accuracy of the stock. A = the sum of the absolute stock before
// the count, B = the sum of the absolute differences of the rows whose count differs from the stock;
// the accuracy is A − B and (A − B) / A as a percentage (100% when A and B are both 0, 0% when A is 0
// and B is not: nothing was in stock and something was found).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace estoque {

struct TotaisBalanco {
    qint64 linhas = 0;
    Currency a; // Σ |quantidadeatual|
    Currency b; // Σ |diferenca| of the rows where quantidade ≠ quantidadeatual
};
TotaisBalanco somarBalanco(const DataSet& linhas);

// A sum as the printouts write it: no thousands separator, at most four decimals, no trailing zeros.
QString textoSoma(Currency v);
// The percentage of the accuracy, rounded to four decimals.
Currency percentualAcuracidade(const TotaisBalanco& t);
// "Nível de acuracidade do estoque : " + (A − B) + seven blanks + the percentage + "%".
QString linhaAcuracidade(const TotaisBalanco& t);

// The differences of a count valued at the sale price and at the cost of the count's branch's own
// product table (0 when there is none).
struct DiferencaValores {
    Currency venda;
    Currency custo;
};
DiferencaValores diferencaValores(Connection& c, qint64 numero, const QString& filial);

// The rows of the counts of the branch closed in the period, by product and count.
DataSet itensPorPeriodo(Connection& c, const QString& filial, const QDate& inicial, const QDate& final);

// The count numbers typed as "1,2, 3": whole numbers separated by commas; nothing when a piece is not
// a whole number (an empty piece included).
std::optional<QList<qint64>> lerNumerosBalanco(const QString& texto);
// The rows of the counts named (bound values), or of the rows entered in the period.
DataSet itensDosBalancos(Connection& c, const QList<qint64>& numeros);
DataSet itensPorData(Connection& c, const QDate& inicial, const QDate& final);

} // namespace estoque

namespace estoque {

// The trade name of the branch that heads the printouts.
QString fantasiaDaFilial(Connection& c, const QString& filial);

} // namespace estoque
