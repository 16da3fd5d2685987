/*
 * Tests formatRunningNumber, which joins a prefix to a counter zero-padded to a width. It also
 * tests numberingOn, which reads a numbering flag one way for code screens and another for
 * document screens. Both are plain functions, run without an application object.
 */
#include "core/runningnumber.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRunningNumber : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void numberingOn_data();
    void numberingOn();
};

// Padding applies only for widths 3, 4, 5 and 7. Any other width, including 0, 6 and negative
// ones, gives the bare counter. A counter longer than the width is never cut, and a negative
// counter is written unpadded with its minus sign.
void TestRunningNumber::format_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");

    QTest::newRow("customer code, width 5") << u"AR"_s << qint64{42} << 5 << u"AR00042"_s;
    QTest::newRow("width 3") << u"S"_s << qint64{1} << 3 << u"S001"_s;
    QTest::newRow("width 7") << u"TS"_s << qint64{1} << 7 << u"TS0000001"_s;
    QTest::newRow("width 4 after counter 99") << u"D"_s << qint64{100} << 4 << u"D0100"_s;
    QTest::newRow("width 4 after counter 999") << u"D"_s << qint64{1000} << 4 << u"D1000"_s;
    QTest::newRow("width 4 full") << u"D"_s << qint64{9999} << 4 << u"D9999"_s;
    QTest::newRow("width 3 overflows, not cut") << u"D"_s << qint64{1000} << 3 << u"D1000"_s;
    QTest::newRow("width 0 unpadded") << u"D"_s << qint64{7} << 0 << u"D7"_s;
    QTest::newRow("unsupported width 6 unpadded") << u"D"_s << qint64{7} << 6 << u"D7"_s;
    QTest::newRow("negative width") << u"D"_s << qint64{7} << -4 << u"D7"_s;
    QTest::newRow("no prefix") << QString() << qint64{5} << 3 << u"005"_s;
    QTest::newRow("negative counter not padded") << u"D"_s << qint64{-5} << 4 << u"D-5"_s;
}

void TestRunningNumber::format() {
    QFETCH(QString, prefix);
    QFETCH(qint64, number);
    QFETCH(int, width);
    QFETCH(QString, text);

    QCOMPARE(mer::formatRunningNumber(prefix, number, width), text);
}

// Y turns numbering on and N turns it off on both kinds of screen. Any other value, including
// empty or lower-case y, is off on code screens and on for document screens. Trailing blanks are
// ignored, and the letter is case-sensitive.
void TestRunningNumber::numberingOn_data() {
    QTest::addColumn<QString>("rundoc");
    QTest::addColumn<bool>("codeScreen");
    QTest::addColumn<bool>("documentScreen");

    QTest::newRow("Y") << u"Y"_s << true << true;
    QTest::newRow("N") << u"N"_s << false << false;
    QTest::newRow("empty") << QString() << false << true;
    QTest::newRow("other letter") << u"X"_s << false << true;
    QTest::newRow("lower case y") << u"y"_s << false << true;
    QTest::newRow("blank-padded N") << u"N "_s << false << false;
    QTest::newRow("blank-padded Y") << u"Y "_s << true << true;
}

void TestRunningNumber::numberingOn() {
    QFETCH(QString, rundoc);
    QFETCH(bool, codeScreen);
    QFETCH(bool, documentScreen);

    // The second argument chooses the document-screen rule.
    QCOMPARE(mer::numberingOn(rundoc, false), codeScreen);
    QCOMPARE(mer::numberingOn(rundoc, true), documentScreen);
}

QTEST_APPLESS_MAIN(TestRunningNumber)
#include "tst_runningnumber.moc"
