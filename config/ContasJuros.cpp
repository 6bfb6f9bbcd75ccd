/*
 * Looks up an expense account or sub-account of a branch and turns the result into a refusal text.
 * Both public functions select liberada alone and hand the rows to recusa, which picks the
 * message.
 */
#include "config/ContasJuros.h"

#include "platform/db/Connection.h"

namespace config {

namespace {

// Row 0 is read only after the empty check. Just 'N' blocks: any other value of liberada passes
// and gives an empty text.
QString recusa(const DataSet& d, const QString& nome)
{
    if (d.isEmpty())
        return nome + QStringLiteral(" não encontrada !");
    if (d.field(0, QStringLiteral("liberada")).asString() == QLatin1String("N"))
        return nome + QStringLiteral(" bloqueada !");
    return QString();
}

} // namespace

QString recusaConta(Connection& c, const QString& filial, const QString& conta)
{
    return recusa(c.select(QStringLiteral("select liberada from despesas where codigofilial = :f and conta = :c"),
                           {{QStringLiteral("f"), filial}, {QStringLiteral("c"), conta}}),
                  QStringLiteral("Conta"));
}

QString recusaSubconta(Connection& c, const QString& filial, const QString& conta, const QString& subconta)
{
    return recusa(c.select(QStringLiteral("select liberada from despesasub where codigofilial = :f and idconta = :c "
                                          "and idsubconta = :s"),
                           {{QStringLiteral("f"), filial}, {QStringLiteral("c"), conta}, {QStringLiteral("s"), subconta}}),
                  QStringLiteral("Sub-Conta"));
}

} // namespace config
