// How values print: number formats over every form a number arrives in, dates in
// the job's date style.

#include "printing/valueformat.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::printing;

class TestValueFormat : public QObject {
    Q_OBJECT

private slots:
    // In the patterns, the letter picks the style (n grouped, f fixed, d whole), the digits after
    // the dot are the decimals and the digits before it are the width. An empty pattern is valid
    // and means no format.
    void parsesFormats_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("spreadsheet");

        QTest::newRow("grouped, two decimals") << u"%2.2n"_s << true << u"#,##0.00"_s;
        QTest::newRow("fixed") << u"%2.2f"_s << true << u"0.00"_s;
        QTest::newRow("grouped whole") << u"%.0n"_s << true << u"#,##0"_s;
        QTest::newRow("whole") << u"%d"_s << true << u"0"_s;
        QTest::newRow("none") << u""_s << true << u""_s;
        // Invalid patterns: a missing %, an unknown letter, a dot with no decimals after it, and
        // text after the letter.
        QTest::newRow("no percent") << u"2.2n"_s << false << QString();
        QTest::newRow("unknown letter") << u"%2.2x"_s << false << QString();
        QTest::newRow("dot without decimals") << u"%2.n"_s << false << QString();
        QTest::newRow("trailing text") << u"%2.2n baht"_s << false << QString();
    }
    void parsesFormats() {
        QFETCH(QString, pattern);
        QFETCH(bool, valid);
        QFETCH(QString, spreadsheet);
        const auto format = NumberFormat::parse(pattern);
        // An invalid pattern gives an empty optional, so only the valid rows compare their
        // spreadsheet form.
        QCOMPARE(format.has_value(), valid);
        if (format)
            QCOMPARE(format->spreadsheetFormat(), spreadsheet);
    }

    void formatsValues_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");

        // Types are stored as int in the data table and turned back into FieldType in
        // formatsValues.
        const int number = int(FieldType::Number);
        const int text = int(FieldType::Text);
        QTest::newRow("numeric text") << QVariant(u"1234.5000"_s) << number << u"%2.2n"_s << u"1,234.50"_s;
        // Decimal text rounds half up, so 0.125 gives 0.13, and a negative half rounds away from
        // zero, so -2.345 gives -2.35.
        QTest::newRow("numeric text rounds half up")
            << QVariant(u"0.125"_s) << number << u"%2.2n"_s << u"0.13"_s;
        QTest::newRow("negative rounds away from zero")
            << QVariant(u"-2.345"_s) << number << u"%2.2n"_s << u"-2.35"_s;
        // 1.005 as a double is 1.00499999...; rounding the exact four-decimal value is what a user expects.
        QTest::newRow("double on a half") << QVariant(1.005) << number << u"%2.2n"_s << u"1.01"_s;
        QTest::newRow("millions") << QVariant(1234567.891) << number << u"%2.2n"_s << u"1,234,567.89"_s;
        QTest::newRow("integer") << QVariant(qint64(42)) << int(FieldType::Integer) << u"%2.2n"_s
                                 << u"42.00"_s;
        // By these two rows, fromUnits(12345678) is 1234.5678 and rounds to 1,234.57, and
        // fromUnits(15000) is 1.5.
        QTest::newRow("money") << QVariant::fromValue(Money::fromUnits(12345678)) << number << u"%2.2n"_s
                               << u"1,234.57"_s;
        QTest::newRow("fixed has no separators") << QVariant(1234.5) << number << u"%2.2f"_s << u"1234.50"_s;
        // %d rounds 1234.5 to 1235 with no separators.
        QTest::newRow("whole number") << QVariant(1234.5) << number << u"%d"_s << u"1235"_s;
        // Width 6 pads "5.0" on the left with three spaces.
        QTest::newRow("width pads") << QVariant(5) << number << u"%6.1f"_s << u"   5.0"_s;
        // -0.001 rounds to zero and prints with no minus sign.
        QTest::newRow("tiny negative has no sign") << QVariant(-0.001) << number << u"%2.2n"_s << u"0.00"_s;
        // A null number prints as zero when there is a format, and as empty text when there is
        // none.
        QTest::newRow("null number is zero") << QVariant() << number << u"%2.2n"_s << u"0.00"_s;
        QTest::newRow("null without format") << QVariant() << number << u""_s << u""_s;
        // A value too large for Money still prints in full with grouping.
        QTest::newRow("too large for money")
            << QVariant(1.5e15) << number << u"%2.2n"_s << u"1,500,000,000,000,000.00"_s;
        QTest::newRow("six decimals") << QVariant(u"1.23456789"_s) << number << u"%2.6n"_s << u"1.234568"_s;
        // Text that is not a number prints as it is, and a Text column ignores the number format
        // even for numeric text.
        QTest::newRow("text stays text") << QVariant(u"N/A"_s) << number << u"%2.2n"_s << u"N/A"_s;
        QTest::newRow("numeric text in a text column") << QVariant(u"1"_s) << text << u"%2.2n"_s << u"1"_s;
        QTest::newRow("null in a text column") << QVariant() << text << u"%2.2n"_s << u""_s;
        QTest::newRow("code keeps zeros") << QVariant(u"007"_s) << text << u""_s << u"007"_s;
        QTest::newRow("double without format") << QVariant(2.5) << number << u""_s << u"2.5"_s;
        QTest::newRow("money without format")
            << QVariant::fromValue(Money::fromUnits(15000)) << number << u""_s << u"1.5"_s;
    }
    void formatsValues() {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // The parse result is dereferenced, so every row's format must be valid; the empty pattern
        // counts as valid.
        QCOMPARE(formatValue(value, FieldType(type), *NumberFormat::parse(format), DateStyle::Christian),
                 expected);
    }

    void formatsDates_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("buddhist");
        QTest::addColumn<QString>("expected");

        const int date = int(FieldType::Date);
        // The Buddhist era adds 543 to the year (2006 gives 2549, 2024 gives 2567); dates print as
        // day/month/year with two-digit day and month.
        QTest::newRow("Buddhist era") << QVariant(QDate(2006, 9, 5)) << date << true << u"05/09/2549"_s;
        QTest::newRow("Christian era") << QVariant(QDate(2006, 9, 5)) << date << false << u"05/09/2006"_s;
        // The time part is dropped, so 23:59 on 31 December still prints as that day.
        QTest::newRow("date and time prints the date")
            << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59))) << date << true << u"31/12/2567"_s;
        QTest::newRow("ISO text in a date column")
            << QVariant(u"2024-02-29"_s) << date << true << u"29/02/2567"_s;
        // A QDate prints as a date even in a Text column, so the value's own type decides here.
        QTest::newRow("a date in a text column is still a date")
            << QVariant(QDate(2024, 1, 1)) << int(FieldType::Text) << true << u"01/01/2567"_s;
        // Text that does not parse as a date is printed unchanged.
        QTest::newRow("not a date") << QVariant(u"soon"_s) << date << true << u"soon"_s;
        QTest::newRow("null date") << QVariant() << date << true << u""_s;
    }
    void formatsDates() {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(bool, buddhist);
        QFETCH(QString, expected);
        const DateStyle style = buddhist ? DateStyle::BuddhistEra : DateStyle::Christian;
        // The number format passed here is fixed; dates do not use it.
        QCOMPARE(formatValue(value, FieldType(type), *NumberFormat::parse(u"%2.2n"_s), style), expected);
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the .moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestValueFormat)
#include "tst_valueformat.moc"
