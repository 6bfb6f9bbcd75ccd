/*
 * Arithmetic, parsing and formatting of amounts held as a 64-bit count of ten-thousandths.
 * Products, quotients, percentages and rounding go through mulDivRound, so they share one rule for
 * halves and for a zero divisor. Text output runs from toSql through toString to format, which
 * rounds first and then splits the integer into units and fraction.
 */
#include "platform/db/Currency.h"

#include <cmath>

namespace {

// a*b/d rounded half away from zero, computed in 128 bits so no overflow for sane amounts.
std::int64_t mulDivRound(std::int64_t a, std::int64_t b, std::int64_t d)
{
    if (d == 0)
        return 0;
    // Rounding is done on magnitudes because integer division cuts toward zero; the sign returns
    // at the end. With a = -12350, b = 1 and d = 100, (12350 + 50) / 100 = 124 gives -124. The
    // quotient must fit in 64 bits.
    __int128 n = static_cast<__int128>(a) * b;
    bool negative = (n < 0) != (d < 0);
    __int128 an = n < 0 ? -n : n;
    __int128 ad = d < 0 ? -static_cast<__int128>(d) : d;
    __int128 q = (an + ad / 2) / ad;
    return static_cast<std::int64_t>(negative ? -q : q);
}

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    return Currency(static_cast<std::int64_t>(std::llround(value * Scale)));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    std::int64_t intPart = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool seenSep = false, anyDigit = false, roundUp = false;
    for (QChar c : t) {
        if (c == u'.' || c == u',') {
            if (seenSep)
                return std::nullopt;
            seenSep = true;
        } else if (c.isDigit()) {
            anyDigit = true;
            int d = c.digitValue();
            if (!seenSep) {
                // Stops before the whole part grows past what 64 bits hold once multiplied by
                // Scale, with room left for the fraction and the round-up.
                if (intPart > (INT64_MAX / Scale - 9) / 10)
                    return std::nullopt;
                intPart = intPart * 10 + d;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                // Only the fifth decimal decides the rounding; later ones are checked as digits
                // but otherwise ignored.
                roundUp = d >= 5;
                ++fracDigits;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Pads to four decimals: "12.5" has frac 5, which becomes 5000.
    for (int i = std::min(fracDigits, 4); i < 4; ++i)
        frac *= 10;
    // The round-up is added to the raw count so that it carries: "0.99995" gives 9999 + 1 = 10000,
    // which is 1.0000.
    std::int64_t v = intPart * Scale + frac + (roundUp ? 1 : 0);
    return Currency(negative ? -v : v);
}

Currency Currency::fromString(QStringView text)
{
    return parse(text).value_or(Currency());
}

Currency Currency::rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t unit = pow10(4 - decimals);
    return Currency(mulDivRound(value_, 1, unit) * unit);
}

Currency Currency::truncated(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    std::int64_t unit = pow10(4 - decimals);
    return Currency((value_ / unit) * unit);
}

QString Currency::toSql() const
{
    return toString(4);
}

QString Currency::toString(int decimals) const
{
    return format(decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0"));
}

QString Currency::format(QStringView mask, QChar decimalSeparator, QChar thousandsSeparator) const
{
    int dot = mask.indexOf(u'.');
    int decimals = 0;
    if (dot >= 0) {
        for (QChar c : mask.mid(dot + 1)) {
            if (c == u'0' || c == u'#')
                ++decimals;
            else
                break;
        }
    }
    bool group = mask.left(dot >= 0 ? dot : mask.size()).contains(u',');
    decimals = std::clamp(decimals, 0, 4);
    // Rounding before the sign is taken makes -0.004 with two decimals print as "0.00", without a
    // minus.
    Currency r = rounded(decimals);
    std::int64_t v = r.value_;
    bool negative = v < 0;
    // Adding 1 before negating keeps the lowest 64-bit value from overflowing.
    std::uint64_t a = negative ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    std::uint64_t units = a / Scale;
    std::uint64_t frac = (a % Scale) / static_cast<std::uint64_t>(pow10(4 - decimals));

    QString intText = QString::number(units);
    if (group) {
        for (int i = intText.size() - 3; i > 0; i -= 3)
            intText.insert(i, thousandsSeparator);
    }
    QString out;
    if (negative && (units != 0 || frac != 0))
        out += QLatin1Char('-');
    out += intText;
    if (decimals > 0) {
        out += decimalSeparator;
        // Leading zeros of the fraction must be restored: 5 hundredths print as "05".
        out += QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    }
    return out;
}

Currency Currency::operator*(Currency o) const
{
    return Currency(mulDivRound(value_, o.value_, Scale));
}

Currency Currency::operator/(Currency o) const
{
    // Scaling the dividend first keeps four decimals: 10 / 4 is 100000 * 10000 / 40000 = 25000, or
    // 2.5.
    return Currency(mulDivRound(value_, Scale, o.value_));
}

Currency Currency::operator/(std::int64_t n) const
{
    return Currency(mulDivRound(value_, 1, n));
}

Currency Currency::percent(Currency pct) const
{
    return Currency(mulDivRound(value_, pct.value_, Scale * 100));
}
