#pragma once
// The purchase suggestion of one branch: per product sold in the period (archived sale items, so the day
// not yet closed does not count), the average per 30 days, the daily average and the quantity to order so
// that the stock covers the supply days plus the supplier's delivery time (zero or negative: excess).
// The last result is kept for the purchase-order form until the next suggestion replaces it.

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace sugestao {

struct Filtro {
    QString filial;                 // branch code (5)
    QString fornecedor;             // supplier name; empty: every supplier
    QString codigo;                 // only this product; empty: every product
    QString grupo, subgrupo, fabricante;
    QString prefixo;                // start of the description
    int diasSuprimento = 10;        // days the stock must cover
    int prazoEntrega = 8;           // supplier's delivery days
    bool apenasMarcados = false;    // only products marked "X"
    QDate inicio;                   // first day of the period
    QDate dataTrabalho;             // the working date (the period's days are counted to it)
};

// The default period: `meses` calendar months before the working date.
QDate inicioPorMeses(const QDate& dataTrabalho, int meses);
// Days typed in a box: a whole number from 0 up, or nothing.
std::optional<int> dias(const QString& texto);

// What the suggestion reads, for the screen: the sales of the days already closed at the branch, from the
// first day of the period to the working date; the day not yet closed does not count.
QString vendasLidas(const Filtro& f);
// Why a result is empty, for the screen: no product sold in that period in the days already closed.
QString semVendas(const Filtro& f);

// Runs the suggestion; the rows ordered by product name. A period of 0 days gives empty averages.
DataSet consultar(Connection& c, const Filtro& f);

// The last result and the filter it came from (empty before the first suggestion).
DataSet& ultimoResultado();
Filtro& ultimoFiltro();

} // namespace sugestao
