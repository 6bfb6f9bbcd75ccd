/*
 * Fetches one customer's card, accumulated value and points in a single select, the database
 * counting the points with the two rule parameters bound. A code without a row gives a
 * default-constructed FidelidadeCliente, not an error.
 */
#include "customers/FidelidadeCliente.h"

#include "platform/db/Connection.h"

namespace clientes {

FidelidadeCliente fidelidadeDoCliente(Connection& c, qint64 codigo, Currency valorPorPasso, Currency pontosPorPasso)
{
    const DataSet d =
        c.select(QStringLiteral("select valorcartaofidelidade, cartaofidelidade, "
                                "pontosfidelidade(valorcartaofidelidade, :passo, :pontos) as pontos "
                                "from clientes where codigo = :c"),
                 {{QStringLiteral("passo"), QVariant::fromValue(valorPorPasso)},
                  {QStringLiteral("pontos"), QVariant::fromValue(pontosPorPasso)},
                  {QStringLiteral("c"), codigo}});
    FidelidadeCliente f;
    if (d.isEmpty())
        return f;
    f.acumulado = d.field(0, QStringLiteral("valorcartaofidelidade")).asCurrency();
    f.cartao = d.field(0, QStringLiteral("cartaofidelidade")).asString();
    const Field p = d.field(0, QStringLiteral("pontos"));
    // A null result leaves pontos without a value, so the caller can tell it from zero points.
    if (!p.isNull())
        f.pontos = p.asCurrency();
    return f;
}

} // namespace clientes
