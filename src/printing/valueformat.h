#pragma once
// How a value prints: numbers through the object's number format ("%2.2n"), dates in
// the job's date style, everything else as stored.

#include "core/money.h"
#include "core/thaitext.h"
#include "printing/datasource.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace mer::printing {

// The number formats that templates use, written as in a printf-like format:
// "%W.Dn" groups thousands ("1,234.50"), "%W.Df" does not ("1234.50"), "%d" prints
// a whole number. W pads the text on the left to at least W characters.
struct NumberFormat {
    enum class Kind { General, Grouped, Fixed, Whole };
    Kind kind = Kind::General;
    int width = 0;
    int decimals = 0;

    // "" is General; nullopt for anything that is not one of the forms above.
    static std::optional<NumberFormat> parse(QStringView pattern);
    bool isGeneral() const { return kind == Kind::General; }
    // The same format for a spreadsheet cell ("#,##0.00"); "" for General.
    QString spreadsheetFormat() const;
    friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// The exact value of a number however it arrived: decimal text (PostgreSQL NUMERIC),
// a double, an integer or a Money. nullopt for anything that is not a number, and for
// doubles too large for a Money.
std::optional<Money> exactNumber(const QVariant& value);

// Numbers round half away from zero, on the exact value where there is one.
QString formatNumber(Money value, const NumberFormat& format);
QString formatNumber(double value, const NumberFormat& format);

// The number format applies to numbers, and to text in a numeric column. A null
// value in a numeric column prints as 0 when a number format asks for a number, as
// the database layer reads a NULL amount; any other null prints as "".
QString formatValue(const QVariant& value, FieldType type, const NumberFormat& format, DateStyle style);

} // namespace mer::printing
