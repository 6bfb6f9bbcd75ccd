/*
 * Turns typed text into a web address, giving an empty QUrl when a check fails.
 */
#include "customers/EnderecoSite.h"

namespace clientes {

QUrl enderecoDoSite(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // Added before parsing, because a bare host would otherwise be read as a path.
    if (!t.contains(QStringLiteral("://")))
        t = QStringLiteral("http://") + t;
    const QUrl u(t, QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    if (!u.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) || u.host().isEmpty())
        return {};
    return u;
}

} // namespace clientes
