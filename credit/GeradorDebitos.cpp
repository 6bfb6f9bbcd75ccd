/*
 * Proposes and checks a due date, then has a stored procedure generate the debits and reads its
 * count and total back from variables of the database session.
 */
#include "credit/GeradorDebitos.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace credito {

QDate vencimentoProposto(QDate dataTrabalho)
{
    // 32 days less the day of the month always lands in the next month; its first day less one.
    const QDate proximo = dataTrabalho.addDays(32 - dataTrabalho.day());
    // For 10 February 2024, 22 days more is 3 March; the day before 1 March is 29 February.
    return QDate(proximo.year(), proximo.month(), 1).addDays(-1);
}

QString recusaVencimento(QDate vencimento, QDate dataTrabalho)
{
    if (!vencimento.isValid() || vencimento < dataTrabalho)
        return QStringLiteral("Data não pode ser menor que a data do dia !");
    // Exactly 45 days is still accepted.
    if (dataTrabalho.daysTo(vencimento) > 45)
        return QStringLiteral("Data inválida ! Vencimento maior que 45 dias !");
    return {};
}

ResultadoGeracao gerarDebitos(Connection& c, const Sessao& s, QDate vencimento)
{
    // On a conflict the whole call runs again.
    db::repetirSeConflito(c, [&] {
        c.call(QStringLiteral("CALL GerarDebitoServicos(:operador, :filial, :ip, :venc, '1', 'S', "
                              "@qtdBoletosGerados, @totalGerado)"),
               {{QStringLiteral("operador"), s.operador},
                {QStringLiteral("filial"), s.filial},
                {QStringLiteral("ip"), s.estacao},
                {QStringLiteral("venc"), vencimento.toString(QStringLiteral("yyyy/MM/dd"))}});
    });
    // These variables belong to the connection, so they must be read on the one that made the
    // call.
    const DataSet r = c.select(QStringLiteral("select @qtdBoletosGerados as qtd, @totalGerado as total"));
    ResultadoGeracao g;
    // Without a row the result stays at zero.
    if (!r.isEmpty()) {
        g.quantidade = int(r.field(0, QStringLiteral("qtd")).asInteger());
        g.total = r.field(0, QStringLiteral("total")).asCurrency();
    }
    return g;
}

} // namespace credito
