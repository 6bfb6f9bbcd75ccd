/*
 * Numbers paper invoices and lists the documents that carry one. proximaNotaManual only suggests a
 * number; gravarNotaManual claims the document and carries the number to its items, their vendanf
 * copies and the branch's counter. A `nrnotafiscal` of 0 marks a document without an invoice, and
 * both the claim and the listing depend on that.
 */
#include "invoices/NotaManual.h"

#include "core/SqlHeads.h"
#include "invoices/MonitorNFe.h"
#include "platform/db/Currency.h"
#include "platform/db/Transaction.h"

namespace notas {

qint64 proximaNotaManual(Connection& c, const QString& filial)
{
    // Nothing is reserved by this read: a last number of 120 gives 121 on every call until a
    // recording raises it.
    return c.scalar(QStringLiteral("select fatultnumnf from configfinanc where codigofilial=:f"),
                    {{QStringLiteral("f"), filial}})
               .toLongLong() +
           1;
}

QString tabelaItensDocumento(const QDate& dataDocumento, const QDate& dataTrabalho)
{
    return dataDocumento == dataTrabalho ? QStringLiteral("venda") : QStringLiteral("vendaarquivo");
}

bool gravarNotaManual(Connection& c, qint64 documento, const QDate& dataDocumento, const QDate& dataTrabalho,
                      qint64 numero, const QString& filial)
{
    // The table name comes from the two fixed names above, never from typed text.
    const QString tabela = tabelaItensDocumento(dataDocumento, dataTrabalho);
    bool gravada = false;
    db::emTransacao(c, [&] {
        // Reset inside the lambda so that every run of it starts from "not recorded", whatever an
        // earlier run left.
        gravada = false;
        const Params p{{QStringLiteral("n"), numero}, {QStringLiteral("d"), documento}};
        // Test and write are one statement, so two workstations cannot both find the document
        // free. No row changed means it is missing or already numbered, and the steps below are
        // skipped.
        if (c.exec(QStringLiteral("update contdocs set nrnotafiscal=:n where documento=:d and nrnotafiscal=0 limit 1"),
                   p) == 0)
            return;
        // Has to precede the copy, which reads these same rows, so that they already hold the new
        // number when they are copied.
        c.exec(QStringLiteral("update ") + tabela + QStringLiteral(" set notafiscal=:n where documento=:d"), p);
        c.exec(QStringLiteral("insert into vendanf (") + sqlCamposVenda + QStringLiteral(") select ") + sqlCamposVenda +
                   QStringLiteral(" from ") + tabela + QStringLiteral(" where documento=:d"),
               {{QStringLiteral("d"), documento}});
        // GREATEST covers a number typed below the last one: with 150 stored, 120 leaves 150 and
        // 151 raises it.
        c.exec(QStringLiteral("update configfinanc set fatultnumnf=GREATEST(fatultnumnf, :n) where codigofilial=:f"),
               {{QStringLiteral("n"), numero}, {QStringLiteral("f"), filial}});
        gravada = true;
    });
    return gravada;
}

DataSet notasManuais(Connection& c, const QDate& inicio, const QDate& fim, const QString& nome, const QString& filial)
{
    QString sql = QStringLiteral(" SELECT documento, data, nrnotafiscal, ncupomfiscal, nome, codigofilial, total  FROM "
                                 "contdocs WHERE data between :inicio AND :fim");
    Params p{{QStringLiteral("inicio"), inicio}, {QStringLiteral("fim"), fim}, {QStringLiteral("f"), filial}};
    // The condition and its parameter are added together, so a blank name leaves neither behind.
    if (!nome.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND nome LIKE :nome");
        p.emplace_back(QStringLiteral("nome"), padraoContendo(nome.trimmed()));
    }
    sql += QStringLiteral(" AND nrnotafiscal<>0 AND codigofilial = :f group by documento  ORDER BY nrnotafiscal");
    return c.select(sql, p);
}

} // namespace notas
