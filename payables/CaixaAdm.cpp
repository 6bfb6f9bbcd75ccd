/*
 * Adds up an office operator's movements in a period, one source table after another, and handles
 * the pending items with their marks. The sums are plain reads gathered in one structure, whose
 * balance is worked out from them. Marks are kept in the pendencias rows as a flag plus the
 * workstation's text, so toggling, summing and clearing all go through the database. The list of
 * pending items and its total share one condition and therefore cover the same rows.
 */
#include "payables/CaixaAdm.h"

#include "platform/db/Connection.h"

namespace payables {

namespace {

// A SQL sum over no rows is null, not zero; this turns it into a zero amount.
Currency moeda(const QVariant& v)
{
    return v.isNull() ? Currency() : Currency::fromString(v.toString());
}

} // namespace

SomasCaixaAdm somarCaixaAdm(Connection& c, const QString& operador, const QDate& inicio, const QDate& fim)
{
    // One parameter set serves the period queries, since they use the same three names. Both end
    // dates are included by between.
    const Params p{{QStringLiteral("op"), operador}, {QStringLiteral("d1"), inicio}, {QStringLiteral("d2"), fim}};
    SomasCaixaAdm s;
    s.cheques = moeda(c.scalar(
        QStringLiteral("select sum(valor) from dbcheques where operador = :op and data between :d1 and :d2"), p));
    s.cartoes = moeda(c.scalar(
        QStringLiteral("select sum(valor) from dbcartoes where operador = :op and data between :d1 and :d2"), p));
    s.caixas = moeda(c.scalar(
        QStringLiteral("select sum(valor) from movdespesas where data between :d1 and :d2 and OpCxAdm = :op"), p));
    s.cp = moeda(c.scalar(
        QStringLiteral("select sum(valor) from dbpagamentos where operador = :op and data between :d1 and :d2"), p));
    const DataSet b =
        c.select(QStringLiteral("select sum(valorcredito) as cr, sum(valordebito) as db from movcontasbanco"
                                " where operador = :op and data between :d1 and :d2"),
                 p);
    // An aggregate without group by returns one row even when nothing matches, so row 0 can be
    // read without a test.
    s.creditosBanco = moeda(b.value(0, 0));
    s.debitosBanco = moeda(b.value(0, 1));
    s.pendencias =
        moeda(c.scalar(QStringLiteral("select sum(valor) from pendencias where resolvido = 'N' and operador = :op"),
                       {{QStringLiteral("op"), operador}}));
    // These items are chosen by their resolution date, not by the date they were entered.
    s.pendenciasq = moeda(c.scalar(QStringLiteral("select sum(valor) from pendencias where dataresolucao between :d1"
                                                  " and :d2 and operador = :op"),
                                   p));
    return s;
}

namespace {

// Used by both the list and the sum; a change here keeps the two in step.
QString condicao(ListaPendencias qual)
{
    return qual == ListaPendencias::Abertas ? QStringLiteral(" where resolvido <> 'S'")
                                            : QStringLiteral(" where resolvido = 'S' and dataresolucao = current_date");
}

} // namespace

DataSet listarPendencias(Connection& c, ListaPendencias qual)
{
    return c.select(QStringLiteral("select * from pendencias") + condicao(qual) +
                    QStringLiteral(" order by data, setor"));
}

Currency somarPendencias(Connection& c, ListaPendencias qual)
{
    return moeda(c.scalar(QStringLiteral("select sum(valor) from pendencias") + condicao(qual)));
}

// The unmarking has to be tried first: if the item were marked first, the second update would find
// this station's own mark and remove it at once.
bool alternarMarcaPendencia(Connection& c, qint64 id, const QString& estacao)
{
    const Params p{{QStringLiteral("id"), id}, {QStringLiteral("ip"), estacao}};
    // Unmark when this workstation marked it; otherwise mark it for this workstation.
    if (c.exec(QStringLiteral("update pendencias set marcado = '', ip = '' where Id_inc = :id and marcado = 'X'"
                              " and ip = :ip"),
               p) > 0)
        return false;
    // There is no station test here, so an item marked at another station passes to this one.
    c.exec(QStringLiteral("update pendencias set marcado = 'X', ip = :ip where Id_inc = :id"), p);
    return true;
}

Currency totalMarcadoPendencias(Connection& c, const QString& estacao)
{
    const Currency t =
        moeda(c.scalar(QStringLiteral("select sum(valor) from pendencias where marcado = 'X' and ip = :ip"),
                       {{QStringLiteral("ip"), estacao}}));
    // A negative sum is reported as zero, so the caller does not get an amount below zero.
    return t < Currency() ? Currency() : t;
}

// Marks set by other stations stay as they are.
void limparMarcasPendencias(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("update pendencias set marcado = '', ip = '' where marcado = 'X' and ip = :ip"),
           {{QStringLiteral("ip"), estacao}});
}

} // namespace payables
