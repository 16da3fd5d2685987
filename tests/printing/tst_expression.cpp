// Reading the bracketed expressions of template texts.

#include "printing/expression.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer::printing;

namespace {

// One word per segment: the kind and what it names.
QString describe(const std::vector<Segment>& segments) {
    // Each segment becomes one word: literals are quoted, so a row like "Page:[PAGE#] of
    // [TOTALPAGES#] " expects 'Page:' page ' of ' total ' ', with every blank kept and visible.
    QStringList parts;
    for (const Segment& s : segments) {
        switch (s.kind) {
        case Segment::Kind::Literal:
            parts << u"'%1'"_s.arg(s.text);
            break;
        case Segment::Kind::Field:
            // A field and a sum both print as source.column, so the expected text shows how the
            // parser split the name at the dot and stripped the quotes.
            parts << u"field(%1.%2)"_s.arg(s.source, s.column);
            break;
        case Segment::Kind::Sum:
            parts << u"sum(%1.%2)"_s.arg(s.source, s.column);
            break;
        case Segment::Kind::LineNumber:
            parts << u"line"_s;
            break;
        case Segment::Kind::Date:
            parts << u"date"_s;
            break;
        case Segment::Kind::Time:
            parts << u"time"_s;
            break;
        case Segment::Kind::Page:
            parts << u"page"_s;
            break;
        case Segment::Kind::TotalPages:
            parts << u"total"_s;
            break;
        case Segment::Kind::Variable:
            parts << u"var(%1)"_s.arg(s.text);
            break;
        }
    }
    // With no segments the join gives an empty string, which is what the "empty" row expects.
    return parts.join(u' ');
}

} // namespace

class TestExpression : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a template text with the description its parse must give.
    void parses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain text") << u"รายงานรหัสแผนก"_s << u"'รายงานรหัสแผนก'"_s;
        QTest::newRow("field") << u"[frxDBDataset.\"Docno\"]"_s << u"field(frxDBDataset.Docno)"_s;
        // Quotes around the column name are optional: both spellings give the same field.
        QTest::newRow("field without quotes") << u"[frxDBDataset.Docno]"_s << u"field(frxDBDataset.Docno)"_s;
        QTest::newRow("side by side") << u"[frxDBDataset.\"Artitle\"][frxDBDataset.\"Arname\"]"_s
                                      << u"field(frxDBDataset.Artitle) field(frxDBDataset.Arname)"_s;
        // SUM is matched in any case, and the angle brackets around its argument may be there or
        // not.
        QTest::newRow("sum in angle brackets")
            << u"[SUM(<frxDBDataset.\"Totalall\">)]"_s << u"sum(frxDBDataset.Totalall)"_s;
        QTest::newRow("sum without angle brackets")
            << u"[sum(frxDBDataset1.\"Commitrate\")]"_s << u"sum(frxDBDataset1.Commitrate)"_s;
        QTest::newRow("page line") << u"Page:[PAGE#] of [TOTALPAGES#] "_s
                                   << u"'Page:' page ' of ' total ' '"_s;
        // System words are matched without regard to case; "Line#" is read as the same line number
        // as "Line".
        QTest::newRow("system values in any case")
            << u"[date] [Time] [LINE]"_s << u"date ' ' time ' ' line"_s;
        QTest::newRow("Line#") << u"[Line#]."_s << u"line '.'"_s;
        // A bracketed name that is neither source.column nor a system word becomes a variable,
        // whatever its script.
        QTest::newRow("variable") << u"ตั้งแต่วันที่ [Daybegin]"_s << u"'ตั้งแต่วันที่ ' var(Daybegin)"_s;
        QTest::newRow("Thai variable name") << u"[ชื่อบริษัท]"_s << u"var(ชื่อบริษัท)"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }
    void parses() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto parsed = parseExpression(text);
        // The parse error is printed when a row fails, so a wrong refusal shows its reason.
        QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
        QCOMPARE(describe(parsed.value()), expected);
    }

    void refuses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        // Each message is a part of the error text; the row passes when the error contains it.
        QTest::newRow("unclosed") << u"Total [SUM(<a.\"b\">)"_s << u"\"[\" without \"]\""_s;
        QTest::newRow("stray close") << u"a]b"_s << u"\"]\" without \"[\""_s;
        QTest::newRow("nested") << u"[a[b]]"_s << u"\"[\" inside"_s;
        QTest::newRow("empty brackets") << u"[]"_s << u"cannot read the expression []"_s;
        // These rows expect the faulty expression echoed in the error, so a template author can
        // find it in the text.
        QTest::newRow("field without column") << u"[frxDBDataset.]"_s << u"[frxDBDataset.]"_s;
        QTest::newRow("unbalanced quotes") << u"[frxDBDataset.\"Docno]"_s << u"frxDBDataset.\"Docno"_s;
        QTest::newRow("sum of nothing") << u"[SUM()]"_s << u"[SUM()]"_s;
        // Arithmetic inside brackets is not read; it is refused like any other unreadable
        // expression.
        QTest::newRow("arithmetic") << u"[Price * 2]"_s << u"[Price * 2]"_s;
    }
    void refuses() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        const auto parsed = parseExpression(text);
        QVERIFY(!parsed.ok());
        // contains() rather than equality, so only the named part of each message is fixed by the
        // test.
        QVERIFY2(parsed.error().contains(message), qPrintable(parsed.error()));
    }

    // A lone sum counts as a single value; a field followed by a literal does not, nor does plain
    // text.
    void singleValue() {
        // value() is taken without checking ok(), as these three texts all parse.
        QVERIFY(isSingleValue(parseExpression(u"[SUM(a.b)]"_s).value()));
        QVERIFY(!isSingleValue(parseExpression(u"[a.b] baht"_s).value()));
        QVERIFY(!isSingleValue(parseExpression(u"text"_s).value()));
    }
};

// The GUI-less main: parsing expressions needs no fonts or windows.
QTEST_GUILESS_MAIN(TestExpression)
#include "tst_expression.moc"
