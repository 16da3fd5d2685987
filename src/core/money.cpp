#include "money.h"

#include <QDebug>
#include <QtNumeric>

#include <cmath>
#include <limits>

namespace mer {

namespace {

// Money travels in QVariants (grid rows, lookup rows): whatever reads one as a
// number or as text gets the exact value, and a bound parameter its decimal text.
const bool kMoneyConverts = [] {
    QMetaType::registerConverter<Money, double>(&Money::toDouble);
    QMetaType::registerConverter<Money, QString>(&Money::toDecimalString);
    return true;
}();

constexpr qint64 kPowersOfTen[] = {1, 10, 100, 1000, 10000};

// Rounds half away from zero. Doubles carry decimal inputs such as 1.00005 or a rate
// of 0.3 only approximately, so a product that should sit exactly on a half can land a
// hair below it; anything within the rounding error of a double of the half counts as the half.
qint64 roundHalfAway(long double x) {
    if (!std::isfinite(x))
        return 0;
    const long double magnitude = std::fabs(x);
    long double whole = std::floor(magnitude);
    // A double carries about 16 significant digits, so its error grows with the
    // magnitude; a tolerance wider than that would round every fraction up.
    const long double tolerance = magnitude * 4e-16L + 1e-12L;
    if (magnitude - whole >= 0.5L - tolerance)
        whole += 1;
    constexpr auto limit = static_cast<long double>(std::numeric_limits<qint64>::max());
    if (whole >= limit)
        return x < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    const auto units = static_cast<qint64>(whole);
    return x < 0 ? -units : units;
}

bool isBlank(QChar c) {
    return c.isSpace();
}

} // namespace

Money Money::fromDouble(double value) {
    return fromUnits(roundHalfAway(static_cast<long double>(value) * Scale));
}

std::optional<Money> Money::fromString(QStringView text) {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        if (isBlank(c) || c == u',' || c == u'฿')
            continue;
        clean.append(c);
    }

    qsizetype pos = 0;
    bool negative = false;
    if (pos < clean.size() && (clean[pos] == u'-' || clean[pos] == u'+')) {
        negative = clean[pos] == u'-';
        ++pos;
    }

    // The magnitude is unsigned so that the most negative amount reads back as well.
    quint64 whole = 0;
    int digits = 0;
    for (; pos < clean.size() && clean[pos].isDigit(); ++pos, ++digits) {
        // isDigit() also accepts Thai and other digits; only ASCII ones are ours.
        const int d = clean[pos].unicode() - u'0';
        if (d < 0 || d > 9)
            return std::nullopt;
        if (qMulOverflow(whole, quint64{10}, &whole) || qAddOverflow(whole, quint64(d), &whole))
            return std::nullopt;
    }

    quint64 fraction = 0;
    bool roundUp = false;
    if (pos < clean.size() && clean[pos] == u'.') {
        ++pos;
        int fractionDigits = 0;
        for (; pos < clean.size() && clean[pos].isDigit(); ++pos, ++digits, ++fractionDigits) {
            const int d = clean[pos].unicode() - u'0';
            if (d < 0 || d > 9)
                return std::nullopt;
            if (fractionDigits < 4)
                fraction = fraction * 10 + d;
            else if (fractionDigits == 4)
                roundUp = d >= 5;
        }
        for (int i = fractionDigits; i < 4; ++i)
            fraction *= 10;
    }
    if (pos != clean.size() || digits == 0)
        return std::nullopt;

    quint64 magnitude = 0;
    if (qMulOverflow(whole, quint64{Scale}, &magnitude) ||
        qAddOverflow(magnitude, fraction + (roundUp ? 1 : 0), &magnitude))
        return std::nullopt;
    constexpr auto largest = static_cast<quint64>(std::numeric_limits<qint64>::max());
    if (magnitude > largest + (negative ? 1 : 0))
        return std::nullopt;
    return fromUnits(negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude));
}

Money Money::scaled(double numerator, double denominator, int decimals) const {
    if (denominator == 0)
        return {};
    decimals = qBound(0, decimals, 4);
    const qint64 step = kPowersOfTen[4 - decimals];
    const long double exact = static_cast<long double>(m_units) * numerator / denominator;
    const qint64 steps = roundHalfAway(exact / step);
    qint64 units = 0;
    if (qMulOverflow(steps, step, &units))
        return fromUnits(steps < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
    return fromUnits(units);
}

QString Money::toDecimalString() const {
    // Through the unsigned magnitude so that the most negative value has one too.
    const quint64 magnitude = m_units < 0 ? 0 - static_cast<quint64>(m_units) : static_cast<quint64>(m_units);
    QString result;
    if (m_units < 0)
        result += u'-';
    result += QString::number(magnitude / Scale);
    result += u'.';
    result += QString::number(magnitude % Scale).rightJustified(4, u'0');
    return result;
}

QString Money::toDisplay() const {
    const qint64 rounded = roundedTo2().units();
    const quint64 magnitude = rounded < 0 ? 0 - static_cast<quint64>(rounded) : static_cast<quint64>(rounded);
    const QString baht = QString::number(magnitude / Scale);

    QString result;
    if (rounded < 0)
        result += u'-';
    const qsizetype lead = baht.size() % 3;
    for (qsizetype i = 0; i < baht.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            result += u',';
        result += baht[i];
    }
    result += u'.';
    result += QString::number(magnitude % Scale / 100).rightJustified(2, u'0');
    return result;
}

QDebug operator<<(QDebug debug, Money money) {
    QDebugStateSaver saver(debug);
    debug.nospace() << "Money(" << money.toDecimalString() << ')';
    return debug;
}

QString countDisplay(double count) {
    const QString shown = Money::fromDouble(count).toDisplay();
    return shown.endsWith(QLatin1StringView(".00")) ? shown.chopped(3) : shown;
}

} // namespace mer
