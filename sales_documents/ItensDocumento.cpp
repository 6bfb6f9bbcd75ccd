/*
 * Reads the lines and headers of sale documents and writes two marks on single lines. Table names
 * go into the SQL as text, so they come from literals here or from tabelaItens, while the other
 * values are bound. linhasDocumento picks the table and the cancelled state, and adds the archive
 * when the table is venda. The two writers update venda and vendaarquivo in one transaction, so
 * the caller need not know which of them holds the line.
 */
#include "sales_documents/ItensDocumento.h"

#include "core/SqlHeads.h"
#include "platform/db/Transaction.h"

namespace documentos {

// Returns the list's own spelling and never the caller's text, which keeps the result fit for
// pasting into SQL: "VendaDAV" gives "vendadav", an empty or unknown name gives "venda".
QString tabelaItens(const QString& arquivo)
{
    for (const char* t : {"venda", "vendaarquivo", "vendaexclusao", "vendaprevenda", "vendadav"})
        if (arquivo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(t);
    return QStringLiteral("venda");
}

DataSet linhasDocumento(Connection& c, qint64 documento, const QString& arquivo, bool estornado,
                        const QString& historico)
{
    // For a reversed document arquivo is ignored.
    const QString tabela = estornado ? QStringLiteral("vendaexclusao") : tabelaItens(arquivo);
    // The parenthesis opened here stays open until after the reversal branch, which closes it and
    // opens a second one for the original document.
    QString sql = sqlCamposItensVenda + tabela + QStringLiteral(" where (documento=:d and cancelado=:canc");
    Params p{{QStringLiteral("d"), documento},
             {QStringLiteral("canc"), estornado ? QStringLiteral("S") : QStringLiteral("N")}};
    if (estornado) {
        sql += QStringLiteral(") or (documento=:orig and documento>0");
        // mid counts from 0, so nine characters followed by 0000001234 give 1234. Text that is not
        // a number gives 0, and the documento>0 condition then keeps lines stored with document 0
        // out of the result.
        p.emplace_back(QStringLiteral("orig"), historico.mid(9, 10).trimmed().toLongLong());
    }
    sql += QLatin1Char(')');
    // Only venda is paired with the archive. A request for vendaarquivo reads that table once, so
    // its lines do not appear twice.
    if (!estornado && tabela == QLatin1String("venda"))
        sql += QStringLiteral(" union all ") + sqlCamposItensVenda +
               QStringLiteral(" vendaarquivo where documento=:d and cancelado='N'");
    // After a union the order applies to the combined result, so archived lines are sorted in
    // among the others.
    return c.select(sql + QStringLiteral(" order by nrcontrole, inc"), p);
}

DataSet cabecalhoPreVenda(Connection& c, qint64 numero, bool dav)
{
    return c.select(QStringLiteral("select * from ") +
                        (dav ? QStringLiteral("contdav") : QStringLiteral("contprevendas")) +
                        QStringLiteral(" where numero=:n limit 1"),
                    {{QStringLiteral("n"), numero}});
}

void gravarLote(Connection& c, qint64 documento, const QString& codigo, int nrcontrole, const QString& lote)
{
    // A line missing from one of the tables simply matches no row there. The lot is cut to 15
    // characters.
    db::emTransacao(c, [&] {
        for (const char* t : {"venda", "vendaarquivo"})
            c.exec(QStringLiteral("update %1 set lote=:l where documento=:d and codigo=:c and nrcontrole=:nr")
                       .arg(QLatin1String(t)),
                   {{QStringLiteral("l"), lote.left(15)},
                    {QStringLiteral("d"), documento},
                    {QStringLiteral("c"), codigo},
                    {QStringLiteral("nr"), nrcontrole}});
    });
}

void trocarRomaneio(Connection& c, qint64 documento, const QString& codigo, int nrcontrole, const QString& atual)
{
    // The new value is worked out from the value the caller passes, not from the stored row.
    const QString novo = atual == QLatin1String("N") ? QStringLiteral("S") : QStringLiteral("N");
    db::emTransacao(c, [&] {
        for (const char* t : {"venda", "vendaarquivo"})
            c.exec(QStringLiteral("update %1 set romaneio=:v where documento=:d and codigo=:c and nrcontrole=:nr")
                       .arg(QLatin1String(t)),
                   {{QStringLiteral("v"), novo},
                    {QStringLiteral("d"), documento},
                    {QStringLiteral("c"), codigo},
                    {QStringLiteral("nr"), nrcontrole}});
        c.exec(QStringLiteral("update contdocs set romaneio='S' where documento=:d"),
               {{QStringLiteral("d"), documento}});
    });
}

} // namespace documentos
