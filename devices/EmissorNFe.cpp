/*
 * Answers the waiting rows of nfe012 in one pass: it reads them with their issue dates from
 * cbd001, chooses authorisation or rejection by the note's number, and writes the answer back.
 * Both outcomes move the row out of state "N", so the next pass does not select it again. The
 * access key depends only on the options, date, series and number, so the same input gives the
 * same key.
 */
#include "devices/EmissorNFe.h"

namespace devices {

namespace {

// Drops everything but digits, then fits them to exactly tamanho: too many lose their leading
// ones, too few gain zeros. With 3, "1.234" gives "234", "7" gives "007" and a text without digits
// "000".
QString digitos(const QString& texto, int tamanho)
{
    QString d;
    for (QChar ch : texto)
        if (ch.isDigit())
            d += ch;
    return d.right(tamanho).rightJustified(tamanho, QLatin1Char('0'));
}

} // namespace

QString chaveAcessoSimulada(const OpcoesEmissorNFe& o, const QDate& emissao, const QString& serie, qint64 numero)
{
    // The fields add up to 2+4+14+2+3+9+1+8 = 43 digits. The issue date must be valid, since an
    // invalid one formats as nothing and shortens the key. The last field is derived from the
    // number: 10 gives 83, written "00000083".
    QString k = digitos(o.uf, 2) + emissao.toString(QStringLiteral("yyMM")) + digitos(o.cnpj, 14) +
                QStringLiteral("55") + digitos(serie, 3) + digitos(QString::number(numero), 9) + QStringLiteral("1") +
                digitos(QString::number(numero * 7 + 13), 8);
    // Weights run 2 to 9 from the rightmost digit leftwards, then start again at 2.
    int soma = 0, peso = 2;
    for (int i = k.size() - 1; i >= 0; --i) {
        soma += k.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so they become 0; a
    // remainder of 5 gives 6.
    k += QString::number(resto < 2 ? 0 : 11 - resto);
    return k;
}

int processarFilaNFe(Connection& c, const OpcoesEmissorNFe& o)
{
    // Read once, so all rows of a pass carry the same processing moment.
    const QDateTime agora = o.agora.isValid() ? o.agora : QDateTime::currentDateTime();
    // The left join keeps rows that have no match in cbd001; they get today's date below.
    const DataSet fila = c.select(QStringLiteral("select n.inc, n.CbdNtfNumero, n.CbdNtfSerie, c.CbddEmi from nfe012 n "
                                                 "left join cbd001 c on c.CbdNtfNumero=n.CbdNtfNumero and "
                                                 "c.CbdNtfSerie=n.CbdNtfSerie and c.CbdCodigoFilial=n.CbdCodigoFilial "
                                                 "where n.CbdProcStatus='N' order by n.inc"));
    int respondidas = 0;
    for (int i = 0; i < fila.recordCount(); ++i) {
        const qint64 numero = fila.field(i, QStringLiteral("CbdNtfNumero")).asInteger();
        const QString serie = fila.field(i, QStringLiteral("CbdNtfSerie")).asString();
        QDate emissao = fila.field(i, QStringLiteral("CbddEmi")).asDate();
        if (!emissao.isValid())
            emissao = agora.date();
        // Decided by number alone, so the same number in two series is rejected in both. A
        // rejected row gets situation 2 and an empty access key.
        const bool rejeita = o.rejeitar.contains(numero);
        // Taken only while still waiting: a row handed back or changed meanwhile is left for the next turn.
        respondidas += int(c.exec(
            QStringLiteral("update nfe012 set CbdProcStatus='X', CbdSituacao=:sit, CbdStsRetCodigo=:codigo, "
                           "CbdStsRetNome=:texto, CbdNFEChaAcesso=:chave, CbdDtaProcessamento=:quando "
                           "where inc=:inc and CbdProcStatus='N'"),
            {{QStringLiteral("sit"), rejeita ? 2 : 1},
             {QStringLiteral("codigo"), rejeita ? o.codigoRejeicao : 100},
             {QStringLiteral("texto"),
              rejeita ? o.textoRejeicao : QStringLiteral("Autorizado o uso da NF-e")},
             {QStringLiteral("chave"), rejeita ? QString() : chaveAcessoSimulada(o, emissao, serie, numero)},
             {QStringLiteral("quando"), agora},
             {QStringLiteral("inc"), fila.field(i, QStringLiteral("inc")).asInteger()}}));
    }
    return respondidas;
}

} // namespace devices
