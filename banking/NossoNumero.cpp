/*
 * Builds the whole number of a slip from an account and a sequence, takes it apart again, and uses
 * both directions to find the instalment that a bank's return names. casarBoleto walks the bank's
 * accounts, has sequenciaDoNossoNumero read the number as each account would, and looks for
 * instalments stored under the resulting sequence, account and bank, the three columns
 * marcarBoleto writes. The whole number itself is not stored there, so building and parsing must
 * keep the same prefixes and widths: changing one alone stops returns from matching. No
 * transaction is opened here; locks and updates belong to the caller's.
 */
#include "banking/NossoNumero.h"

#include "banking/CodigosBoleto.h"
#include "core/Helpers.h"

namespace banking {

namespace {

std::optional<qint64> sequenciaDe(const QString& t)
{
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

// The open receivables' instalments numbered `sequencia` by the account (its number at its bank, or at
// a bank not kept).
DataSet parcelasDoBoleto(Connection& c, const ContaBancaria& conta, qint64 sequencia, bool travar)
{
    // The number is looked for in both spellings, padded and plain: sequence 12 matches "00012"
    // and "12", while from 10000 up the two are the same text. Bank 0 stands for rows that kept no
    // bank, so they match on account and number alone. The fixed order by inc also decides which
    // customer's name casarBoleto reports first.
    return c.select(QStringLiteral("select inc, documento, parcela, vencimento, codigo, nome, valor, valoratual"
                                   " from crmovclientes where contaboleto = :conta and bancoboleto in (:banco, 0)"
                                   " and bloquete in (:b, :n) order by inc") +
                        (travar ? QStringLiteral(" for update") : QString()),
                    {{QStringLiteral("conta"), conta.conta},
                     {QStringLiteral("banco"), conta.codigobanco},
                     {QStringLiteral("b"), textoBloquete(sequencia)},
                     {QStringLiteral("n"), QString::number(sequencia)}});
}

} // namespace

QString nossoNumero(const QString& banco, const QString& convenio, const QString& carteira, qint64 sequencia)
{
    if (banco == QLatin1String("001")) {
        // Agreement "123456" with sequence 12 gives "12345600012" (11 digits); "1234567" gives
        // "12345670000000012" (17 digits). Another length gives an empty text, which callers must
        // take as "no number possible" and not print.
        if (convenio.size() == 6)
            return convenio + InteiroComZeros(sequencia, 5);
        if (convenio.size() == 7 || convenio.size() == 8)
            return convenio + InteiroComZeros(sequencia, 10);
        return QString();
    }
    if (banco == QLatin1String("104"))
        return NossoNumeroCarteira(sequencia, carteira);
    if (banco == QLatin1String("004"))
        return NossoNumeroSequencial(sequencia);
    return QString();
}

QString nossoNumeroDaConta(const ContaBancaria& conta, qint64 sequencia)
{
    // The account keeps its bank as an integer, while nossoNumero compares three-character codes,
    // so 1 has to become "001" before the call.
    return nossoNumero(InteiroComZeros(conta.codigobanco, 3), conta.convenio, conta.cobrebemvariacaocarteira,
                       sequencia);
}

std::optional<qint64> sequenciaDoNossoNumero(const ContaBancaria& conta, const QString& numero)
{
    const QString n = numero.trimmed();
    // The prefix the account puts before the sequence and the sequence's width; the bank may write the
    // check digit after them.
    QString prefixo;
    // Zero means that the account's settings give no number; it stays so for a bank not listed, an
    // agreement of another length or a wallet other than "SR" and "CR". These widths mirror the
    // ones nossoNumero writes.
    int largura = 0;
    switch (conta.codigobanco) {
    case 1:
        prefixo = conta.convenio;
        largura = prefixo.size() == 6 ? 5 : (prefixo.size() == 7 || prefixo.size() == 8) ? 10 : 0;
        break;
    case 104:
        if (conta.cobrebemvariacaocarteira == QLatin1String("SR")) {
            prefixo = QStringLiteral("82");
            largura = 8;
        } else if (conta.cobrebemvariacaocarteira == QLatin1String("CR")) {
            prefixo = QStringLiteral("9");
            largura = 9;
        }
        break;
    case 4:
        largura = 7;
        break;
    default:
        break;
    }
    // Bank 4 has no prefix, and every text starts with an empty one, so there only the length, the
    // digits and the rebuilt number decide.
    if (largura == 0 || !n.startsWith(prefixo))
        return std::nullopt;
    const int total = int(prefixo.size()) + largura;
    // With a 7-digit agreement the total is 17, so 17 or 18 characters pass. The extra one is left
    // out of the digit test and of the comparison below: it may be a letter and its value is not
    // checked.
    if ((n.size() != total && n.size() != total + 1) || !soDigitos(n.left(total)))
        return std::nullopt;
    const std::optional<qint64> s = sequenciaDe(n.mid(prefixo.size(), largura));
    // The number the account makes of that sequence must be the one read: a sequence too wide for its
    // field is no slip of this account.
    if (!s || nossoNumeroDaConta(conta, *s) != n.left(total))
        return std::nullopt;
    return s;
}

QVector<ContaBancaria> contasDoBanco(Connection& c, int codigobanco)
{
    const DataSet d = c.select(QStringLiteral("select * from contasbanco where codigobanco = :b order by id_conta"),
                               {{QStringLiteral("b"), codigobanco}});
    QVector<ContaBancaria> contas;
    QStringList vistas;
    for (int i = 0; i < d.recordCount(); ++i) {
        ContaBancaria k = contaDaLinha(d, i);
        // The first row by id_conta wins. Without this, casarBoleto would query the same account
        // twice and count one open instalment as two, refusing a good match.
        if (vistas.contains(k.conta))
            continue;
        // The number is noted before the account is moved into the result, since the move may
        // leave k.conta empty.
        vistas << k.conta;
        contas << std::move(k);
    }
    return contas;
}

QString textoBloquete(qint64 sequencia)
{
    // Five is a minimum and not a cut: 12 becomes "00012", and 123456 stays whole.
    return QString::number(sequencia).rightJustified(5, QLatin1Char('0'));
}

void marcarBoleto(Connection& c, qint64 inc, const ContaBancaria& conta, qint64 sequencia)
{
    // The three columns are written together because parcelasDoBoleto searches by all of them; a
    // number without its account would never be found again.
    c.exec(QStringLiteral("update crmovclientes set bloquete = :b, contaboleto = :conta, bancoboleto = :banco"
                          " where inc = :inc"),
           {{QStringLiteral("b"), textoBloquete(sequencia)},
            {QStringLiteral("conta"), conta.conta},
            {QStringLiteral("banco"), conta.codigobanco},
            {QStringLiteral("inc"), inc}});
}

CasamentoBoleto casarBoleto(Connection& c, const QString& banco, const QString& numero, bool travar)
{
    CasamentoBoleto r;
    const QString n = numero.trimmed();
    QVector<ParcelaDoBoleto> abertas;
    int pagas = 0;
    qint64 documentoPago = 0;
    // All the accounts are tried even after a match, because two of them may each read a valid
    // sequence in the same number, and such an ambiguity must be reported and not settled by the
    // first one found.
    for (const ContaBancaria& k : contasDoBanco(c, banco.toInt())) {
        const std::optional<qint64> seq = sequenciaDoNossoNumero(k, n);
        if (!seq)
            continue;
        const DataSet d = parcelasDoBoleto(c, k, *seq, travar);
        for (int j = 0; j < d.recordCount(); ++j) {
            ParcelaDoBoleto p;
            p.inc = d.field(j, QStringLiteral("inc")).asInteger();
            p.documento = d.field(j, QStringLiteral("documento")).asInteger();
            p.parcela = int(d.field(j, QStringLiteral("parcela")).asInteger());
            p.vencimento = d.field(j, QStringLiteral("vencimento")).asDate();
            p.codigo = int(d.field(j, QStringLiteral("codigo")).asInteger());
            p.nome = d.field(j, QStringLiteral("nome")).asString();
            p.valor = d.field(j, QStringLiteral("valor")).asCurrency();
            p.valoratual = d.field(j, QStringLiteral("valoratual")).asCurrency();
            p.conta = k.conta;
            p.banco = k.codigobanco;
            p.sequencia = *seq;
            if (r.nome.isEmpty())
                r.nome = p.nome;
            // Paid is judged by the balance alone: a valoratual of zero or less counts as paid,
            // and a part payment that leaves a balance keeps the instalment open.
            if (p.valoratual > Currency()) {
                abertas.push_back(p);
            } else {
                ++pagas;
                documentoPago = p.documento;
                r.pagas.push_back(p);
            }
        }
        // The archive is consulted only when this account has no row left in the open receivables.
        // A hit raises the count and gives the document for the message, but adds nothing to
        // r.pagas or r.nome, so a caller can see a "paid" reason with an empty list.
        if (d.isEmpty()) {
            // Paid and already moved out of the open receivables by a daily closing.
            const DataSet arq =
                c.select(QStringLiteral("select documento from crmovclientespagas where contaboleto = :conta"
                                        " and bancoboleto in (:banco, 0) and bloquete in (:b, :n) limit 1"),
                         {{QStringLiteral("conta"), k.conta},
                          {QStringLiteral("banco"), k.codigobanco},
                          {QStringLiteral("b"), textoBloquete(*seq)},
                          {QStringLiteral("n"), QString::number(*seq)}});
            if (!arq.isEmpty()) {
                ++pagas;
                documentoPago = arq.field(0, QStringLiteral("documento")).asInteger();
            }
        }
    }
    r.abertas = int(abertas.size());
    // One open instalment is a match even if paid ones carry the same number; those remain listed
    // in r.pagas, and porque stays empty.
    if (abertas.size() == 1) {
        r.parcela = abertas.front();
        return r;
    }
    // Several open instalments take precedence over paid ones in the reason. When several are
    // paid, the message names the document of the last one read.
    if (abertas.size() > 1)
        r.porque = QStringLiteral("o boleto %1 está em %2 parcelas em aberto").arg(n).arg(abertas.size());
    else if (pagas > 0)
        r.porque = QStringLiteral("a parcela do boleto %1 (documento %2) já está paga").arg(n).arg(documentoPago);
    else
        r.porque = QStringLiteral("nenhuma parcela tem o boleto %1 do banco %2").arg(n, banco);
    return r;
}

} // namespace banking
