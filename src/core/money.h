#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

class QDebug;

namespace mer {

// An exact amount of money: a whole count of ten-thousandths of a baht, the same
// resolution as the NUMERIC(19,4) columns it is stored in. Doubles appear only at the
// edges (quantities, rates, legacy callers) and are rounded on the way in.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units) {
        Money m;
        m.m_units = units;
        return m;
    }
    // Rounds half away from zero to four decimals. NaN and infinities give zero; values
    // beyond the representable range saturate.
    static Money fromDouble(double value);
    // Accepts what a user or a numeric field produces: "1234.5", "-0.75", "1,234.50",
    // surrounding or inner blanks and a "฿" sign. More than four decimals are rounded
    // half away from zero. Anything else, an empty text included, gives nullopt.
    static std::optional<Money> fromString(QStringView text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / Scale; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr Money abs() const { return fromUnits(m_units < 0 ? -m_units : m_units); }

    // Half away from zero, computed on the exact units so 1.005 really becomes 1.01.
    constexpr Money roundedTo2() const {
        const qint64 q = m_units / 100;
        const qint64 r = m_units % 100;
        if (r >= 50)
            return fromUnits((q + 1) * 100);
        if (r <= -50)
            return fromUnits((q - 1) * 100);
        return fromUnits(q * 100);
    }

    // this × numerator ÷ denominator, rounded half away from zero to `decimals` (0 to 4).
    // Worked in extended precision so that a product which is exactly a half at the
    // target precision is not pushed to the wrong side by binary fractions of the rate.
    // A zero denominator or a non-finite result gives zero.
    Money scaled(double numerator, double denominator, int decimals = 4) const;
    // `rate` percent of this amount, to four decimals.
    Money percent(double rate) const { return scaled(rate, 100.0); }

    // "1234.5000": exact, no separators; what is bound to a NUMERIC parameter.
    QString toDecimalString() const;
    // "1,234.50": rounded to two decimals, thousands separators, "-" when negative.
    QString toDisplay() const;

    constexpr Money operator-() const { return fromUnits(-m_units); }
    constexpr Money& operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    // Price × quantity, rounded to four decimals.
    friend Money operator*(Money a, double quantity) { return a.scaled(quantity, 1.0); }
    friend Money operator*(double quantity, Money a) { return a.scaled(quantity, 1.0); }

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    qint64 m_units = 0;
};

QDebug operator<<(QDebug debug, Money money);

// A count as people read it: "1,922" when whole, "2.50" otherwise (two
// decimals, thousands separators).
QString countDisplay(double count);

} // namespace mer
