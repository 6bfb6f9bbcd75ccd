/*
 * Sums one kind of open amount per month of a year, with one grouped query whose text depends on
 * the kind. The three queries share the column names mes and total and the parameters ini and fim,
 * so a single select and a single loop serve them; a new kind must keep those names.
 */
#include "analysis/TotaisMensais.h"

#include "platform/db/Connection.h"

#include <QDate>

namespace gerencial {

std::array<Currency, 12> totaisMensais(Connection& c, TotaisDoMes tipo, int ano)
{
    // The year as a range of dates, so an index on the date serves.
    QString sql;
    switch (tipo) {
    case TotaisDoMes::Cheques:
        sql = QStringLiteral("select month(data) as mes, sum(valorcheque) as total from cheques where data between"
                             " :ini and :fim and depositado = 'N' and repassado = 'N' group by month(data)");
        break;
    case TotaisDoMes::Cartoes:
        sql = QStringLiteral("select month(data) as mes, sum(valor) as total from movcartoes where data between"
                             " :ini and :fim and depositado = 'N' group by month(data)");
        break;
    case TotaisDoMes::ContasPagar:
        sql = QStringLiteral("select month(data) as mes, sum(valor) as total from contaspagar where data between"
                             " :ini and :fim and quitado = 'N' and cancelado <> 'S' group by month(data)");
        break;
    }
    const DataSet d = c.select(sql, {{QStringLiteral("ini"), QDate(ano, 1, 1)}, {QStringLiteral("fim"), QDate(ano, 12, 31)}});
    // The braces zero the array; the query returns no row for a month without amounts, so that
    // month keeps this zero.
    std::array<Currency, 12> meses{};
    for (int i = 0; i < d.recordCount(); ++i) {
        const qint64 mes = d.field(i, QStringLiteral("mes")).asInteger();
        // Month 3 goes to index 2. The check keeps an unexpected month number from writing outside
        // the array.
        if (mes >= 1 && mes <= 12)
            meses[size_t(mes - 1)] = d.field(i, QStringLiteral("total")).asCurrency();
    }
    return meses;
}

} // namespace gerencial
