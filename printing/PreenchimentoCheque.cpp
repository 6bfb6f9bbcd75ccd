/*
 * Finds the cheques of a recorded sale and sends one at a time to the device that fills it. The
 * caller asks preencheCheques whether filling applies, reads the list with chequesDaVenda, and
 * passes an entry with the branch's payee and city to preencherCheque. The bank code is put in its
 * three-character form while reading, so the device calls get it ready.
 */
#include "printing/PreenchimentoCheque.h"

#include "platform/db/Connection.h"

namespace printing {

std::vector<ChequeVenda> chequesDaVenda(Connection& c, const QString& estacao, int documento)
{
    // The bank code comes from a subselect, not a join: a line whose bank has no match in bancos
    // still yields its cheque, and two banks sharing a description do not double it, as the lowest
    // code is taken. x.id settles equal due dates.
    const DataSet d = c.select(
        QStringLiteral("select x.banco, x.valorcheque, x.vencimento,"
                       " (select b.codigo from bancos b where b.descricao = x.banco order by b.codigo limit 1) codigo"
                       " from caixa x where x.enderecoip=:ip and x.documento=:doc and x.tipopagamento='CH'"
                       " order by x.vencimento, x.id"),
        {{QStringLiteral("ip"), estacao}, {QStringLiteral("doc"), documento}});
    std::vector<ChequeVenda> r;
    for (int i = 0; i < d.recordCount(); ++i) {
        ChequeVenda ch;
        ch.banco = d.field(i, QStringLiteral("banco")).asString();
        // "1" becomes "001". Text longer than three characters is left whole, and an empty one
        // becomes "000".
        ch.codigoBanco = d.field(i, QStringLiteral("codigo")).asString().trimmed().rightJustified(3, QLatin1Char('0'));
        ch.valor = d.field(i, QStringLiteral("valorcheque")).asCurrency();
        ch.vencimento = d.field(i, QStringLiteral("vencimento")).asDate();
        r.push_back(ch);
    }
    return r;
}

bool preencheCheques(Currency valorCheque, const QString& impressoraCheque, const QString& tef)
{
    // An empty setting counts as '0', no device; otherwise its first character decides.
    const QChar dispositivo = impressoraCheque.isEmpty() ? QLatin1Char('0') : impressoraCheque.at(0);
    return valorCheque > Currency() && dispositivo != QLatin1Char('0') && tef != QLatin1String("S");
}

fiscal::Retorno preencherCheque(QChar dispositivo, const fiscal::Impressora& imp, const ChequeVenda& cheque,
                                const QString& favorecido, const QString& cidade)
{
    const fiscal::cheque::DadosCheque d{cheque.codigoBanco, cheque.valor, favorecido, cidade, cheque.vencimento};
    // '2' selects the fiscal printer, and any other character goes to the cheque printer, so
    // preencheCheques must have ruled out '0' before.
    if (dispositivo == QLatin1Char('2'))
        return fiscal::cheque::preencherNoECF(imp, d);
    return fiscal::cheque::preencherNaImpressoraCheque(d);
}

} // namespace printing
