/*
 * Decides whether a document may be reprinted and rebuilds its lines for the printout. The three
 * small tests touch no database; the rebuild copies sold items and payments from the current and
 * archive tables into the workstation's rows in vendas and caixas, then totals the payments by
 * type. Those rows are the ones a sale uses, and whatever the workstation held there is deleted
 * first.
 */
#include "sales_documents/Reimpressao.h"

#include "core/SqlHeads.h"
#include "platform/db/Transaction.h"

namespace documentos {

// An empty result means the reprint may go ahead. The row is checked before its estornado field is
// read, so an empty list or a row out of range gets the first message.
QString recusaReimpressao(const DataSet& docs, int linha)
{
    if (docs.isEmpty() || linha < 0 || linha >= docs.recordCount())
        return QStringLiteral("Nenhum documento selecionado para reimpressão !");
    if (docs.field(linha, QStringLiteral("estornado")).asString() == QLatin1String("S"))
        return QStringLiteral("Documento foi estornado, impossível reimpressão !");
    return {};
}

// Compares the first 11 characters, the length of the word, so any text that begins with it
// matches; case counts.
bool ehRecebimento(const QString& dpfinanceiro)
{
    return dpfinanceiro.left(11) == QLatin1String("Recebimento");
}

// Any other day counts, later as well as earlier; equal dates give false.
bool reciboPedeDireito(const QDate& dataRecibo, const QDate& dataTrabalho)
{
    return dataRecibo != dataTrabalho;
}

SomasPagamento reconstruirLinhas(Connection& c, const QString& estacao, int documento)
{
    QString itens = sqlCamposVenda;
    // Puts the workstation in place of the stored id, at the same position in the column list.
    itens.replace(QStringLiteral("`id`,"), QStringLiteral(":e,"));
    QString pagamentos = sqlCamposCaixa;
    pagamentos.replace(QStringLiteral("`EnderecoIP`,"), QStringLiteral(":e,"));
    const Params p{{QStringLiteral("e"), estacao}, {QStringLiteral("d"), documento}};
    SomasPagamento s;
    db::emTransacao(c, [&] {
        // In the same transaction as the copy, so a failure brings the earlier rows back.
        apagarLinhas(c, estacao);
        s.itens = int(c.exec(QStringLiteral("insert into vendas (%1) select %2 from venda where documento=:d and "
                                            "cancelado='N' union all select %2 from vendaarquivo where documento=:d")
                                 .arg(sqlCamposVenda, itens),
                             p));
        // The archive is read when caixa holds nothing for the document, so payments present in
        // both are not copied twice; caixaarquivo_arq is added in either case.
        const bool noCaixa = c.scalar(QStringLiteral("select count(*) from caixa where documento=:d"),
                                      {{QStringLiteral("d"), documento}})
                                 .toLongLong() > 0;
        const QString origem = noCaixa ? QStringLiteral("caixa") : QStringLiteral("caixaarquivo");
        s.pagamentos = int(c.exec(QStringLiteral("insert into caixas (%1) select %2 from %3 where documento=:d union "
                                                 "all select %2 from caixaarquivo_arq where documento=:d")
                                      .arg(sqlCamposCaixa, pagamentos, origem),
                                  p));
        // Summed from the rows just copied, so the totals agree with the lines.
        const DataSet somas = c.select(QStringLiteral("select tipopagamento, sum(valor) as valor from caixas "
                                                      "where EnderecoIP=:e and documento=:d group by tipopagamento"),
                                       p);
        // DH 50, CR 30 and RN 20 give dinheiro 50 and crediario 50. A type not named here keeps
        // its row but enters no sum, so the sums can fall short of the document's total.
        for (int i = 0; i < somas.recordCount(); ++i) {
            const QString tipo = somas.field(i, QStringLiteral("tipopagamento")).asString();
            const Currency v = somas.field(i, QStringLiteral("valor")).asCurrency();
            if (tipo == QLatin1String("DH"))
                s.dinheiro += v;
            else if (tipo == QLatin1String("CH"))
                s.cheque += v;
            else if (tipo == QLatin1String("CA"))
                s.cartao += v;
            else if (tipo == QLatin1String("CR") || tipo == QLatin1String("RN"))
                s.crediario += v;
            else if (tipo == QLatin1String("DV"))
                s.devolucao += v;
        }
    });
    return s;
}

// Opens no transaction; the rebuild calls it inside its own.
void apagarLinhas(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("delete from vendas where id=:e"), {{QStringLiteral("e"), estacao}});
    c.exec(QStringLiteral("delete from caixas where EnderecoIP=:e"), {{QStringLiteral("e"), estacao}});
}

} // namespace documentos
