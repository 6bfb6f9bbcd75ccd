#pragma once
// Small conversions the customer screens share: the boxes' texts to values and back.

#include "core/ValidaCPFCNPJ.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QLineEdit>

namespace clientes::campos {

// The date an empty date box stands for.
inline const QDate& dataZero()
{
    static const QDate d(1899, 12, 30);
    return d;
}

// A date as the boxes show it; the zero date and an invalid one show nothing.
inline QString dataTexto(const QDate& d)
{
    return d.isValid() && d != dataZero() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A date box's date: the zero date when empty, an invalid date when it holds no date.
inline QDate dataDe(const QString& t)
{
    if (SomenteDigitos(t).isEmpty())
        return dataZero();
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

inline QString dinheiro(Currency v)
{
    return v.toString(2);
}

// An amount box's value (',' or '.' as the decimal separator); 0 when empty or not a number.
inline Currency valorDoCampo(const QLineEdit* e)
{
    return Currency::parse(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
        .value_or(Currency());
}

} // namespace clientes::campos
