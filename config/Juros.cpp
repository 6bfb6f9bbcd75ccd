/*
 * Names the interest tables and turns typed numbers into bounded fixed-point values, with no state
 * kept.
 */
#include "config/Juros.h"

#include <algorithm>

namespace config {

QString numeroTabelaJuros(int i)
{
    return QStringLiteral("TabSheet%1").arg(i);
}

QString legendaTabelaJuros(int i)
{
    return i <= 10 ? QStringLiteral("Tabela&%1").arg(i) : QStringLiteral("Tabela%1").arg(i);
}

bool tabelaJurosNomeada(const QString& nome)
{
    return !nome.startsWith(QLatin1String("Tabel"));
}

std::optional<Currency> numeroDaCaixa(const QString& texto, Currency minimo, Currency maximo, int casas)
{
    const auto v = Currency::parse(texto.trimmed());
    if (!v)
        return std::nullopt;
    // Rounding comes first so that it cannot leave the range: "99.996" at 2 decimals becomes
    // 100.00, then a maximum of 99.99 applies.
    return std::clamp(v->rounded(casas), minimo, maximo);
}

} // namespace config
