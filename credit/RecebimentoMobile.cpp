/*
 * Lists a branch's receipt batches and their payments, and settles the payments still pending.
 * Batches come from contrecebimento and their payments from retornorecebimento, both filtered by
 * branch. The rows read by pagamentos are what quitarPendentes walks through, handing each pending
 * one to quitarPagamento, which leaves the settling to a stored procedure.
 */
#include "credit/RecebimentoMobile.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace credito::mobile {

DataSet lotes(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from contrecebimento where codigofilial=:f order by id"),
                    {{QStringLiteral("f"), filial}});
}

// The branch is part of the condition, so an id belonging to another branch gives an empty set.
DataSet lote(Connection& c, qint64 id, const QString& filial)
{
    return c.select(QStringLiteral("select * from contrecebimento where id=:id and codigofilial=:f"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("f"), filial}});
}

// Both ends of the range are included.
DataSet lotesPorData(Connection& c, const QString& filial, QDate inicio, QDate fim)
{
    return c.select(QStringLiteral("select * from contrecebimento where data between :i and :fim and codigofilial=:f "
                                   "order by id"),
                    {{QStringLiteral("i"), inicio}, {QStringLiteral("fim"), fim}, {QStringLiteral("f"), filial}});
}

DataSet lotesAbertos(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from contrecebimento where encerrado='N' and codigofilial=:f order by id"),
                    {{QStringLiteral("f"), filial}});
}

DataSet pagamentos(Connection& c, qint64 lote, const QString& filial)
{
    return c.select(QStringLiteral("select * from retornorecebimento where contrecebimento=:l and codigofilial=:f "
                                   "order by inc"),
                    {{QStringLiteral("l"), lote}, {QStringLiteral("f"), filial}});
}

// The lambda may run more than once, so it should hold nothing but the database call.
void quitarPagamento(Connection& c, const Sessao& s, qint64 codigoCliente, qint64 lote, qint64 inc, Currency valor)
{
    db::repetirSeConflito(c, [&] {
        c.call(
            QStringLiteral("CALL QuitarDebitoClientePorValor(:cliente, :lote, :inc, :ip, :filial, :valor, :operador)"),
            {{QStringLiteral("cliente"), QString::number(codigoCliente)},
             {QStringLiteral("lote"), QString::number(lote)},
             {QStringLiteral("inc"), QString::number(inc)},
             {QStringLiteral("ip"), s.estacao},
             {QStringLiteral("filial"), s.filial},
             {QStringLiteral("valor"), QVariant::fromValue(valor)},
             {QStringLiteral("operador"), s.operador}});
    });
}

// Counts the payments submitted, skipping rows whose baixado is not exactly "N". No transaction is
// opened around the loop: if the third payment throws, the first two calls have already been made
// and no count is returned. The rows are a snapshot that is not updated here, so read them again
// with pagamentos before a second run.
int quitarPendentes(Connection& c, const Sessao& s, qint64 lote, const DataSet& pagamentos)
{
    int n = 0;
    for (int i = 0; i < pagamentos.recordCount(); ++i) {
        if (pagamentos.field(i, QStringLiteral("baixado")).asString() != QLatin1String("N"))
            continue;
        quitarPagamento(c, s, pagamentos.field(i, QStringLiteral("codigocliente")).asInteger(), lote,
                        pagamentos.field(i, QStringLiteral("inc")).asInteger(),
                        pagamentos.field(i, QStringLiteral("valorpago")).asCurrency());
        ++n;
    }
    return n;
}

} // namespace credito::mobile
