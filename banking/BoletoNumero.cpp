/*
 * Brings a typed boleto number to its stored form and finds the customer whose instalment carries
 * it; the search compares for equality, so the number must be padded first.
 */
#include "banking/BoletoNumero.h"

#include "core/Helpers.h"

namespace banking {

QString numeroBoletoDigitado(const QString& texto)
{
    const QString t = texto.trimmed();
    // Blank text also has 5 characters or fewer and becomes "00000".
    return t.size() <= 5 ? CompletaZeros(t, 5) : t;
}

std::optional<BoletoAchado> procurarBoleto(Connection& c, const QString& numero)
{
    // The comparison sorts as 1 or 0, so an open instalment comes before a settled one with a
    // lower inc.
    const DataSet d = c.select(QStringLiteral("select codigo, bloquete from crmovclientes where bloquete = :n"
                                              " order by valoratual > 0 desc, inc limit 1"),
                               {{QStringLiteral("n"), numero}});
    if (d.isEmpty())
        return std::nullopt;
    return BoletoAchado{int(d.field(0, QStringLiteral("codigo")).asInteger()), d.field(0, QStringLiteral("bloquete")).asString()};
}

QString boletoNaoEncontrado() { return QStringLiteral("Número de boleto não encontrado !"); }

} // namespace banking
