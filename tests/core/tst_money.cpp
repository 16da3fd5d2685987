/*
 * Tests the fixed-point Money type, which by these tables counts four decimal places in a 64-bit
 * integer of units, so 1 baht is 10000 units and 1 satang is 100. Each test slot has a _data slot,
 * and QTest runs its rows one at a time. The tests cover parsing text, converting doubles,
 * rounding to satang, the two text forms and scaling by a ratio. The text test feeds the exact
 * form back through the parser, so formatting and parsing must agree. QTEST_APPLESS_MAIN runs them
 * with no application object.
 */
#include "core/money.h"
#include "moneyfixture.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using mer::Money;

class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void fromString_data();
    void fromString();
    void fromDouble_data();
    void fromDouble();
    void roundedTo2_data();
    void roundedTo2();
    void text_data();
    void text();
    void scaled_data();
    void scaled();
};

// The parser accepts grouping commas, blanks, a baht sign and one leading plus or minus. Past the
// fourth decimal it rounds half away from zero, so 0.00005 gives 1 unit and -0.00005 gives -1. The
// units column is read only for rows where ok is true.
void TestMoney::fromString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("units");

    QTest::newRow("one decimal") << u"1234.5"_s << true << qint64{12345000};
    QTest::newRow("negative below one") << u"-0.75"_s << true << qint64{-7500};
    QTest::newRow("thousands separators") << u"1,234.50"_s << true << qint64{12345000};
    QTest::newRow("blanks and baht sign") << u" ฿ 1 234.50 "_s << true << qint64{12345000};
    QTest::newRow("plus sign") << u"+3"_s << true << qint64{30000};
    QTest::newRow("no integer part") << u".5"_s << true << qint64{5000};
    QTest::newRow("trailing point") << u"5."_s << true << qint64{50000};
    QTest::newRow("minus zero") << u"-0"_s << true << qint64{0};
    QTest::newRow("fifth decimal half rounds up") << u"0.00005"_s << true << qint64{1};
    QTest::newRow("fifth decimal half, negative") << u"-0.00005"_s << true << qint64{-1};
    QTest::newRow("just under half rounds down") << u"0.0000499"_s << true << qint64{0};
    // The fifth decimal, 7, rounds the fourth up: 12.3456789 becomes 12.3457, which is 123457
    // units.
    QTest::newRow("many decimals") << u"12.3456789"_s << true << qint64{123457};
    // These four rows pin both ends of the qint64 range. 9223372036854775807 units is
    // 922337203685477.5807, and one unit past either end must fail instead of wrapping around.
    QTest::newRow("largest") << u"922,337,203,685,477.5807"_s << true << std::numeric_limits<qint64>::max();
    QTest::newRow("too large") << u"922337203685477.5808"_s << false << qint64{0};
    QTest::newRow("most negative") << u"-922337203685477.5808"_s << true
                                   << std::numeric_limits<qint64>::min();
    QTest::newRow("too negative") << u"-922337203685477.5809"_s << false << qint64{0};
    QTest::newRow("far too large") << u"99999999999999999999"_s << false << qint64{0};
    // Text with no digits, or with digits in a shape the parser rejects, such as a second sign, an
    // exponent or a second point, gives no value at all rather than zero.
    QTest::newRow("empty") << QString() << false << qint64{0};
    QTest::newRow("blank") << u"   "_s << false << qint64{0};
    QTest::newRow("sign alone") << u"-"_s << false << qint64{0};
    QTest::newRow("point alone") << u"."_s << false << qint64{0};
    QTest::newRow("two points") << u"1.2.3"_s << false << qint64{0};
    QTest::newRow("two signs") << u"--1"_s << false << qint64{0};
    QTest::newRow("sign after digits") << u"1-"_s << false << qint64{0};
    QTest::newRow("exponent") << u"1e5"_s << false << qint64{0};
    QTest::newRow("letters") << u"abc"_s << false << qint64{0};
    // Only ASCII digits count, so digits of another script fail.
    QTest::newRow("Thai digits") << u"๑๒"_s << false << qint64{0};
}

void TestMoney::fromString() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, units);

    // parsed is dereferenced only on rows that expect success. If has_value is wrong, the QCOMPARE
    // above returns first.
    const std::optional<Money> parsed = Money::fromString(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(parsed->units(), units);
}

// fromDouble rounds to four decimals, half away from zero. NaN and infinity give 0, and finite
// values beyond the range clamp to the nearest end.
void TestMoney::fromDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("units");

    QTest::newRow("exact") << 1234.5 << qint64{12345000};
    // The row name says the double lies just below the half, yet it must still give 10001 units,
    // and its negative must give -10001.
    QTest::newRow("binary fraction below the half") << 1.00005 << qint64{10001};
    QTest::newRow("negative half away from zero") << -1.00005 << qint64{-10001};
    // As a double, 0.1 + 0.2 is 0.30000000000000004. The noise past the fourth decimal must
    // vanish, leaving exactly 3000 units.
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << qint64{3000};
    QTest::newRow("below the half") << 0.00004 << qint64{0};
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64{0};
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << qint64{0};
    QTest::newRow("too large saturates") << 1e300 << std::numeric_limits<qint64>::max();
    QTest::newRow("too small saturates") << -1e300 << std::numeric_limits<qint64>::min();
}

void TestMoney::fromDouble() {
    QFETCH(double, value);
    QFETCH(qint64, units);

    QCOMPARE(Money::fromDouble(value).units(), units);
}

// roundedTo2 rounds to a whole satang, a multiple of 100 units, half away from zero. So 10050
// units (1.0050) becomes 10100, and -10050 becomes -10100.
void TestMoney::roundedTo2_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("rounded");

    QTest::newRow("half satang up") << qint64{10050} << qint64{10100};
    QTest::newRow("half satang, negative") << qint64{-10050} << qint64{-10100};
    QTest::newRow("just under half") << qint64{10049} << qint64{10000};
    QTest::newRow("just under half, negative") << qint64{-10049} << qint64{-10000};
    // 9990 units is 0.999, which rounds up to 1.00 and carries out of the satang digits.
    QTest::newRow("carries into baht") << qint64{9990} << qint64{10000};
    QTest::newRow("already whole satang") << qint64{12300} << qint64{12300};
    QTest::newRow("zero") << qint64{0} << qint64{0};
}

void TestMoney::roundedTo2() {
    QFETCH(qint64, units);
    QFETCH(qint64, rounded);

    QCOMPARE(Money::fromUnits(units).roundedTo2().units(), rounded);
}

// toDisplay gives two decimals with comma groups. toDecimalString gives all four decimals with no
// grouping.
void TestMoney::text_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("decimal");

    QTest::newRow("thousands") << qint64{12345000} << u"1,234.50"_s << u"1234.5000"_s;
    QTest::newRow("negative below one") << qint64{-7500} << u"-0.75"_s << u"-0.7500"_s;
    QTest::newRow("zero") << qint64{0} << u"0.00"_s << u"0.0000"_s;
    QTest::newRow("below display precision") << qint64{1} << u"0.00"_s << u"0.0001"_s;
    // -1 unit displays as 0.00, not -0.00, because the sign is dropped once the rounded value is
    // zero. The exact form keeps the sign.
    QTest::newRow("no minus on a zero display") << qint64{-1} << u"0.00"_s << u"-0.0001"_s;
    QTest::newRow("three digits, no separator") << qint64{1000000} << u"100.00"_s << u"100.0000"_s;
    QTest::newRow("exact groups") << qint64{1234567890000} << u"123,456,789.00"_s << u"123456789.0000"_s;
    // 999999.9950 rounds half up to 1,000,000.00 for display, which adds a comma group the exact
    // value lacks.
    QTest::newRow("rounding adds a group") << qint64{9999999950} << u"1,000,000.00"_s << u"999999.9950"_s;
    // The display of the most negative value must round .5808 to .58 without overflowing.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << u"-922,337,203,685,477.58"_s
                                   << u"-922337203685477.5808"_s;
}

void TestMoney::text() {
    QFETCH(qint64, units);
    QFETCH(QString, display);
    QFETCH(QString, decimal);

    const Money money = Money::fromUnits(units);
    QCOMPARE(money.toDisplay(), display);
    QCOMPARE(money.toDecimalString(), decimal);
    // The exact form is what goes to the database and must come back unchanged.
    QCOMPARE(Money::fromString(decimal), std::optional<Money>(money));
}

// scaled computes amount × numerator ÷ denominator and rounds once to the given number of
// decimals, half away from zero. A zero denominator or a NaN factor gives zero.
void TestMoney::scaled_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("numerator");
    QTest::addColumn<double>("denominator");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // 10.05 × 2.5 = 25.125, which is exact at four decimals.
    QTest::newRow("price times quantity") << u"10.05"_s << 2.5 << 1.0 << 4 << u"25.125"_s;
    // 0.0001 × 0.5 = 0.00005. That is a half at the fifth decimal, so it rounds up to 0.0001.
    QTest::newRow("quantity rounds the product") << u"0.0001"_s << 0.5 << 1.0 << 4 << u"0.0001"_s;
    // 10.05 × 0.3 ÷ 100 = 0.03015. 0.3 has no exact double, yet this half must still round up to
    // 0.0302.
    QTest::newRow("inexact rate on a half") << u"10.05"_s << 0.3 << 100.0 << 4 << u"0.0302"_s;
    // 0.50 × 7 ÷ 100 = 0.035, which rounds to 0.04. In the next row -0.035 rounds to -0.04.
    QTest::newRow("tax to satang, half up") << u"0.50"_s << 7.0 << 100.0 << 2 << u"0.04"_s;
    QTest::newRow("tax to satang, negative") << u"-0.50"_s << 7.0 << 100.0 << 2 << u"-0.04"_s;
    // 0.004953 would become 0.0050 at four decimals and then 0.01; once to satang it is 0.00.
    QTest::newRow("no double rounding") << u"0.0757"_s << 7.0 << 107.0 << 2 << u"0.00"_s;
    // 10700 × 7 ÷ 107 is exactly 700.
    QTest::newRow("included tax") << u"10700"_s << 7.0 << 107.0 << 2 << u"700"_s;
    // With zero decimals, 2.5 rounds to 3.
    QTest::newRow("whole baht") << u"2.5"_s << 1.0 << 1.0 << 0 << u"3"_s;
    QTest::newRow("zero denominator") << u"100"_s << 7.0 << 0.0 << 2 << u"0"_s;
    QTest::newRow("NaN factor") << u"100"_s << std::numeric_limits<double>::quiet_NaN() << 1.0 << 4 << u"0"_s;
}

void TestMoney::scaled() {
    QFETCH(QString, amount);
    QFETCH(double, numerator);
    QFETCH(double, denominator);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    // mer::amount is qualified because the fetched column named amount hides the function here.
    // Both sides are compared as Money, so a failure prints through the fixture's toString.
    QCOMPARE(mer::amount(amount).scaled(numerator, denominator, decimals), mer::amount(expected));
}

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
