/*
 * Computes the check digits, the 44-digit barcode and the typed line of a bank slip, as text. The
 * due date becomes a factor and the amount a count of centavos; both join the bank's 25-digit free
 * field in CodigoBarras, whose result LinhaDigitavel regroups for typing. Input that fits no
 * layout mostly gives an empty string, while a non-digit reaching a check-digit sum throws
 * std::invalid_argument. No state is kept between calls.
 */
#include "banking/CodigosBoleto.h"

#include "core/Helpers.h"

#include <limits>
#include <stdexcept>

namespace banking {

namespace {

int digito(QChar c)
{
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um dígito válido para o cálculo do boleto.").arg(c).toStdString());
    return c.unicode() - u'0';
}

// The sum of the digits times the weights given from the rightmost digit, repeated in turn.
int somaPonderada(const QString& digitos, std::initializer_list<int> pesos)
{
    int total = 0;
    auto p = pesos.begin();
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        total += digito(digitos.at(i)) * *p;
        // The weights start over when the digits outnumber them.
        if (++p == pesos.end())
            p = pesos.begin();
    }
    return total;
}

// An integer read from a text of digits only (the bank-004 fields); anything else throws.
qint64 inteiro(const QString& texto, const char* campo)
{
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    // toLongLong also takes signs and surrounding spaces, hence the digit test; soDigitos accepts
    // an empty text.
    if (!ok || texto.isEmpty() || !soDigitos(texto))
        throw std::invalid_argument(
            QStringLiteral("\"%1\" não é um número válido (%2).").arg(texto, QLatin1String(campo)).toStdString());
    return n;
}

} // namespace

// True for an empty text, so callers test the length themselves.
bool soDigitos(const QString& t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Rounds to centavos first; raw() counts ten-thousandths, so 12.34 is 123400 and gives 1234.
// Beyond the qint32 range it throws instead of wrapping.
qint32 CentavosDoValor(Currency valor)
{
    const qint64 centavos = valor.rounded(2).raw() / 100;
    if (centavos > std::numeric_limits<qint32>::max() || centavos < -std::numeric_limits<qint32>::max())
        throw std::invalid_argument(QStringLiteral("O valor %1 não cabe no boleto (máximo 21.474.836,47).")
                                        .arg(valor.toString())
                                        .toStdString());
    return qint32(centavos);
}

// Day 1000 counted from 1997-10-07, the first with a four-digit factor.
QDate primeiroVencimentoComFator()
{
    return QDate(2000, 7, 3);
}

QString FatorVencimento(const QDate& vencimento)
{
    if (!vencimento.isValid() || vencimento < primeiroVencimentoComFator())
        return QString();
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    // The factor runs from 1000 to 9999 and starts over: day 9999 (2025-02-21) gives 9999, day
    // 10000 gives 1000 again.
    return QString::number((dias - 1000) % 9000 + 1000);
}

QString DigitoModulo10(const QString& digitos)
{
    int total = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digito(digitos.at(i)) * peso;
        // A two-digit product adds its digits: 8 * 2 = 16 adds 7.
        total += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return QString::number((10 - total % 10) % 10);
}

QString DigitoModulo11(const QString& digitos)
{
    const int r = somaPonderada(digitos, {2, 3, 4, 5, 6, 7, 8, 9}) % 11;
    // Remainders 0 and 1 would give 11 and 10, not single digits, so both become 1.
    return QString::number(r <= 1 ? 1 : 11 - r);
}

// Weights fall from 9, so the remainder itself is the digit; 10 becomes "X".
QString DigitoNossoNumero(const QString& digitos)
{
    const int r = somaPonderada(digitos, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return r == 10 ? QStringLiteral("X") : QString::number(r);
}

// Same sum as DigitoNossoNumero, but 10 becomes "0": "104" gives 4*9 + 0*8 + 1*7 = 43, remainder
// 10, so "0".
QString DigitoBanco(const QString& codigoBanco)
{
    const int r = somaPonderada(codigoBanco, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    return r == 10 ? QStringLiteral("0") : QString::number(r);
}

QString CodigoBarras(const QString& nossoNumero, const QString& banco, const QString& agencia,
                     const QString& codigoConta, const QString& operacao, const QString& carteira,
                     const QDate& vencimento, Currency valor)
{
    const QString fator = FatorVencimento(vencimento);
    if (fator.size() != 4 || valor < Currency())
        return QString();
    const QString valor10 = InteiroComZeros(valor.rounded(2).raw() / 100, 10);
    if (!soDigitos(valor10))
        return QString();

    // Agência, account and carteira are joined as given, so they must arrive already padded; an
    // unknown bank or nosso número length leaves this empty.
    QString livre;
    if (banco == QLatin1String("001")) {
        if (nossoNumero.size() == 11)
            livre = nossoNumero + agencia + codigoConta + carteira;
        else if (nossoNumero.size() == 17)
            livre = QStringLiteral("000000") + nossoNumero + carteira;
    } else if (banco == QLatin1String("104")) {
        if (nossoNumero.size() == 10)
            livre = nossoNumero + agencia + operacao + codigoConta;
    } else if (banco == QLatin1String("004")) {
        // Here a text that isn't a number throws instead of giving an empty barcode.
        const QString nn = InteiroComZeros(inteiro(nossoNumero, "nosso número"), 7);
        const QString conta = InteiroComZeros(inteiro(codigoConta, "código do cedente"), 8);
        livre = agencia + conta + nn + DigitoModulo11(nn) + carteira + QStringLiteral("000");
    }
    if (livre.size() != 25 || !soDigitos(livre))
        return QString();
    const QString semDigito = banco + QStringLiteral("9") + fator + valor10 + livre;
    if (semDigito.size() != 43 || !soDigitos(semDigito))
        return QString();
    // The check digit covers the other 43 digits and goes in fifth, after bank and currency digit.
    return semDigito.left(4) + DigitoModulo11(semDigito) + semDigito.mid(4);
}

QString LinhaDigitavel(const QString& b)
{
    if (b.size() != 44 || !soDigitos(b))
        return QString();
    // Each field gets its own modulo 10 digit, then a dot after the fifth character.
    auto campo = [](const QString& d) {
        const QString c = d + DigitoModulo10(d);
        return c.left(5) + QStringLiteral(".") + c.mid(5);
    };
    const QString dois = QStringLiteral("  ");
    // The free field starts at index 19; the barcode's check digit, then factor and amount, close
    // the line.
    return campo(b.mid(0, 4) + b.mid(19, 5)) + dois + campo(b.mid(24, 10)) + dois + campo(b.mid(34, 10)) + dois +
           b.mid(4, 1) + dois + b.mid(5, 14);
}

// Both forms make the ten digits CodigoBarras expects for bank 104: 123 gives "8200000123" for SR
// and "9000000123" for CR.
QString NossoNumeroCarteira(qint64 sequencial, const QString& carteira)
{
    if (carteira == QLatin1String("SR"))
        return QStringLiteral("82") + InteiroComZeros(sequencial, 8);
    if (carteira == QLatin1String("CR"))
        return QStringLiteral("9") + InteiroComZeros(sequencial, 9);
    return QString();
}

QString NossoNumeroSequencial(qint64 sequencial)
{
    return InteiroComZeros(sequencial, 7);
}

} // namespace banking
