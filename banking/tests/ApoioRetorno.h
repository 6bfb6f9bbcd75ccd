#pragma once
// Return files built for the tests: CNAB 240 (banks 001 and 104) and CNAB 400, each field put at its
// position, the rest blank.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace bankingtest {

// A record of `largura` blanks filled by 1-based inclusive positions.
class Linha {
public:
    explicit Linha(int largura) : s_(largura, QLatin1Char(' ')) {}
    Linha& em(int ini, const QString& t)
    {
        s_.replace(ini - 1, t.size(), t);
        return *this;
    }
    Linha& num(int ini, int fim, qint64 v) { return em(ini, QString::number(v).rightJustified(fim - ini + 1, QLatin1Char('0'))); }
    Linha& data(int ini, const QDate& d, const QString& fmt = QStringLiteral("ddMMyyyy")) { return em(ini, d.toString(fmt)); }
    operator QString() const { return s_; }

private:
    QString s_;
};

// One payment of a CNAB 240 return.
struct Pago240 {
    QString nossoNumero; // as the bank writes it (104: 10 characters, 001: 11)
    QDate vencimento;
    qint64 valor = 0, tarifa = 0, juros = 0, desconto = 0, pago = 0, creditado = 0; // cents
    QDate data;
};

// A CNAB 240 return of a bank ("001" or "104") with its NSA, CRLF line ends.
inline QByteArray retorno240(const QString& banco, int nsa, const QList<Pago240>& pagos, const char* fim = "\r\n")
{
    QStringList l;
    l << Linha(240).em(1, banco + QStringLiteral("00000")).num(158, 163, nsa);
    l << Linha(240).em(1, banco + QStringLiteral("00011")); // batch header
    for (const Pago240& p : pagos) {
        Linha t(240);
        t.em(1, banco).em(14, QStringLiteral("T"));
        if (banco == QLatin1String("001"))
            t.em(38, p.nossoNumero.leftJustified(11));
        else
            t.em(47, p.nossoNumero.leftJustified(10));
        t.data(74, p.vencimento).num(82, 96, p.valor).num(199, 213, p.tarifa);
        l << t;
        l << Linha(240).em(1, banco).em(14, QStringLiteral("U")).num(18, 32, p.juros).num(33, 47, p.desconto)
                 .num(78, 92, p.pago).num(93, 107, p.creditado).data(138, p.data);
    }
    l << Linha(240).em(1, banco + QStringLiteral("00015"));
    l << Linha(240).em(1, banco + QStringLiteral("99999"));
    return (l.join(QString::fromLatin1(fim)) + QString::fromLatin1(fim)).toLatin1();
}

} // namespace bankingtest
