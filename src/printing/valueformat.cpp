/*
 * Turns report values into text under a NumberFormat. NumberFormat::parse reads patterns of the
 * form "%[width][.decimals]n|f|d". formatValue handles dates itself and otherwise chooses between
 * the general text, an exact Money path and a double path. Both number paths round halves away
 * from zero and finish in assemble, which adds grouping, the sign and padding.
 */
#include "printing/valueformat.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

constexpr qint64 kPowersOfTen[] = {1, 10, 100, 1000, 10000};
// Beyond this a double no longer fits a Money and is formatted as a double.
constexpr double kMoneyLimit = 9.0e14;

// Inserts a comma before each group of three digits counted from the right. "1234567" has n = 7,
// so commas go before i = 1 and i = 4, giving "1,234,567".
QString grouped(const QString& digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}

// The zero test ignores commas and the dot, so a negative value that rounds to "0.00" prints
// without a sign. Padding is added on the left up to width; text that is already longer is never
// cut.
QString assemble(bool negative, const QString& whole, const QString& fraction, const NumberFormat& format) {
    QString text = format.kind == NumberFormat::Kind::Grouped ? grouped(whole) : whole;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    // "-0.00" would alarm a reader; a value that rounds to zero has no sign.
    const bool allZero =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'0' || !c.isDigit(); });
    if (negative && !allZero)
        text.prepend(u'-');
    if (text.size() < format.width)
        text = QString(format.width - text.size(), u' ') + text;
    return text;
}

// "12.3400" becomes "12.34" and "5.000" becomes "5". Text without a dot, such as "100", keeps its
// zeros.
QString trimmedDecimal(QString text) {
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// Doubles get 15 significant digits, Money gets its decimal string with trailing zeros trimmed,
// and anything else uses QVariant's own text.
QString generalNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        if (value.metaType() == QMetaType::fromType<Money>())
            return trimmedDecimal(value.value<Money>().toDecimalString());
        return value.toString();
    }
}

bool isDoubleType(const QVariant& value) {
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace

// An empty or blank pattern yields the default-constructed format. "%12.2n" gives width 12,
// decimals 2 and the grouped kind. "%.n" is refused because a dot must be followed by digits.
std::optional<NumberFormat> NumberFormat::parse(QStringView pattern) {
    NumberFormat f;
    pattern = pattern.trimmed();
    if (pattern.isEmpty())
        return f;
    if (!pattern.startsWith(u'%') || pattern.size() < 2)
        return std::nullopt;
    qsizetype i = 1;
    // When no digits are found, this sets the value to 0 and returns false.
    auto readInt = [&](int& out) {
        const qsizetype start = i;
        while (i < pattern.size() && pattern.at(i).isDigit())
            ++i;
        out = i > start ? pattern.mid(start, i - start).toInt() : 0;
        return i > start;
    };
    readInt(f.width);
    if (i < pattern.size() && pattern.at(i) == u'.') {
        ++i;
        if (!readInt(f.decimals))
            return std::nullopt;
    }
    // The kind letter must be the last character, and the width may not exceed 40 or the decimals
    // 10.
    if (i != pattern.size() - 1 || f.width > 40 || f.decimals > 10)
        return std::nullopt;
    switch (pattern.at(i).toLower().unicode()) {
    case u'n':
        f.kind = Kind::Grouped;
        break;
    case u'f':
        f.kind = Kind::Fixed;
        break;
    case u'd':
        f.kind = Kind::Whole;
        f.decimals = 0;
        break;
    default:
        return std::nullopt;
    }
    return f;
}

// Width is ignored. "%10.2n" gives "#,##0.00", "%f" gives "0", and a general format gives an empty
// string.
QString NumberFormat::spreadsheetFormat() const {
    if (kind == Kind::General)
        return {};
    QString f = kind == Kind::Grouped ? u"#,##0"_s : u"0"_s;
    if (decimals > 0)
        f += u'.' + QString(decimals, u'0');
    return f;
}

// Integers and doubles at or beyond kMoneyLimit, and non-finite doubles, return nullopt so that
// callers fall back to the double path. Text is trimmed, and blank text returns nullopt before it
// reaches Money::fromString.
std::optional<Money> exactNumber(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort: {
        const qint64 whole = value.toLongLong();
        if (std::abs(static_cast<double>(whole)) >= kMoneyLimit)
            return std::nullopt;
        return Money::fromUnits(whole * Money::Scale);
    }
    case QMetaType::ULongLong: {
        const quint64 whole = value.toULongLong();
        if (static_cast<double>(whole) >= kMoneyLimit)
            return std::nullopt;
        return Money::fromUnits(static_cast<qint64>(whole) * Money::Scale);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::abs(d) >= kMoneyLimit)
            return std::nullopt;
        return Money::fromDouble(d);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        return Money::fromString(text);
    }
    default:
        return std::nullopt;
    }
}

// Works on Money's integer units, which carry four decimals. With 2 decimals, units 123456 give
// divisor 100, q = 1234 and r = 56. Since 112 ≥ 100, q becomes 1235 and the result is "12.35".
// Units -123450 round to -1235 the same way.
QString formatNumber(Money value, const NumberFormat& format) {
    if (format.kind == NumberFormat::Kind::General)
        return trimmedDecimal(value.toDecimalString());
    if (format.decimals > 4)
        return formatNumber(value.toDouble(), format);
    const qint64 divisor = kPowersOfTen[4 - format.decimals];
    const qint64 units = value.units();
    qint64 q = units / divisor;
    const qint64 r = units % divisor;
    if (2 * std::abs(r) >= divisor)
        q += units < 0 ? -1 : 1;
    const bool negative = q < 0;
    // Computing -(q+1)+1 in unsigned arithmetic avoids negating the lowest qint64, which would
    // overflow.
    const quint64 magnitude = negative ? static_cast<quint64>(-(q + 1)) + 1 : static_cast<quint64>(q);
    const quint64 scale = static_cast<quint64>(kPowersOfTen[format.decimals]);
    const QString whole = QString::number(magnitude / scale);
    // The fraction is padded with leading zeros to the number of decimals, so a remainder of 5
    // with 2 decimals prints as "05".
    const QString fraction =
        format.decimals > 0 ? u"%1"_s.arg(magnitude % scale, format.decimals, 10, QChar(u'0')) : QString();
    return assemble(negative, whole, fraction, format);
}

QString formatNumber(double value, const NumberFormat& format) {
    if (!std::isfinite(value))
        return QString::number(value);
    if (format.kind == NumberFormat::Kind::General)
        return QString::number(value, 'g', 15);
    // std::round rounds halves away from zero, as the exact path does.
    const double scale = std::pow(10.0, format.decimals);
    // Values of 1e15 or more are not scaled before rounding, so multiplying by the scale cannot
    // lose their digits.
    const double rounded = std::abs(value) < 1e15 ? std::round(value * scale) / scale : value;
    const QString text = QString::number(std::abs(rounded), 'f', format.decimals);
    const qsizetype dot = text.indexOf(u'.');
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    return assemble(rounded < 0, whole, fraction, format);
}

// A null value in a numeric column with a set format prints as formatted zero; for example, "%.2f"
// gives "0.00". Any other null prints empty. In a date column, text is read as an ISO date from
// its first ten characters and printed as stored when that fails.
QString formatValue(const QVariant& value, FieldType type, const NumberFormat& format, DateStyle style) {
    const bool numericColumn = type == FieldType::Number || type == FieldType::Integer;
    if (value.isNull())
        return !format.isGeneral() && numericColumn ? formatNumber(Money(), format) : QString();
    const int id = value.metaType().id();
    if (id == QMetaType::QDate)
        return mer::formatDate(value.toDate(), style);
    if (id == QMetaType::QDateTime)
        return mer::formatDate(value.toDateTime().date(), style);
    if (type == FieldType::Date) {
        const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return date.isValid() ? mer::formatDate(date, style) : value.toString();
    }
    if (format.isGeneral())
        return generalNumber(value);
    // Text is a number only in a numeric column (PostgreSQL hands NUMERIC over as
    // text); a code such as "001" in a text column prints as stored.
    if ((id == QMetaType::QString || id == QMetaType::QByteArray) && !numericColumn)
        return value.toString();
    if (format.decimals > 4 && value.metaType() != QMetaType::fromType<Money>()) {
        // Beyond a Money's four decimals only the double has the digits.
        bool ok = false;
        // If the value cannot become a double, it falls through to the exact path below.
        const double d = value.toDouble(&ok);
        if (ok)
            return formatNumber(d, format);
    }
    // If there is no exact Money, a double is still formatted as a double, and anything else
    // prints as its text.
    if (auto exact = exactNumber(value))
        return formatNumber(*exact, format);
    if (isDoubleType(value))
        return formatNumber(value.toDouble(), format);
    return value.toString();
}

} // namespace mer::printing
