/*
 * Saves a workstation's printing settings and clears its sale rows, each operation inside one
 * transaction. The save looks for the ecf row first, then updates or inserts it, and afterwards
 * writes the branch's two options in configfinanc. Both operations find the workstation's rows by
 * the same id.
 */
#include "fiscal/MenuFiscal.h"

#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

namespace fiscal {

void salvarImpressao(Connection& c, const QString& idEstacao, const QString& filial, const ImpressaoEstacao& v)
{
    // One list serves the update and the insert, since both name the same nine placeholders; a
    // column added to one statement must be added to the other and here. Only the cheque printer's
    // name is cut, to 30 characters.
    const Params valores{{QStringLiteral("id"), idEstacao},
                         {QStringLiteral("modelocupom"), v.modelocupom},
                         {QStringLiteral("modelocarne"), v.modelocarne},
                         {QStringLiteral("modeloimpressora"), v.modeloimpressora},
                         {QStringLiteral("impdiretolpt1"), v.impdiretolpt1},
                         {QStringLiteral("impressoracheque"), v.impressoracheque.left(30)},
                         {QStringLiteral("avancolinhas"), v.avancolinhas},
                         {QStringLiteral("modelorecibo"), v.modelorecibo},
                         {QStringLiteral("usargerenciador"), v.usargerenciador}};
    // The transaction and the check for the row both sit inside the lambda, so a repeated run
    // starts afresh and chooses between update and insert again.
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        const bool existe =
            c.scalar(QStringLiteral("select count(*) from ecf where id = :id"), {{QStringLiteral("id"), idEstacao}})
                .toLongLong() > 0;
        if (existe)
            c.exec(QStringLiteral("update ecf set modelocupom = :modelocupom, modelocarne = :modelocarne, "
                                  "modeloimpressora = :modeloimpressora, impdiretolpt1 = :impdiretolpt1, "
                                  "impressoracheque = :impressoracheque, avancolinhas = :avancolinhas, "
                                  "modelorecibo = :modelorecibo, usargerenciador = :usargerenciador where id = :id"),
                   valores);
        else
            c.exec(QStringLiteral("insert into ecf (id, modelocupom, modelocarne, modeloimpressora, impdiretolpt1, "
                                  "impressoracheque, avancolinhas, modelorecibo, usargerenciador) values (:id, "
                                  ":modelocupom, :modelocarne, :modeloimpressora, :impdiretolpt1, :impressoracheque, "
                                  ":avancolinhas, :modelorecibo, :usargerenciador)"),
                   valores);
        // The branch's two options are saved on both roads (a new workstation row too).
        c.exec(QStringLiteral("insert ignore into configfinanc (codigofilial) values (:f)"),
               {{QStringLiteral("f"), filial}});
        // An update that finds no row changes nothing and raises no error, which is why the insert
        // ignore has to come before it.
        c.exec(QStringLiteral("update configfinanc set recibocaixa = :r, impentradacarne = :e where codigofilial = :f"),
               {{QStringLiteral("r"), v.recibocaixa},
                {QStringLiteral("e"), v.impentradacarne},
                {QStringLiteral("f"), filial}});
        // Committing last makes ecf and configfinanc change together.
        t.commit();
    });
}

qint64 excluirItensDaEstacao(Connection& c, const QString& idEstacao)
{
    // The coupon marker goes with the rows: the desk is free again.
    qint64 n = 0;
    // Both deletes share one transaction, so the marker cannot stay behind without its sale rows.
    // The count returned is that of vendas alone.
    db::emTransacao(c, [&] {
        n = c.exec(QStringLiteral("delete from vendas where id = :id"), {{QStringLiteral("id"), idEstacao}});
        c.exec(QStringLiteral("delete from vendascupom where id = :id"), {{QStringLiteral("id"), idEstacao}});
    });
    return n;
}

} // namespace fiscal
