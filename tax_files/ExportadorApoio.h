#pragma once
// Readers of the export's rows shared by its files: a column as text, amount or date, a time of day
// as its field, blanks.

#include "platform/db/DataSet.h"
#include "tax_files/ExportadorContabil.h"

#include <QLatin1String>

namespace contabil::apoio {

inline QString texto(const DataSet& r, const char* coluna)
{
    return r.field(QLatin1String(coluna)).asString();
}

inline Currency valor(const DataSet& r, const char* coluna)
{
    return r.field(QLatin1String(coluna)).asCurrency();
}

inline qint64 inteiro(const DataSet& r, const char* coluna)
{
    return r.field(QLatin1String(coluna)).asInteger();
}

inline QDate dataDe(const DataSet& r, const char* coluna)
{
    const Field f = r.field(QLatin1String(coluna));
    return f.isNull() ? QDate() : f.asDate();
}

// A time of day "hh:mm:ss"; a null time gives blanks.
inline QString hora8(const DataSet& r, const char* coluna)
{
    const Field f = r.field(QLatin1String(coluna));
    return campoT(f.isNull() ? QString() : f.asString().left(8), 8);
}

inline QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

inline const QString Zero13 = QStringLiteral("0000000000.00");

// The period and the branch key of the selections (:i, :f, :k).
inline Params paramsPeriodo(const Derivados& d)
{
    return {{QStringLiteral("i"), d.inicio}, {QStringLiteral("f"), d.fim}, {QStringLiteral("k"), d.chave}};
}

} // namespace contabil::apoio
