#pragma once
// Return files built for the tests: CNAB 240 (banks 001 and 104) and CNAB 400, each field put at its
// position, and written where the return is read from. A CNAB 400 record is blank elsewhere; in a
// CNAB 240 record every position no field is read from holds a '9', so a field read from one position
// too early takes a digit that is not its own (and the tests' amounts that fill their whole field show
// one read from too late).

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace bankingtest {

// A record of `largura` blanks filled by 1-based inclusive positions.
class Linha {
public:
    explicit Linha(int largura, QChar fundo = QLatin1Char(' ')) : s_(largura, fundo) {}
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
    QString nossoNumero; // as the bank writes it (104: 10 characters; 001: 11 and its check digit, or 17)
    QDate vencimento;
    qint64 valor = 0, tarifa = 0, juros = 0, desconto = 0, pago = 0, creditado = 0; // cents
    QDate data;                              // invalid: written as zeros
    QDate credito;                           // invalid: the day after the payment's
    QString movimento = QStringLiteral("06"); // the movement code of segments T and U (06: liquidation)
};

// A payment of `valor` due 10/12/2026 and paid on 12/12/2026 with interest and discount, the fee taken from
// what is credited.
inline Pago240 pago240(const QString& nossoNumero, qint64 valor, qint64 juros = 0, qint64 desconto = 0,
                       qint64 tarifa = 0)
{
    Pago240 p;
    p.nossoNumero = nossoNumero;
    p.vencimento = QDate(2026, 12, 10);
    p.valor = valor;
    p.juros = juros;
    p.desconto = desconto;
    p.tarifa = tarifa;
    p.pago = valor + juros - desconto;
    p.creditado = p.pago - tarifa;
    p.data = QDate(2026, 12, 12);
    return p;
}

// A CNAB 240 record: 240 positions of '9' to be filled.
inline Linha registro240() { return Linha(240, QLatin1Char('9')); }

// A CNAB 240 return of a bank ("001" or "104") with its NSA, CRLF line ends. The fields, at exactly the
// positions the return is read at:
//   file header: 1-8 bank + "00000", 144-151 date of the file, 158-163 NSA;
//   segment T: 1-3 bank, 14 "T", 16-17 movement, nosso número at 38-57 left-aligned and blank after it
//              (001) or at 47-56 (104), 74-81 due date, 84-96 value, 201-213 fee;
//   segment U: 1-3 bank, 14 "U", 16-17 movement, 19-32 interest, 34-47 discount, 83-92 amount paid,
//              98-107 amount credited, 138-145 date of the payment, 146-153 date of the credit.
inline QByteArray retorno240(const QString& banco, int nsa, const QList<Pago240>& pagos, const char* fim = "\r\n",
                             const QDate& dataArquivo = QDate(2026, 12, 13))
{
    QStringList l;
    Linha cabecalho = registro240().em(1, banco + QStringLiteral("00000")).num(158, 163, nsa);
    cabecalho.em(144, dataArquivo.isValid() ? dataArquivo.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"));
    l << cabecalho;
    l << registro240().em(1, banco + QStringLiteral("00011")); // batch header
    for (const Pago240& p : pagos) {
        Linha t = registro240();
        t.em(1, banco).em(14, QStringLiteral("T")).em(16, p.movimento);
        if (banco == QLatin1String("001"))
            t.em(38, p.nossoNumero.leftJustified(20));
        else
            t.em(47, p.nossoNumero.leftJustified(10));
        t.data(74, p.vencimento).num(84, 96, p.valor).num(201, 213, p.tarifa);
        l << t;
        const QDate credito = p.credito.isValid() ? p.credito : p.data.addDays(1);
        l << registro240().em(1, banco).em(14, QStringLiteral("U")).em(16, p.movimento).num(19, 32, p.juros)
                 .num(34, 47, p.desconto).num(83, 92, p.pago).num(98, 107, p.creditado)
                 .em(138, p.data.isValid() ? p.data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"))
                 .em(146, credito.isValid() ? credito.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"));
    }
    l << registro240().em(1, banco + QStringLiteral("00015"));
    l << registro240().em(1, banco + QStringLiteral("99999"));
    return (l.join(QString::fromLatin1(fim)) + QString::fromLatin1(fim)).toLatin1();
}

// A CNAB 400 return of a bank ("001", "104", ...): the header ("02RETORNO", the bank at 77), then the
// detail records as given, each line ended by CRLF.
inline QByteArray retorno400(const QString& banco, const QStringList& detalhes)
{
    QString texto = QString(Linha(400).em(1, QStringLiteral("02RETORNO")).em(77, banco)) + QStringLiteral("\r\n");
    for (const QString& d : detalhes)
        texto += d + QStringLiteral("\r\n");
    return texto.toLatin1();
}

// Writes a return file where the program is to read it, making its folder; false when it cannot.
inline bool gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace bankingtest
