/*
 * Looks up a typed document number in contdocs. The result starts as not found, and only a row
 * that was read changes it.
 */
#include "core/Reimpressao.h"

#include "platform/db/Connection.h"

namespace reimpressao {

ResultadoConsulta consultarDocumento(Connection& conexao, const QString& digitado)
{
    ResultadoConsulta r;
    bool numero = false;
    // Empty text and numbers beyond the range of int fail here too, before the database is asked.
    const int documento = digitado.trimmed().toInt(&numero);
    if (!numero)
        return r;
    // When several rows share the number, the one with the highest inc decides.
    const DataSet d = conexao.select(QStringLiteral("select documento, ip, codigofilial, operador, data, dpfinanceiro"
                                                    " from contdocs where documento = :doc order by inc desc limit 1"),
                                     {{QStringLiteral("doc"), documento}});
    if (d.isEmpty())
        return r;
    // Only the first three letters count, in any case; documento then keeps its default values.
    if (d.field(0, QStringLiteral("dpfinanceiro")).asString().left(3).toLower() == QLatin1String("rec")) {
        r.situacao = Consulta::Recebimento;
        return r;
    }
    r.situacao = Consulta::Encontrado;
    r.documento = {documento, d.field(0, QStringLiteral("ip")).asString(),
                   d.field(0, QStringLiteral("codigofilial")).asString(),
                   d.field(0, QStringLiteral("operador")).asString(), d.field(0, QStringLiteral("data")).asDate()};
    return r;
}

} // namespace reimpressao
