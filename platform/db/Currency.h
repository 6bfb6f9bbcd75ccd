#pragma once
// Money as the original platform kept it: a 64-bit count of ten-thousandths.
// No floating point is involved in arithmetic, parsing, SQL or formatting.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromUnits(std::int64_t units) { return Currency(units * Scale); }
    // Nearest ten-thousandth, halves away from zero.
    static Currency fromDouble(double value);
    // Parses "-1234.5", "1234,56", "12": digits with one decimal separator ('.' or ',') and an optional sign.
    // More than four decimals are rounded half away from zero. Nothing else is accepted.
    static std::optional<Currency> parse(QStringView text);
    // Like parse but an unparsable text gives zero.
    static Currency fromString(QStringView text);

    constexpr std::int64_t raw() const { return value_; }
    double toDouble() const { return double(value_) / Scale; }
    bool isZero() const { return value_ == 0; }

    // Rounded to the given number of decimals (0..4), halves away from zero, as SQL round() does.
    Currency rounded(int decimals = 2) const;
    // Cut to the given number of decimals, as SQL truncate() does.
    Currency truncated(int decimals = 2) const;

    // Plain SQL decimal literal text with four decimals, e.g. "-12.3400".
    QString toSql() const;
    // Text with the given decimals and '.' as separator, no grouping, e.g. "1234.50".
    QString toString(int decimals = 2) const;
    // The masks of the screens: "##0.00", "#,##0.00", "###,###,##0.00", "##0.000" ...
    // A ',' in the mask groups thousands; the zeros and hashes after the '.' give the decimals.
    QString format(QStringView mask, QChar decimalSeparator = QLatin1Char('.'),
                   QChar thousandsSeparator = QLatin1Char(',')) const;

    constexpr Currency operator-() const { return Currency(-value_); }
    constexpr Currency operator+(Currency o) const { return Currency(value_ + o.value_); }
    constexpr Currency operator-(Currency o) const { return Currency(value_ - o.value_); }
    constexpr Currency& operator+=(Currency o)
    {
        value_ += o.value_;
        return *this;
    }
    constexpr Currency& operator-=(Currency o)
    {
        value_ -= o.value_;
        return *this;
    }
    constexpr Currency operator*(std::int64_t n) const { return Currency(value_ * n); }
    // Product of two amounts (price x quantity with both in ten-thousandths), rounded to 4 decimals.
    Currency operator*(Currency o) const;
    // Quotient rounded to 4 decimals; division by zero gives zero.
    Currency operator/(Currency o) const;
    Currency operator/(std::int64_t n) const;
    // Percentage of this amount: amount * percent / 100, rounded to 4 decimals.
    Currency percent(Currency pct) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t v) : value_(v) {}
    std::int64_t value_ = 0;
};

Q_DECLARE_METATYPE(Currency)
