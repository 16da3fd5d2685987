// The fields of the code screens: numeric fields and upper-case code fields.

#include "codesamples.h"

#include "kit/numericedit.h"
#include "kit/upperlineedit.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

// Each private slot is one test; a slot with a _data twin runs once for each row its twin adds,
// reading that row through QFETCH.
class CodeFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void numericShows_data();
    void numericShows();
    void numericTyping_data();
    void numericTyping();
    void numericRoundsWhatGoesThrough();
    void codesAreUpperCase();
};

void CodeFieldsTest::numericShows_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands") << 2 << u"1234.5"_s << u"1,234.50"_s;
    QTest::newRow("millions") << 2 << u"1234567"_s << u"1,234,567.00"_s;
    // Rounding is half away from zero, not half to even: -0.005 at two places shows -0.01, not
    // -0.00.
    QTest::newRow("half away from zero") << 2 << u"-0.005"_s << u"-0.01"_s;
    QTest::newRow("zero") << 2 << u"0"_s << u"0.00"_s;
    QTest::newRow("whole") << 0 << u"1234"_s << u"1,234"_s;
    // With no decimals the value is rounded as well as grouped: 2.5 shows 3.
    QTest::newRow("whole rounds") << 0 << u"2.5"_s << u"3"_s;
    QTest::newRow("whole negative") << 0 << u"-1000"_s << u"-1,000"_s;
}

void CodeFieldsTest::numericShows() {
    QFETCH(int, decimals);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    kit::NumericEdit edit(nullptr, decimals);
    // Money::fromString is dereferenced without a check, so every row's value must be a number it
    // can read.
    edit.setValue(*Money::fromString(value));
    QCOMPARE(edit.text(), shown);
    // What is shown reads back as the rounded value.
    QCOMPARE(edit.value(), Money::fromString(value)->scaled(1.0, 1.0, decimals));
}

void CodeFieldsTest::numericTyping_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters refused") << 2 << u"1a2b"_s << u"12"_s;
    QTest::newRow("one decimal point") << 2 << u"1.2.3"_s << u"1.23"_s;
    QTest::newRow("leading minus") << 2 << u"-5"_s << u"-5"_s;
    // A minus is taken only as the first character, so the one typed after the 5 is dropped.
    QTest::newRow("minus only in front") << 2 << u"5-"_s << u"5"_s;
    // With zero decimals the point key is refused, so "1.5" leaves the digits 1 and 5 side by
    // side.
    QTest::newRow("no point in whole numbers") << 0 << u"1.5"_s << u"15"_s;
}

void CodeFieldsTest::numericTyping() {
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    kit::NumericEdit edit(nullptr, decimals);
    // Emptied first so the typed keys make up the whole text, whatever a new edit shows.
    edit.clear();
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.text(), text);
}

// Formatting happens when the field loses focus, so the edit sits in a shown, active window beside
// a second field that can take the focus away.
void CodeFieldsTest::numericRoundsWhatGoesThrough() {
    QWidget window;
    auto* edit = new kit::NumericEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without an active window setFocus gives no real focus, and the focus-out that formats the
    // value would never happen.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    edit->selectAll();
    // Built with only a parent, the edit shows two places: 1234.565 rounds half away from zero to
    // 1,234.57.
    QTest::keyClicks(edit, u"1234.565"_s);
    other->setFocus(); // leaving the field shows the value again
    QCOMPARE(edit->text(), u"1,234.57"_s);
    QCOMPARE(edit->value(), *Money::fromString(u"1234.57"));
    // An empty field reads back as a default Money.
    edit->setText(QString());
    QCOMPARE(edit->value(), Money());
}

void CodeFieldsTest::codesAreUpperCase() {
    kit::UpperLineEdit edit;
    // Latin letters are upper-cased while the digit, the hyphen and the Thai letters pass
    // unchanged.
    test::typeText(&edit, u"ab-1กไ"_s);
    QCOMPARE(edit.text(), u"AB-1กไ"_s);
    // Six characters are already in the field and fifteen more are typed, but the text stops at
    // 15.
    QTest::keyClicks(&edit, u"cdefghijklmnopq"_s);
    QCOMPARE(edit.text().size(), 15);
}

QTEST_MAIN(CodeFieldsTest)
#include "test_codefields.moc"
