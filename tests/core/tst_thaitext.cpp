/*
 * Tests the Thai text helpers: spelling an amount in Thai words, naming months by number, and
 * converting a Christian-era date string to the Buddhist era. It also tests formatting and parsing
 * dd/MM/yyyy dates. Parsing and Christian formatting are checked against each other, so a parsed
 * date must print back as its trimmed input.
 */
#include "core/thaitext.h"
#include "moneyfixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestThaiText : public QObject {
    Q_OBJECT

private slots:
    void bahtText_data();
    void bahtText();
    void monthName_data();
    void monthName();
    void eraDate_data();
    void eraDate();
    void formatDate_data();
    void formatDate();
    void parseDate_data();
    void parseDate();
};

// bahtText first rounds the amount to satang, half away from zero, and then spells the baht and
// satang parts. Whole amounts all end with the same closing word, and an amount under one baht
// spells only the satang.
void TestThaiText::bahtText_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");

    QTest::newRow("1.00") << u"1.00"_s << u"หนึ่งบาทถ้วน"_s;
    // Rows 10 through 21, and the satang 11 and 21 rows, each pin a distinct spelling of the tens
    // and ones places.
    QTest::newRow("10") << u"10"_s << u"สิบบาทถ้วน"_s;
    QTest::newRow("11") << u"11"_s << u"สิบเอ็ดบาทถ้วน"_s;
    QTest::newRow("12") << u"12"_s << u"สิบสองบาทถ้วน"_s;
    QTest::newRow("20") << u"20"_s << u"ยี่สิบบาทถ้วน"_s;
    QTest::newRow("21") << u"21"_s << u"ยี่สิบเอ็ดบาทถ้วน"_s;
    QTest::newRow("99") << u"99"_s << u"เก้าสิบเก้าบาทถ้วน"_s;
    QTest::newRow("101") << u"101"_s << u"หนึ่งร้อยหนึ่งบาทถ้วน"_s;
    QTest::newRow("111") << u"111"_s << u"หนึ่งร้อยสิบเอ็ดบาทถ้วน"_s;
    QTest::newRow("1,001") << u"1001"_s << u"หนึ่งพันหนึ่งบาทถ้วน"_s;
    QTest::newRow("every place") << u"987654"_s << u"เก้าแสนแปดหมื่นเจ็ดพันหกร้อยห้าสิบสี่บาทถ้วน"_s;
    // Past a million the spelling restarts on the millions part. So 21,000,021 repeats the 21
    // spelling on both sides of the million word, and 1,000,000,000,000 uses that word twice.
    QTest::newRow("1,000,001") << u"1000001"_s << u"หนึ่งล้านหนึ่งบาทถ้วน"_s;
    QTest::newRow("1,000,021") << u"1000021"_s << u"หนึ่งล้านยี่สิบเอ็ดบาทถ้วน"_s;
    QTest::newRow("3,500,000") << u"3500000"_s << u"สามล้านห้าแสนบาทถ้วน"_s;
    QTest::newRow("upper limit of the old range")
        << u"9999999.99"_s << u"เก้าล้านเก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้าบาทเก้าสิบเก้าสตางค์"_s;
    QTest::newRow("10,000,000") << u"10000000"_s << u"สิบล้านบาทถ้วน"_s;
    QTest::newRow("12,000,000") << u"12000000"_s << u"สิบสองล้านบาทถ้วน"_s;
    QTest::newRow("21,000,000") << u"21000000"_s << u"ยี่สิบเอ็ดล้านบาทถ้วน"_s;
    QTest::newRow("101,000,000") << u"101000000"_s << u"หนึ่งร้อยหนึ่งล้านบาทถ้วน"_s;
    QTest::newRow("21,000,021") << u"21000021"_s << u"ยี่สิบเอ็ดล้านยี่สิบเอ็ดบาทถ้วน"_s;
    QTest::newRow("million millions") << u"1000000000000"_s << u"หนึ่งล้านล้านบาทถ้วน"_s;
    QTest::newRow("25.50") << u"25.50"_s << u"ยี่สิบห้าบาทห้าสิบสตางค์"_s;
    // A single decimal digit is tens of satang, so 1.5 is spelled as one baht and fifty satang.
    QTest::newRow("1.5, one decimal is tens of satang") << u"1.5"_s << u"หนึ่งบาทห้าสิบสตางค์"_s;
    QTest::newRow("121.01") << u"121.01"_s << u"หนึ่งร้อยยี่สิบเอ็ดบาทหนึ่งสตางค์"_s;
    QTest::newRow("satang 11") << u"2.11"_s << u"สองบาทสิบเอ็ดสตางค์"_s;
    QTest::newRow("satang 21") << u"2.21"_s << u"สองบาทยี่สิบเอ็ดสตางค์"_s;
    QTest::newRow("zero") << u"0"_s << u"ศูนย์บาทถ้วน"_s;
    QTest::newRow("0.75, satang alone") << u"0.75"_s << u"เจ็ดสิบห้าสตางค์"_s;
    QTest::newRow("0.01") << u"0.01"_s << u"หนึ่งสตางค์"_s;
    // Rounding comes before spelling. 1.005 becomes 1.01, and 0.999 becomes 1.00 with the same
    // text as the 1.00 row.
    QTest::newRow("1.005 rounds to a satang") << u"1.005"_s << u"หนึ่งบาทหนึ่งสตางค์"_s;
    QTest::newRow("0.999 rounds to a baht") << u"0.999"_s << u"หนึ่งบาทถ้วน"_s;
    QTest::newRow("0.004 rounds to zero") << u"0.004"_s << u"ศูนย์บาทถ้วน"_s;
    QTest::newRow("negative") << u"-121.01"_s << u"ลบหนึ่งร้อยยี่สิบเอ็ดบาทหนึ่งสตางค์"_s;
    QTest::newRow("negative satang") << u"-0.75"_s << u"ลบเจ็ดสิบห้าสตางค์"_s;
    // A negative amount gets a leading word before the spelling. But -0.004 rounds to zero and
    // gives the same text as the 0 row, with no such word.
    QTest::newRow("negative that rounds to zero") << u"-0.004"_s << u"ศูนย์บาทถ้วน"_s;
}

void TestThaiText::bahtText() {
    QFETCH(QString, amount);
    QFETCH(QString, text);

    QCOMPARE(mer::bahtText(mer::amount(amount)), text);
}

// thaiMonthName maps exactly the keys "1" to "12" to month names in calendar order. Any other
// text, including a leading zero, a blank or a sign, gives an empty string.
void TestThaiText::monthName_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");

    const QStringList names = {u"มกราคม"_s,  u"กุมภาพันธ์"_s, u"มีนาคม"_s,    u"เมษายน"_s,
                               u"พฤษภาคม"_s, u"มิถุนายน"_s,  u"กรกฎาคม"_s,  u"สิงหาคม"_s,
                               u"กันยายน"_s,  u"ตุลาคม"_s,   u"พฤศจิกายน"_s, u"ธันวาคม"_s};
    for (int month = 1; month <= 12; ++month) {
        const QString key = QString::number(month);
        // addRow names each row after its month number.
        QTest::addRow("%d", month) << key << names[month - 1];
    }
    QTest::newRow("leading zero") << u"01"_s << QString();
    QTest::newRow("zero") << u"0"_s << QString();
    QTest::newRow("thirteen") << u"13"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blank before") << u" 1"_s << QString();
    QTest::newRow("sign") << u"+1"_s << QString();
    QTest::newRow("name") << u"Jan"_s << QString();
}

void TestThaiText::monthName() {
    QFETCH(QString, key);
    QFETCH(QString, name);

    QCOMPARE(mer::thaiMonthName(key), name);
}

// thaiEraDate adds 543 to the year of a dd/MM/yyyy string and writes the year unpadded, so 0001
// becomes 544. Text of any other shape comes back unchanged, including an unpadded day or month,
// other separators or a wrong length.
void TestThaiText::eraDate_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("example") << u"05/09/2006"_s << u"05/09/2549"_s;
    QTest::newRow("year end") << u"31/12/2006"_s << u"31/12/2549"_s;
    QTest::newRow("year written unpadded") << u"01/01/0001"_s << u"01/01/544"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("unpadded day and month") << u"5/9/2006"_s << u"5/9/2006"_s;
    QTest::newRow("dashes") << u"05-09-2006"_s << u"05-09-2006"_s;
    QTest::newRow("too long") << u"05/09/20061"_s << u"05/09/20061"_s;
    QTest::newRow("too short") << u"05/09/20"_s << u"05/09/20"_s;
    QTest::newRow("letters") << u"ab/cd/efgh"_s << u"ab/cd/efgh"_s;
}

void TestThaiText::eraDate() {
    QFETCH(QString, input);
    QFETCH(QString, output);

    QCOMPARE(mer::thaiEraDate(input), output);
}

// formatDate writes dd/MM/yyyy with either the Christian year or that year plus 543. An invalid
// date gives an empty string.
void TestThaiText::formatDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<mer::DateStyle>("style");
    QTest::addColumn<QString>("text");

    QTest::newRow("Christian") << QDate(2006, 9, 5) << mer::DateStyle::Christian << u"05/09/2006"_s;
    QTest::newRow("Buddhist era") << QDate(2006, 9, 5) << mer::DateStyle::BuddhistEra << u"05/09/2549"_s;
    QTest::newRow("leap day") << QDate(2024, 2, 29) << mer::DateStyle::BuddhistEra << u"29/02/2567"_s;
    QTest::newRow("invalid") << QDate() << mer::DateStyle::BuddhistEra << QString();
}

void TestThaiText::formatDate() {
    QFETCH(QDate, date);
    QFETCH(mer::DateStyle, style);
    QFETCH(QString, text);

    QCOMPARE(mer::formatDate(date, style), text);
}

// parseDate trims surrounding blanks and then needs slash-separated day, month and year, with a
// two-digit day and month, forming a real calendar date. Anything else returns no value.
void TestThaiText::parseDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("plain") << u"05/09/2006"_s << QDate(2006, 9, 5);
    QTest::newRow("blanks around") << u" 31/12/2006 "_s << QDate(2006, 12, 31);
    QTest::newRow("leap day") << u"29/02/2024"_s << QDate(2024, 2, 29);
    QTest::newRow("no such day") << u"29/02/2023"_s << QDate();
    QTest::newRow("month 13") << u"01/13/2006"_s << QDate();
    QTest::newRow("unpadded") << u"5/9/2006"_s << QDate();
    QTest::newRow("ISO order") << u"2006-09-05"_s << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void TestThaiText::parseDate() {
    QFETCH(QString, text);
    QFETCH(QDate, date);

    const std::optional<QDate> parsed = mer::parseDate(text);
    // An invalid QDate in the table marks a parse that must fail.
    QCOMPARE(parsed.has_value(), date.isValid());
    if (parsed) {
        QCOMPARE(*parsed, date);
        // Formatting the parsed date must give back the input without its blanks, so parser and
        // formatter agree on the layout.
        QCOMPARE(mer::formatDate(*parsed, mer::DateStyle::Christian), text.trimmed());
    }
}

QTEST_APPLESS_MAIN(TestThaiText)
#include "tst_thaitext.moc"
