/*
 * Reads and writes the operator's note on the ledger table, and works out the signed amount for an
 * overage or shortage.
 */
#include "cash/Ocorrencia.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace cash {

QString ocorrenciaDoCaixa(Connection& c, const QString& operador, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select ocorrencia from caixa where tipopagamento='SI' and operador=:op and "
                               "CodigoFilial=:f order by id limit 1"),
                {{QStringLiteral("op"), operador}, {QStringLiteral("f"), filial}})
        .toString();
}

qint64 gravarOcorrencia(Connection& c, const QString& operador, const QString& filial, const QString& nota,
                        Currency diferenca)
{
    // Cut once, so both lines carry the same text.
    const QString texto = nota.left(250);
    // A conflict repeats the whole transaction; both updates set fixed values, so a repeat ends in
    // the same state.
    return db::repetirSeConflito(c, [&]() -> qint64 {
        Transaction t(c);
        c.exec(QStringLiteral(
                   "update caixa set ocorrencia=:o where tipopagamento='SI' and operador=:op and CodigoFilial=:f"),
               {{QStringLiteral("o"), texto}, {QStringLiteral("op"), operador}, {QStringLiteral("f"), filial}});
        // Only this count is returned: 0 means no difference line was changed, even when the note
        // reached the float line.
        const qint64 n =
            c.exec(QStringLiteral("update caixa set valor=:v, ocorrencia=:o where dpfinanceiro='Diferenca' "
                                  "and operador=:op and CodigoFilial=:f"),
                   {{QStringLiteral("v"), diferenca.toString(2)},
                    {QStringLiteral("o"), texto},
                    {QStringLiteral("op"), operador},
                    {QStringLiteral("f"), filial}});
        t.commit();
        return n;
    });
}

Currency diferencaDasCaixas(Currency sobra, Currency falta)
{
    // Accepts the shortage with either sign: 5.00 and -5.00 both become -5.00, so with an overage
    // of 2.00 the result is -3.00.
    const Currency faltaNegativa = falta > Currency() ? -falta : falta;
    return sobra + faltaNegativa;
}

} // namespace cash
