/*
 * Reads the goods receipts of moventradas for an inclusive range of dates, optionally narrowed to
 * one supplier or one access key, and flips the confirmation mark of a receipt. The three searches
 * share one column list and differ only in the WHERE they append to it.
 */
#include "invoices/Manifestacao.h"

#include <QRegularExpression>

namespace notas {

namespace {

// The closing blank is needed: each search appends text that starts directly with WHERE.
const QString cabecalho =
    QStringLiteral("SELECT numero, fornecedor, nf, DATA, valornota, chave_nfe, confirmacao, confirmacaoprotocolo, "
                   "confirmacaodata, confirmacaomotivo FROM moventradas ");

} // namespace

DataSet manifestacaoPorData(Connection& c, const QDate& inicio, const QDate& fim)
{
    return c.select(cabecalho + QStringLiteral("WHERE DATA BETWEEN :i AND :f"),
                    {{QStringLiteral("i"), inicio}, {QStringLiteral("f"), fim}});
}

DataSet manifestacaoPorFornecedor(Connection& c, const QString& fornecedor, const QDate& inicio, const QDate& fim)
{
    return c.select(cabecalho + QStringLiteral("WHERE fornecedor=:forn and DATA BETWEEN :i AND :f"),
                    {{QStringLiteral("forn"), fornecedor}, {QStringLiteral("i"), inicio}, {QStringLiteral("f"), fim}});
}

DataSet manifestacaoPorChave(Connection& c, const QString& chave, const QDate& inicio, const QDate& fim)
{
    return c.select(cabecalho + QStringLiteral("WHERE chave_nfe=:ch and DATA BETWEEN :i AND :f"),
                    {{QStringLiteral("ch"), chave}, {QStringLiteral("i"), inicio}, {QStringLiteral("f"), fim}});
}

bool chaveNFeValida(const QString& chave)
{
    // Static, so the pattern is built on the first call and reused afterwards.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    return digitos.match(chave).hasMatch();
}

bool alternarConfirmacao(Connection& c, qint64 numero)
{
    // The database works out the new mark from the stored value, so a list read earlier cannot
    // decide it. A NULL mark is not equal to 'S' and therefore becomes 'S'.
    return c.exec(QStringLiteral("update moventradas set confirmacao=IF(confirmacao='S','N','S') where numero=:n"),
                  {{QStringLiteral("n"), numero}}) == 1;
}

QStringList fornecedoresManifestacao(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select empresa from fornecedores order by empresa"));
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.field(i, QStringLiteral("empresa")).asString();
    return r;
}

} // namespace notas
