/*
 * Computes and checks the modulus 11 digits of both taxpayer numbers and formats them. One routine
 * serves both, with a flag for the weight cycle, and the pair check runs it twice because the
 * second digit also covers the first.
 */
#include "core/ValidaCPFCNPJ.h"

namespace {

int cpfCnpjCheckDigit(const QString& base, bool wrapWeights)
{
    int sum = 0;
    int weight = 2;
    for (int i = base.size() - 1; i >= 0; --i) {
        // For the CPF base 111444777 the weights 2 to 10 from the right give 162; 162 % 11 is 8,
        // so the digit is 11 - 8 = 3.
        sum += (base.at(i).unicode() - u'0') * weight;
        ++weight;
        if (wrapWeights && weight > 9)
            weight = 2;
    }
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return r < 2 ? 0 : 11 - r;
}

bool cpfCnpjAllDigits(const QString& text, int count)
{
    if (text.size() < count)
        return false;
    for (int i = 0; i < count; ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    return true;
}

bool cpfCnpjCheckPair(const QString& text, int baseLength, bool wrapWeights)
{
    // This test comes first because the code below indexes up to baseLength + 1 and subtracts '0'
    // without checking.
    if (!cpfCnpjAllDigits(text, baseLength + 2))
        return false;
    QString base = text.left(baseLength);
    const int first = cpfCnpjCheckDigit(base, wrapWeights);
    // The computed digit is appended, not the typed one: 1114447773 sums to 204, remainder 6, so
    // the second digit is 5.
    base += QChar(u'0' + first);
    const int second = cpfCnpjCheckDigit(base, wrapWeights);
    return text.at(baseLength).unicode() - u'0' == first && text.at(baseLength + 1).unicode() - u'0' == second;
}

} // namespace

int DigitoCNPJ(const QString& base)
{
    return cpfCnpjCheckDigit(base, true);
}
int DigitoCPF(const QString& base)
{
    return cpfCnpjCheckDigit(base, false);
}

bool ValidaCPF(const QString& cpf)
{
    return cpfCnpjCheckPair(cpf, 9, false);
}
bool ValidaCNPJ(const QString& cnpj)
{
    return cpfCnpjCheckPair(cnpj, 12, true);
}

QString FormataCPFCNPJ(const QString& texto)
{
    QString t = texto;
    t.remove(u'.').remove(u'-').remove(u'/');
    if (t.size() == 11)
        return t.left(3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 3) + u'-' + t.mid(9, 2);
    if (t.size() == 14)
        return t.left(2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' + t.mid(12, 2);
    return t;
}

QString SomenteDigitos(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}
