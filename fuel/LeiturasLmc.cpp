/*
 * Fills a day's nozzle lines from the stored fuellings and finds the price to show for it. Under a
 * lock on the day's row, one query gives the closing and opening totalisers of each nozzle that
 * sold, and each result is then inserted as a new line, used to move an existing line's closing
 * up, or skipped. The price is looked up last, in the same transaction, and handed back through a
 * variable the lambda captures.
 */
#include "fuel/LeiturasLmc.h"

#include "fuel/FolhaLmc.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace postos {

Currency completarFolhaLMC(Connection& c, int lmcId)
{
    Currency preco;
    db::emTransacao(c, [&] {
        // The lock has to come before the nozzle lines are looked up: a second caller waits here
        // until the first transaction ends and then finds the lines already written, instead of
        // inserting them again.
        const DataSet dia = c.select(QStringLiteral("select codigoproduto, data, coalesce(precobomba, 0) as precobomba "
                                                    "from lmccontrole where id = :id for update"),
                                     {{QStringLiteral("id"), lmcId}});
        if (dia.isEmpty())
            throw DbError(0, QStringLiteral("O dia %1 do LMC não existe mais.").arg(lmcId));
        const QString produto = dia.field(0, QStringLiteral("codigoproduto")).asString();
        const QDate data = dia.field(0, QStringLiteral("data")).asDate();
        // The inner join leaves out nozzles without fuellings on the day. With readings of 1020
        // after 20 litres and 1050 after 30 litres, the opening is min(1000, 1020) = 1000 and the
        // closing 1050.
        const DataSet bicos = c.select(
            QStringLiteral("select b.inc, coalesce(b.tanque, 0) as tanque, max(a.encerrante) as fechamento, "
                           "min(a.encerrante - a.totallitros) as abertura from bico b "
                           "join abastecimento a on a.canal = b.canal and a.data = :d "
                           "where b.codigoproduto = :c group by b.inc, b.tanque order by b.inc"),
            {{QStringLiteral("c"), produto}, {QStringLiteral("d"), data}});
        for (int i = 0; i < bicos.recordCount(); ++i) {
            const int bico = int(bicos.field(i, QStringLiteral("inc")).asInteger());
            // Totalisers come with three decimals; the float column may carry a trailing fraction.
            const Currency fechamento = bicos.field(i, QStringLiteral("fechamento")).asCurrency().rounded(3);
            if (fechamento.isZero() || fechamento < Currency())
                continue; // the controller reported no totaliser: the readings are typed
            // The subtraction falls below zero when the totaliser shows less than the litres sold:
            // 5 after 8 litres gives -3, which is taken as an opening of 0.
            Currency abertura = bicos.field(i, QStringLiteral("abertura")).asCurrency().rounded(3);
            if (abertura < Currency())
                abertura = Currency();
            const Params chave{{QStringLiteral("id"), lmcId}, {QStringLiteral("b"), bico}};
            // If the nozzle has several lines on the day, the one with the lowest idlinha is
            // compared and updated; the others are left alone.
            const DataSet linha = c.select(QStringLiteral("select idlinha, fechamento, abertura, afericoes from lmcvendas "
                                                          "where lmcid = :id and bico = :b order by idlinha limit 1 for update"),
                                           chave);
            if (linha.isEmpty()) {
                c.exec(QStringLiteral("insert into lmcvendas (lmcid, lmccodigoproduto, tanque, bico, fechamento, abertura, "
                                      "afericoes, vendasbico) values (:id, :c, :t, :b, :f, :a, 0, :v)"),
                       {{QStringLiteral("id"), lmcId},
                        {QStringLiteral("c"), produto},
                        {QStringLiteral("t"), bicos.field(i, QStringLiteral("tanque")).asInteger()},
                        {QStringLiteral("b"), bico},
                        {QStringLiteral("f"), QVariant::fromValue(fechamento)},
                        {QStringLiteral("a"), QVariant::fromValue(abertura)},
                        {QStringLiteral("v"), QVariant::fromValue(vendasNoBico(fechamento, abertura, Currency()))}});
                continue;
            }
            // A closing at or above the day's highest totaliser stays as it is, so a typed 1060
            // survives a computed 1050 and a repeated call without new fuellings changes nothing.
            if (linha.field(0, QStringLiteral("fechamento")).asCurrency().rounded(4) >= fechamento)
                continue;
            // Sales are worked out again from the opening and calibrations on the line, not from
            // the fuellings: opening 1000, calibrations 20 and a closing moved to 1080 give 60.
            c.exec(QStringLiteral("update lmcvendas set fechamento = :f, vendasbico = :v where idlinha = :l"),
                   {{QStringLiteral("f"), QVariant::fromValue(fechamento)},
                    {QStringLiteral("v"), QVariant::fromValue(vendasNoBico(fechamento,
                                                                           linha.field(0, QStringLiteral("abertura")).asCurrency(),
                                                                           linha.field(0, QStringLiteral("afericoes")).asCurrency()))},
                    {QStringLiteral("l"), linha.field(0, QStringLiteral("idlinha")).asInteger()}});
        }
        preco = dia.field(0, QStringLiteral("precobomba")).asCurrency();
        // The query turns a null price into zero, so a price left empty and a price of zero both
        // lead to the nozzle's price. That price is only returned here; the day's row is not
        // updated with it.
        if (preco.isZero())
        {
            const DataSet b = c.select(QStringLiteral("select precovenda from bico where codigoproduto = :c and precovenda > 0 "
                                                      "order by inc limit 1"),
                                       {{QStringLiteral("c"), produto}});
            if (!b.isEmpty())
                preco = b.field(0, QStringLiteral("precovenda")).asCurrency();
        }
    });
    return preco;
}

} // namespace postos
