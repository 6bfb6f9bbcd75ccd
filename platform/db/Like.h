#pragma once
// A typed text as a LIKE pattern bound as a value: its own '%', '_' and '\' match themselves (MariaDB's
// default escape character is '\'), so "1_" finds "1_" and not "12".
//
//   c.select("... where cliente like :p", {{"p", db::prefixoLike(txtCliente->text())}});
//   c.select("... where nome like :p", {{"p", db::contemLike(txtNome->text())}});

#include <QString>

namespace db {

inline QString escaparLike(const QString& texto)
{
    QString t = texto;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return t;
}

// The text followed by '%': the values that begin with it.
inline QString prefixoLike(const QString& texto)
{
    return escaparLike(texto) + QLatin1Char('%');
}

// The text between two '%': the values that contain it.
inline QString contemLike(const QString& texto)
{
    return QLatin1Char('%') + escaparLike(texto) + QLatin1Char('%');
}

} // namespace db
