/*
 * Works out the discount of post-dated cheques, in memory for a preview and in SQL for the stored
 * value. The preview touches no database; descontar writes the cheque rows and then reads the
 * marked total again through totalMarcado. The opening check adds one question of its own and
 * leaves the rest to the cheque deposit's check.
 */
#include "banking/Descontos.h"

#include "banking/Depositos.h"

#include "platform/db/DataSet.h"

#include <cmath>

namespace banking::descontos {

namespace {

QString p(const char* nome)
{
    return QString::fromUtf8(nome);
}

} // namespace

Previa previa(const Currency& valor, const Currency& taxa, const QDate& dataDesconto, const QDate& vencimento)
{
    Previa r;
    // With either date invalid the days stay 0, so the discount is zero and the net equals the
    // value.
    if (dataDesconto.isValid() && vencimento.isValid())
        r.dias = std::llabs(dataDesconto.daysTo(vencimento));
    // The monthly rate is spread over 30 days: 1000.00 at 3% for 45 days gives a factor of 4.5, a
    // discount of 45.00 and a net of 955.00.
    const double fator = taxa.toDouble() / 30.0 * double(r.dias);
    r.desconto = Currency::fromDouble(valor.toDouble() * fator / 100.0).rounded(2);
    r.liquido = valor - r.desconto;
    return r;
}

Recusa verificarAbertura(Connection& c, const QString& ip, bool listaVazia, bool apenasAtual, qint64 idAtual)
{
    // With an empty listing there is no current cheque to ask about.
    if (apenasAtual && !listaVazia) {
        const QVariant meu = c.scalar(p("select marcado = 'X' and ip = :ip from cheques where id = :id"),
                                      {{p("ip"), ip}, {p("id"), idAtual}});
        // An invalid value, as for an id that no longer exists, is refused like a cheque that is
        // not marked.
        if (!meu.isValid() || meu.toInt() == 0)
            return {QStringLiteral("Cheque não está marcado !"), QLatin1Char('I')};
    }
    return {depositos::verificarDepositoCheques(c, ip, listaVazia), QLatin1Char('E')};
}

Currency descontar(Connection& c, const QString& ip, bool todos, qint64 id, const Currency& taxa,
                   const QDate& dataDesconto)
{
    // The assignments run in the order written: the day count uses the discount date just set.
    const QString sql = p("update cheques set datatroca = :d, taxadesconto = :t, valordesconto = (:t2 / 30) *"
                          " (to_days(vencimento) - to_days(datatroca)) * valorcheque / 100");
    const QVariant t = QVariant::fromValue(taxa);
    if (todos)
        c.exec(sql + p(" where marcado = 'X' and ip = :ip"),
               {{p("d"), dataDesconto}, {p("t"), t}, {p("t2"), t}, {p("ip"), ip}});
    else
        c.exec(sql + p(" where id = :id and vencimento >= current_date"),
               {{p("d"), dataDesconto}, {p("t"), t}, {p("t2"), t}, {p("id"), id}});
    // The answer covers the marked cheques even when a single id was updated, so an unmarked
    // cheque does not change it.
    return totalMarcado(c, ip);
}

Currency totalMarcado(Connection& c, const QString& ip)
{
    const Currency soma = Currency::fromString(
        c.scalar(p("select coalesce(sum(valordesconto), 0) from cheques where marcado = 'X' and ip = :ip"),
                 {{p("ip"), ip}})
            .toString());
    // Days are stored with their sign, so a cheque due before the discount date has a negative
    // discount and can pull the sum below zero.
    return soma < Currency() ? Currency() : soma;
}

} // namespace banking::descontos
