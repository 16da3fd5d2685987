// Filling templates with rows and cutting them into pages.

#include "printingtestsupport.h"

#include "printing/fonts.h"
#include "printing/layoutcheck.h"
#include "printing/safefile.h"
#include "printing/templatelibrary.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::printing;
using namespace mer::printing::test;

namespace {

// A PNG whose header says `width` x `height` (with one empty data chunk):
// what a reader sees of a picture that large without decoding it.
QByteArray pngHeaderOf(quint32 width, quint32 height) {
    // PNG ends each chunk with a CRC over its type and data; it is computed here bit by bit, so a
    // reader accepts the header as well formed.
    const auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            c ^= static_cast<quint8>(byte);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    // Big-endian 32-bit, the byte order PNG uses for lengths and sizes.
    const auto big = [](quint32 v) -> QByteArray {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // The length counts only the data, while the CRC covers the type and the data together.
    const auto chunk = [&](const char* type, const QByteArray& data) -> QByteArray {
        const QByteArray body = QByteArray(type) + data;
        return big(quint32(data.size())) + body + big(crc(body));
    };
    const QByteArray ihdr = big(width) + big(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // The IDAT chunk holds no pixel data, so only the header's size is there to be read; the file
    // stays a few dozen bytes whatever size it claims.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", {}) + chunk("IEND", {});
}

// The four-column table most tests use; Total is a Number column, but rows may give it text.
std::shared_ptr<DataTable> sales(const std::vector<QVariantList>& rows) {
    return table({{u"Tourcode"_s, FieldType::Text},
                  {u"Name"_s, FieldType::Text},
                  {u"Paytype"_s, FieldType::Text},
                  {u"Total"_s, FieldType::Number}},
                 rows);
}

// A failed layout prints its error, so the reason shows beside the comparisons that then fail on
// an empty document.
Document laidOut(const PrintJob& job) {
    auto doc = layoutReport(job);
    if (!doc)
        qWarning("%s", qPrintable(doc.error()));
    return doc ? std::move(doc).value() : Document{};
}

// Bands of one text object each; most tests only look at what they print.
QString band(const QString& element, const QString& text, double height = 5, const QString& extra = {}) {
    const QString h = QString::number(height);
    // E.g. band("summary", "T x") gives <summary height="5" ><text name="summaryText" ... text='T
    // x'/></summary>. The text sits in single quotes, so the double quotes of field names pass
    // through unchanged. format="%2.2n" is what turns sums into texts like "1,000.00".
    return u"<"_s + element + u" height=\""_s + h + u"\" "_s + extra + u"><text name=\""_s + element +
           u"Text\" x=\"0\" y=\"0\" width=\"80\" height=\""_s + h + u"\" format=\"%2.2n\" text='"_s + text +
           u"'/></"_s + element + u">"_s;
}

QString group(const QString& condition, const QString& header, const QString& footer,
              const QString& headerExtra = {}) {
    // headerExtra lands on the header element, e.g. newPage="true" or the XML attributes a test
    // needs.
    return u"<group condition='%1'>%2%3</group>"_s.arg(condition, band(u"header"_s, header, 5, headerExtra),
                                                       band(u"footer"_s, footer));
}

// Prints each row as its line number and name, e.g. "1:a1"; the tests show that the number
// restarts in each group.
const QString kMaster = u"<master source=\"frxDBDataset\" height=\"5\"><text x=\"0\" y=\"0\" width=\"80\" "
                        "height=\"5\" text='[Line]:[frxDBDataset.\"Name\"]'/></master>"_s;

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    // The check a reader of the paper would make; a clean band passes it.
    // A wrapped text's height as its full line breaking gives it, also where the
    // measure takes a short cut for a text that fits on one line.
    void wrappedTextsAreMeasuredAsTheyBreak_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("bold");
        QTest::newRow("a Thai name on one line") << u"นางสาวพรรณี ศรีสุวรรณ"_s << 60.0 << false;
        QTest::newRow("the same name over two lines") << u"นางสาวพรรณี ศรีสุวรรณ"_s << 20.0 << false;
        QTest::newRow("stacked marks and sara am") << u"น้ำคำ ปิ่นศักดิ์"_s << 40.0 << true;
        // A width just under the text's one-line width, where a one-line short cut would be most
        // likely to differ from full line breaking.
        QTest::newRow("just too wide for one line") << u"MR SOMCHAI JAIDEE"_s << 27.0 << false;
        QTest::newRow("a line break") << u"MR SOMCHAI JAIDEE\nนายสมชาย ใจดี"_s << 80.0 << false;
        // No glyphs for this script in the chosen font, so the measurement must match whatever
        // fallback the full layout uses.
        QTest::newRow("a script the font lacks") << u"東京 ツアー"_s << 60.0 << false;
    }

    void wrappedTextsAreMeasuredAsTheyBreak() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, bold);
        TextStyle style;
        style.family = u"Waree"_s;
        style.pointSize = 9;
        style.bold = bold;
        style.wordWrap = true;
        // A 1×1 image at 1200 dpi serves as the paint device, so the metrics work at that
        // resolution. Dots per metre are 1200 / 25.4 × 1000 ≈ 47244.
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(1200 / 25.4 * 1000));
        device.setDotsPerMeterY(qRound(1200 / 25.4 * 1000));
        const double pxPerMm = 1200 / 25.4;
        // The 1e7 px height keeps the box from ever clipping vertically; the width is in pixels,
        // e.g. 60 mm × 47.24 ≈ 2834.6 px.
        const QRectF full = QFontMetricsF(makeFont(style), &device)
                                .boundingRect(QRectF(0, 0, width * pxPerMm, 1e7), textFlags(style), text);
        // The reference height is converted back to mm, so both sides are in the unit
        // measureTextHeightMm returns; QCOMPARE on doubles is fuzzy.
        QCOMPARE(measureTextHeightMm(style, text, width), full.height() / pxPerMm);
    }

    void layoutCheckFindsWhatAReaderSees_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("fault"); // "" for none
        // Each band goes into an 8 mm summary. Its texts are named A and B, so the expected fault
        // can quote them.
        QTest::newRow("clean") << uR"(<text name="A" x="0" y="0" width="40" height="6" text="หนึ่งพันบาทถ้วน"/>
            <text name="B" x="40" y="0" width="40" height="6" text="ผู้ใหญ่"/>)"_s
                               << QString();
        // 15 mm is too narrow for this unwrapped text, so the check reports it as wider than its
        // box.
        QTest::newRow("wider than its box") << uR"(<text name="A" x="0" y="0" width="15" height="6"
            text="จำนวนหัวหน้าทัวร์"/>)"_s << u"A \"จำนวนหัวหน้าทัวร์\" is"_s;
        QTest::newRow("wrapped, taller than its box") << uR"(<text name="A" x="0" y="0" width="20" height="6"
            wrap="true" text="สองหมื่นสองพันเก้าร้อยเก้าสิบแปดบาทถ้วน"/>)"_s
                                                      << u"A \"สองหมื่น"_s;
        // A 16-point text in a 4 mm box: its ink runs past the bottom of the box.
        QTest::newRow("ink leaves the box") << uR"(<text name="A" x="0" y="0" width="90" height="4" size="16"
            text="ปิ่นศักดิ์"/>)"_s << u"below its box"_s;
        // B starts at 39 mm while A ends at 40 mm: the boxes share 1 mm.
        QTest::newRow("boxes overlap") << uR"(<text name="A" x="0" y="0" width="40" height="6" text="ก"/>
            <text name="B" x="39" y="0" width="20" height="6" text="ข"/>)"_s
                                       << u"A \"ก\" and B \"ข\" overlap"_s;
        // The boxes only touch at 40 mm, but A's right-aligned text ends at that edge and B's
        // starts there, so the texts meet.
        QTest::newRow("texts of two boxes run together")
            << uR"(<text name="A" x="0" y="0" width="40" height="6" align="right" text="185,440.00"/>
            <text name="B" x="40" y="0" width="20" height="6" text="T"/>)"_s
            << u"A \"185,440.00\" and B \"T\" run together"_s;
        // Here B is right-aligned too, so its text starts well right of 30 mm; touching boxes
        // alone are not a fault.
        QTest::newRow("a heading ending where a right-aligned amount begins")
            << uR"(<text name="A" x="0" y="0" width="30" height="6" align="right" text="รวมเงินชนิดต้นทุน"/>
            <text name="B" x="30" y="0" width="30" height="6" align="right" text="1,234.00"/>)"_s
            << QString();
        // Same touching edge as above, but B is a line lower (y 4 to 8), so the texts are not side
        // by side.
        QTest::newRow("texts on different lines are not side by side")
            << uR"(<text name="A" x="0" y="0" width="40" height="4" align="right" text="185,440.00"/>
            <text name="B" x="40" y="4" width="20" height="4" text="T"/>)"_s
            << QString();
        // A box with no text prints nothing, so sharing A's place is not an overlap.
        QTest::newRow("an empty box may share its place")
            << uR"(<text name="A" x="0" y="0" width="40" height="6" text="ก"/>
            <text name="B" x="0" y="0" width="40" height="6" align="right" text=""/>)"_s
            << QString();
    }

    void layoutCheckFindsWhatAReaderSees() {
        QFETCH(QString, band);
        QFETCH(QString, fault);
        // The template is known as test.xml, and its page header gives the check a header to test
        // against.
        auto doc = layoutReport(jobFor(reportXml(
            uR"(<pageHeader height="6"><text x="0" y="0" width="40" height="6" text="หัว"/></pageHeader>
            <summary height="8">%1</summary>)"_s.arg(band))));
        QVERIFY2(doc.ok(), qPrintable(doc.error()));
        const QStringList faults = checkLayout(*doc);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        } else {
            // Exactly one fault, and it names the template and the page it is on.
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults.first().contains(fault), qPrintable(faults.first()));
            QVERIFY2(faults.first().startsWith(u"test.xml page 1: "_s), qPrintable(faults.first()));
        }
    }

    void layoutCheckFindsPrintsAboveThePageHeader() {
        auto doc = layoutReport(jobFor(reportXml(
            uR"(<pageHeader height="6"><text x="0" y="0" width="40" height="6" text="หัว"/></pageHeader>
            <summary height="6"><text name="S" x="0" y="0" width="40" height="6" text="ท้าย"/></summary>)"_s)));
        QVERIFY2(doc.ok(), qPrintable(doc.error()));
        QVERIFY(checkLayout(*doc).isEmpty());
        // Nothing the layout does today prints there; a page put together by hand does.
        Page& page = doc->pages.front();
        for (PageItem& item : page.items) {
            if (item.name == u"S"_s)
                item.rect.moveTop(page.placements.front().rect.top());
        }
        const QStringList faults = checkLayout(*doc);
        QCOMPARE(faults.size(), 1); // boxes of different bands are not compared
        QVERIFY2(faults.join(u'\n').contains(u"S \"ท้าย\" is printed above the page header"_s),
                 qPrintable(faults.join(u'\n')));
    }

    void groupsFollowTheRowsAsTheyCome() {
        // A key that comes back after another opens a new group: rows are not re-sorted.
        const auto data = sales({{u"A"_s, u"a1"_s, u"1"_s, 100.5},
                                 {u"A"_s, u"a2"_s, u"1"_s, u"200.25"_s},
                                 {u"B"_s, u"b1"_s, u"2"_s, 1000},
                                 {u"A"_s, u"a3"_s, u"1"_s, 0.25}});
        // The footer's SUM covers only its group's rows. "200.25" arrives as text yet adds as a
        // number: 100.5 + 200.25 = 300.75. The summary covers all rows: 100.5 + 200.25 + 1000 +
        // 0.25 = 1301.00.
        const QString bands = group(u"[frxDBDataset.\"Tourcode\"]"_s, u"G [frxDBDataset.\"Tourcode\"]"_s,
                                    u"S [SUM(frxDBDataset.\"Total\")]"_s) +
                              kMaster + band(u"summary"_s, u"T [SUM(frxDBDataset.\"Total\")]"_s);
        const Document doc =
            laidOut(jobFor(reportXml(bands, u"<page width=\"100\" height=\"200\"/>"_s), data));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(pageTexts(doc, 0),
                 (QStringList{u"G A"_s, u"1:a1"_s, u"2:a2"_s, u"S 300.75"_s, u"G B"_s, u"1:b1"_s,
                              u"S 1,000.00"_s, u"G A"_s, u"1:a3"_s, u"S 0.25"_s, u"T 1,301.00"_s}));
    }

    void outerGroupRestartsInnerOnes() {
        // X's rows and Y's first row share paytype 1; the new outer key must still open a fresh
        // inner group.
        const auto data = sales({{u"X"_s, u"r1"_s, u"1"_s, 1},
                                 {u"X"_s, u"r2"_s, u"1"_s, 2},
                                 {u"Y"_s, u"r3"_s, u"1"_s, 4},
                                 {u"Y"_s, u"r4"_s, u"2"_s, 8}});
        // The outer condition is written without brackets and is read the same as the bracketed
        // form.
        const QString bands = group(u"frxDBDataset.\"Tourcode\""_s, u"O [frxDBDataset.\"Tourcode\"]"_s,
                                    u"o [SUM(frxDBDataset.\"Total\")]"_s) +
                              group(u"[frxDBDataset.\"Paytype\"]"_s, u"I [frxDBDataset.\"Paytype\"]"_s,
                                    u"i [SUM(frxDBDataset.\"Total\")]"_s) +
                              kMaster;
        const Document doc =
            laidOut(jobFor(reportXml(bands, u"<page width=\"100\" height=\"200\"/>"_s), data));
        // Inner sums restart with each inner group (4 then 8); the outer sum for Y is 4 + 8 = 12.
        QCOMPARE(pageTexts(doc, 0), (QStringList{u"O X"_s, u"I 1"_s, u"1:r1"_s, u"2:r2"_s, u"i 3.00"_s,
                                                 u"o 3.00"_s, u"O Y"_s, u"I 1"_s, u"1:r3"_s, u"i 4.00"_s,
                                                 u"I 2"_s, u"1:r4"_s, u"i 8.00"_s, u"o 12.00"_s}));
    }

    void groupHeaderCanShowItsGroupsSum() {
        const auto data = sales({{u"A"_s, u"a1"_s, u"1"_s, 1}, {u"A"_s, u"a2"_s, u"1"_s, 2}});
        // The header shows its group's sum before the rows print: 1 + 2 = 3.00. The footer is
        // given no text.
        const QString bands =
            group(u"[frxDBDataset.\"Tourcode\"]"_s, u"[SUM(frxDBDataset.\"Total\")]"_s, u""_s) + kMaster;
        QCOMPARE(pageTexts(laidOut(jobFor(reportXml(bands), data)), 0).first(), u"3.00"_s);
    }

    void pagesBreakWhereBandsNoLongerFit() {
        // 60 mm page, 5 mm margins: 50 mm for a 10 mm header, a 5 mm footer and three
        // rows of 10 mm; the fourth row goes to the next page.
        std::vector<QVariantList> rows;
        // Totals 1 to 7, so the page footer sums only its own page: 1+2+3 = 6, 4+5+6 = 15, then 7.
        for (int i = 1; i <= 7; ++i)
            rows.push_back({u"A"_s, u"n%1"_s.arg(i), u"1"_s, i});
        const QString bands =
            band(u"pageHeader"_s, u"H [frxDBDataset.\"Name\"] [PAGE#]/[TOTALPAGES#]"_s, 10) +
            u"<master source=\"frxDBDataset\" height=\"10\"><text x=\"0\" y=\"0\" width=\"80\" "
            "height=\"10\" text='[frxDBDataset.\"Name\"]'/></master>"_s +
            band(u"pageFooter"_s, u"F [SUM(frxDBDataset.\"Total\")]"_s, 5);
        const Document doc = laidOut(jobFor(reportXml(bands), sales(rows)));
        QCOMPARE(doc.pageCount(), 3);
        // The header shows the row current when its page began, and the final page count.
        QCOMPARE(pageTexts(doc, 0), (QStringList{u"H n1 1/3"_s, u"n1"_s, u"n2"_s, u"n3"_s, u"F 6.00"_s}));
        QCOMPARE(pageTexts(doc, 1), (QStringList{u"H n4 2/3"_s, u"n4"_s, u"n5"_s, u"n6"_s, u"F 15.00"_s}));
        QCOMPARE(pageTexts(doc, 2), (QStringList{u"H n7 3/3"_s, u"n7"_s, u"F 7.00"_s}));
        // The footer sits at the foot of the page whatever the page holds.
        QCOMPARE(doc.pages[2].items.back().rect.bottom(), 55.0);
        // The first row starts at 15 mm: the 5 mm top margin plus the 10 mm page header.
        QCOMPARE(doc.pages[0].items[1].rect.top(), 15.0);
    }

    void groupHeaderCanStartANewPage() {
        const auto data = sales({{u"A"_s, u"a1"_s, u"1"_s, 1},
                                 {u"B"_s, u"b1"_s, u"1"_s, 2},
                                 {u"B"_s, u"b2"_s, u"1"_s, 2},
                                 {u"C"_s, u"c1"_s, u"1"_s, 3}});
        const QString bands = group(u"[frxDBDataset.\"Tourcode\"]"_s, u"G [frxDBDataset.\"Tourcode\"]"_s,
                                    u"S [SUM(frxDBDataset.\"Total\")]"_s, u"newPage=\"true\""_s) +
                              kMaster;
        // One page per group: A, B and C each start a page.
        const Document doc = laidOut(jobFor(reportXml(bands), data));
        // The first group does not leave an empty page in front of it.
        QCOMPARE(doc.pageCount(), 3);
        // B's sum is 2 + 2 = 4.00.
        QCOMPARE(pageTexts(doc, 1), (QStringList{u"G B"_s, u"1:b1"_s, u"2:b2"_s, u"S 4.00"_s}));
    }

    // 50 mm of body: group A takes 25 mm, group B 30 mm, group C 60 mm.
    void groupsKeptTogetherStartWhereTheyFit_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QStringList>("secondPage");
        // Without keeping, A takes 25 mm and B's header and four rows fill the other 25 mm. Only
        // B's footer (1+2+3+4 = 10) moves on to page 2.
        QTest::newRow("groups as they come") << false << QStringList{u"S 10.00"_s};
        // B starts a page; C, longer than any page, follows B where it stands.
        QTest::newRow("groups kept together")
            << true << QStringList{u"G B"_s,     u"1:b1"_s, u"2:b2"_s, u"3:b3"_s, u"4:b4"_s,
                                   u"S 10.00"_s, u"G C"_s,  u"1:c1"_s, u"2:c2"_s, u"3:c3"_s};
    }

    void groupsKeptTogetherStartWhereTheyFit() {
        QFETCH(bool, keep);
        QFETCH(QStringList, secondPage);
        std::vector<QVariantList> rows;
        for (int i = 1; i <= 3; ++i)
            rows.push_back({u"A"_s, u"a%1"_s.arg(i), u"1"_s, 1});
        for (int i = 1; i <= 4; ++i)
            rows.push_back({u"B"_s, u"b%1"_s.arg(i), u"1"_s, i});
        for (int i = 1; i <= 10; ++i)
            rows.push_back({u"C"_s, u"c%1"_s.arg(i), u"1"_s, 1});
        QString bands = group(u"[frxDBDataset.\"Tourcode\"]"_s, u"G [frxDBDataset.\"Tourcode\"]"_s,
                              u"S [SUM(frxDBDataset.\"Total\")]"_s) +
                        kMaster;
        // keepTogether is added by editing the XML text, so both rows share every other part of
        // the template.
        if (keep)
            bands.replace(u"<group "_s, u"<group keepTogether=\"true\" "_s);
        const Document doc = laidOut(jobFor(reportXml(bands), sales(rows)));
        // Only the start of each page is compared; A always fits whole on the first.
        QCOMPARE(pageTexts(doc, 0).mid(0, 5),
                 (QStringList{u"G A"_s, u"1:a1"_s, u"2:a2"_s, u"3:a3"_s, u"S 3.00"_s}));
        QCOMPARE(pageTexts(doc, 1).mid(0, secondPage.size()), secondPage);
    }

    void summaryWithoutRows() {
        const QString bands = band(u"pageHeader"_s, u"H[frxDBDataset.\"Name\"]"_s) + kMaster +
                              band(u"summary"_s, u"รวมทั้งสิ้น [SUM(&lt;frxDBDataset.\"Total\"&gt;)]"_s);
        const Document doc = laidOut(jobFor(reportXml(bands), sales({})));
        QCOMPARE(doc.pageCount(), 1);
        // With no rows the master prints nothing, the header's field is empty, and the sum is
        // 0.00.
        QCOMPARE(pageTexts(doc, 0), (QStringList{u"H"_s, u"รวมทั้งสิ้น 0.00"_s}));
    }

    // A document with several lists: each its own source and bands, after the
    // master rows, in the order written.
    void detailListsFollowTheMasterRows() {
        // Each detail list's table: a code and a number column.
        const auto lines = [](const std::vector<QVariantList>& rows) {
            return table({{u"Code"_s, FieldType::Text}, {u"Amount"_s, FieldType::Number}}, rows);
        };
        const auto list = [](const QString& source, const QString& extra,
                             const QString& headerExtra = {}) -> QString {
            // The row text names its source through the placeholder S, which is replaced by the
            // list's source name below. It also prints a master field, showing which master row is
            // current.
            const QString row = u"<row height=\"5\"><text name=\"Code\" x=\"0\" y=\"0\" width=\"80\" "
                                "height=\"5\" format=\"%2.2n\" text='[Line]:[S.\"Code\"] [S.\"Amount\"] "
                                "[frxDBDataset.\"Name\"]'/></row>"_s;
            // The footer prints the list's sum and [Line], which there equals the list's row
            // count, e.g. 2 for Costs.
            return u"<detail source=\"%1\" %2>"_s.arg(source, extra) +
                   band(u"header"_s, u"H %1 [%1.\"Code\"]"_s.arg(source), 5, headerExtra) +
                   QString(row).replace(u"[S."_s, u"["_s + source + u"."_s) +
                   band(u"footer"_s, u"F %1 [SUM(%1.\"Amount\")] [Line]"_s.arg(source)) + u"</detail>"_s;
        };
        // Costs has two rows and prints fully. None has no rows and prints nothing. Empty has no
        // rows but printEmpty, so only its header and footer print. Revenue's header starts a new
        // page. The summary sums the master: 1 + 2 = 3.
        const QString bands = kMaster + list(u"Costs"_s, {}) + list(u"None"_s, {}) +
                              list(u"Empty"_s, u"printEmpty=\"true\""_s) +
                              list(u"Revenue"_s, {}, u"newPage=\"true\""_s) +
                              band(u"summary"_s, u"T [SUM(frxDBDataset.\"Total\")]"_s);
        PrintJob job = jobFor(reportXml(bands, u"<page width=\"100\" height=\"200\"/>"_s),
                              sales({{u"A"_s, u"a1"_s, u"1"_s, 1}, {u"A"_s, u"a2"_s, u"1"_s, 2}}));
        job.addSource(u"Costs"_s, lines({{u"AIR"_s, 1000}, {u"BUS"_s, 250.5}}));
        job.addSource(u"None"_s, lines({}));
        job.addSource(u"Empty"_s, lines({}));
        // Detail rows show "a2", the master row last printed before the lists.
        job.addSource(u"Revenue"_s, lines({{u"ADT"_s, 5600}}));
        const Document doc = laidOut(job);
        QCOMPARE(doc.pageCount(), 2);
        // A list's fields in its row band follow its rows, [Line] counts them;
        // elsewhere a source shows its first row, and sums all its rows. A list
        // without rows prints nothing, or its header and footer when it prints
        // empty.
        QCOMPARE(
            pageTexts(doc, 0),
            (QStringList{u"1:a1"_s, u"2:a2"_s, u"H Costs AIR"_s, u"1:AIR 1,000.00 a2"_s, u"2:BUS 250.50 a2"_s,
                         u"F Costs 1,250.50 2"_s, u"H Empty "_s, u"F Empty 0.00 0"_s}));
        QCOMPARE(pageTexts(doc, 1), (QStringList{u"H Revenue ADT"_s, u"1:ADT 5,600.00 a2"_s,
                                                 u"F Revenue 5,600.00 1"_s, u"T 3.00"_s}));
        // Items 0 and 1 are the master rows, so the Costs list starts at item 2 with its header.
        QCOMPARE(doc.pages[0].items[2].band, BandKind::DetailHeader);
        QCOMPARE(doc.pages[0].items[3].band, BandKind::Detail);
        QCOMPARE(doc.pages[0].items[5].band, BandKind::DetailFooter);

        // Nothing to print only when no list has a row.
        QVERIFY(!job.isEmpty());
        // Adding a source under an existing name replaces its table. None and Empty were empty
        // already, so emptying Revenue leaves no rows anywhere.
        job.addSource(u"frxDBDataset"_s, sales({}));
        job.addSource(u"Costs"_s, lines({}));
        QVERIFY(!job.isEmpty());
        job.addSource(u"Revenue"_s, lines({}));
        QVERIFY(job.isEmpty());
    }

    void bandTallerThanAPageStillEnds() {
        const auto data = sales({{u"A"_s, u"a"_s, u"1"_s, 1}, {u"A"_s, u"b"_s, u"1"_s, 1}});
        // An 80 mm band is taller than the page body. Each row still gets a page of its own, and
        // layout ends after two.
        const QString bands =
            u"<master source=\"frxDBDataset\" height=\"80\"><text x=\"0\" y=\"0\" width=\"80\" "
            "height=\"5\" text='[frxDBDataset.\"Name\"]'/></master>"_s;
        QCOMPARE(laidOut(jobFor(reportXml(bands), data)).pageCount(), 2);
    }

    void valueMapsReplaceListedValues_data() {
        QTest::addColumn<QVariant>("paytype");
        QTest::addColumn<QString>("expected");
        QTest::newRow("listed") << QVariant(u"1"_s) << u"ค้างชำระ"_s;
        QTest::newRow("other entry") << QVariant(u"2"_s) << u"ชำระครบ"_s;
        // Blanks around the stored value are trimmed before it is matched against the entries.
        QTest::newRow("blanks around the value") << QVariant(u" 2 "_s) << u"ชำระครบ"_s;
        // An unlisted value keeps the object's whole text. A listed one replaces all of it, "type
        // " included.
        QTest::newRow("not listed keeps the text") << QVariant(u"3"_s) << u"type 3"_s;
        // The object formats its numbers; the key is compared as stored.
        QTest::newRow("number key") << QVariant(2) << u"ชำระครบ"_s;
        // An unlisted number goes through the object's format: 3 prints as "type 3.00".
        QTest::newRow("number not listed") << QVariant(3) << u"type 3.00"_s;
    }
    void valueMapsReplaceListedValues() {
        QFETCH(QVariant, paytype);
        QFETCH(QString, expected);
        const QString bands = uR"(<master source="frxDBDataset" height="5">
            <text name="Paytype" x="0" y="0" width="50" height="5" format="%2.2n" text='type [frxDBDataset."Paytype"]'>
              <map key='[frxDBDataset."Paytype"]'>
                <entry value="1" text="ค้างชำระ"/><entry value="2" text="ชำระครบ"/>
              </map>
            </text></master>)"_s;
        // An int test value makes an Integer column, and anything else a Text column.
        const FieldType type =
            paytype.metaType().id() == QMetaType::Int ? FieldType::Integer : FieldType::Text;
        const auto data = table({{u"Paytype"_s, type}}, {{paytype}});
        const Document doc = laidOut(jobFor(reportXml(bands), data));
        QCOMPARE(pageTexts(doc, 0), QStringList{expected});
    }

    void variablesAreFoundWithoutRegardToCase() {
        // Title and Note have template defaults. The job sets Title, so its value wins over
        // "รายงาน"; Note is not set, so it prints "-".
        const QString bands = uR"(<variable name="Title" default="รายงาน"/><variable name="Note" default="-"/>
            <title height="5"><text x="0" y="0" width="90" height="5"
              text="[Companyname]|[TITLE]|[note]|[Daybegin]|[DATE]"/>
            <text x="0" y="0" width="20" height="5" format="%2.2n" text="[Rate]"/></title>)"_s;
        PrintJob job = jobFor(reportXml(bands));
        job.setVariable(u"CompanyName"_s, u"บริษัท ทดสอบ จำกัด"_s);
        job.setVariable(u"Title"_s, u"รายงานรหัสแผนก"_s);
        job.setVariable(u"Daybegin"_s, QDate(2024, 1, 31));
        // A variable's number follows the format of the text that shows it: 1234.5 prints as
        // "1,234.50".
        job.setVariable(u"Rate"_s, 1234.5);
        const Document doc = laidOut(job);
        QCOMPARE(pageTexts(doc, 0),
                 (QStringList{u"บริษัท ทดสอบ จำกัด|รายงานรหัสแผนก|-|31/01/2567|05/03/2567"_s, u"1,234.50"_s}));

        // With DateStyle::Christian the same days print with years 543 lower than the default
        // style; this applies to the variable date and to [DATE] alike.
        job.dateStyle = DateStyle::Christian;
        QCOMPARE(pageTexts(laidOut(job), 0).first(),
                 u"บริษัท ทดสอบ จำกัด|รายงานรหัสแผนก|-|31/01/2024|05/03/2024"_s);
    }

    void otherSourcesShowTheirFirstRow() {
        const QString bands = uR"(<title height="5"><text x="0" y="0" width="90" height="5"
            text='[frxDBDataset1."Docno"] [SUM(frxDBDataset1."Amount")]'/></title>)"_s +
                              kMaster;
        PrintJob job = jobFor(reportXml(bands), sales({{u"A"_s, u"x"_s, u"1"_s, 1}}));
        job.addSource(u"frxDBDataset1"_s,
                      table({{u"Docno"_s, FieldType::Text}, {u"Amount"_s, FieldType::Number}},
                            {{u"D001"_s, 5}, {u"D002"_s, 7}}));
        // A field of a source other than the master shows its first row, while SUM adds all rows:
        // 5 + 7 = 12. Without a format the sum prints as "12".
        QCOMPARE(pageTexts(laidOut(job), 0).first(), u"D001 12"_s);
    }

    void columnAliasesLetOneTemplateServeManyTables() {
        const QString bands =
            uR"(<master source="frxDBDataset" height="5"><text x="0" y="0" width="90" height="5"
            text='[frxDBDataset."Code"]=[frxDBDataset."Description"]'/></master>)"_s;
        PrintJob job = jobFor(reportXml(bands));
        job.addSource(u"frxDBDataset"_s,
                      table({{u"departcode"_s, FieldType::Text}, {u"departdes"_s, FieldType::Text}},
                            {{u"ACC"_s, u"บัญชี"_s}}),
                      {{u"Code"_s, u"Departcode"_s}, {u"description"_s, u"DEPARTDES"_s}});
        QCOMPARE(pageTexts(laidOut(job), 0), QStringList{u"ACC=บัญชี"_s});
    }

    void mistakesNameTheTemplateAndTheObject_data() {
        QTest::addColumn<QString>("bands");
        QTest::addColumn<QString>("message");

        QTest::newRow("unknown master source")
            << u"<master source=\"frxDBDataset9\" height=\"5\"/>"_s
            << u"test.xml, line 1: <master>: unknown data source \"frxDBDataset9\"; the job has \"frxDBDataset\""_s;
        QTest::newRow("unknown field")
            << u"<master source=\"frxDBDataset\" height=\"5\">\n<text name=\"Memo7\" "
               "x=\"0\" y=\"0\" width=\"9\" height=\"5\" text='[frxDBDataset.\"Nmae\"]'/>"
               "</master>"_s
            << u"test.xml, line 2: <text> \"Memo7\": unknown field \"Nmae\" in data "
               "source \"frxDBDataset\""_s;
        QTest::newRow("unknown source in a field")
            << u"<title height=\"5\">\n\n<text name=\"M\" x=\"0\" y=\"0\" width=\"9\" height=\"5\" "
               "text='[SUM(frxDB.\"Total\")]'/></title>"_s
            << u"test.xml, line 3: <text> \"M\": unknown data source \"frxDB\""_s;
        QTest::newRow("unknown variable") << u"<title height=\"5\"><text name=\"M\" x=\"0\" y=\"0\" "
                                             u"width=\"9\" height=\"5\" text=\"[Compnyname]\"/>"
                                             "</title>"_s
                                          << u"<text> \"M\": unknown variable [Compnyname]"_s;
        QTest::newRow("bad expression") << u"<title height=\"5\"><text name=\"M\" x=\"0\" y=\"0\" "
                                           u"width=\"9\" height=\"5\" text=\"[a+b]\"/>"
                                           "</title>"_s
                                        << u"<text> \"M\": cannot read the expression [a+b]"_s;
        QTest::newRow("bad group condition") << u"\n<group condition='[frxDBDataset.\"Nope\"]'/>"_s + kMaster
                                             << u"test.xml, line 2: <group>: unknown field \"Nope\""_s;
        QTest::newRow("unknown field in a value map")
            << u"<title height=\"5\"><text name=\"M\" x=\"0\" y=\"0\" width=\"9\" height=\"5\">"
               "<map key='[frxDBDataset.\"Kind\"]'/></text></title>"_s
            << u"<text> \"M\": unknown field \"Kind\""_s;
        QTest::newRow("unknown detail source")
            << u"\n<detail source=\"Lines\"><row height=\"5\"/></detail>"_s
            << u"test.xml, line 2: <detail>: unknown data source \"Lines\"; the job has \"frxDBDataset\""_s;
        QTest::newRow("unknown field of a detail list")
            << u"<detail source=\"frxDBDataset\"><row height=\"5\"><text name=\"D\" x=\"0\" y=\"0\" "
               "width=\"9\" height=\"5\" text='[frxDBDataset.\"Nope\"]'/></row></detail>"_s
            << u"<text> \"D\": unknown field \"Nope\""_s;
        QTest::newRow("picture from an unknown field")
            << u"<title height=\"5\"><picture name=\"Logo\" x=\"0\" y=\"0\" width=\"9\" height=\"5\" "
               "file='[frxDBDataset.\"Photo\"]'/></title>"_s
            << u"<picture> \"Logo\": unknown field \"Photo\""_s;
    }
    void mistakesNameTheTemplateAndTheObject() {
        QFETCH(QString, bands);
        QFETCH(QString, message);
        const auto doc = layoutReport(jobFor(reportXml(bands), sales({{u"A"_s, u"x"_s, u"1"_s, 1}})));
        QVERIFY(!doc.ok());
        // Every refusal starts with the template file and a line, whatever the fault.
        QVERIFY2(doc.error().startsWith(u"test.xml, line "_s), qPrintable(doc.error()));
        QVERIFY2(doc.error().contains(message), qPrintable(doc.error()));
    }

    void unreadablePicturesAreLeftOut() {
        QTemporaryDir dir;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath(u"logo.png"_s)));

        const QString bands =
            u"<master source=\"frxDBDataset\" height=\"10\"><picture name=\"Photo\" x=\"0\" "
            "y=\"0\" width=\"10\" height=\"10\" file='[frxDBDataset.\"Name\"]'/></master>"_s;
        // One readable file, one missing file named twice, and one row with no file name.
        PrintJob job = jobFor(reportXml(bands), sales({{u"A"_s, u"logo.png"_s, u"1"_s, 1},
                                                       {u"A"_s, u"gone.png"_s, u"1"_s, 1},
                                                       {u"A"_s, u""_s, u"1"_s, 1},
                                                       {u"A"_s, u"gone.png"_s, u"1"_s, 1}}));
        // Relative file names are looked up in pictureFolder. The item's text then holds the full
        // path found there.
        job.pictureFolder = dir.path();
        const Document doc = laidOut(job);
        QCOMPARE(doc.pages[0].items.size(), size_t(1));
        QCOMPARE(doc.pages[0].items[0].kind, PageItem::Kind::Picture);
        QCOMPARE(doc.pages[0].items[0].text, dir.filePath(u"logo.png"_s));
        // One warning for the missing file, none for the row without a picture.
        QCOMPARE(doc.warnings.size(), 1);
        QVERIFY2(doc.warnings[0].startsWith(u"test.xml, line 1: <picture> \"Photo\": the file"_s),
                 qPrintable(doc.warnings[0]));
        QVERIFY(doc.warnings[0].contains(u"gone.png"_s));
    }

    // A picture that is a FIFO or a device is left out with a warning that
    // names it; the print is neither held nor ended.
    void picturesThatAreNotFilesAreRefused() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(u"photo.jpg"_s);
        // Reading a FIFO blocks until a writer opens it, so it has to be refused before any read.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString bands =
            u"<master source=\"frxDBDataset\" height=\"10\"><picture name=\"Photo\" x=\"0\" "
            "y=\"0\" width=\"10\" height=\"10\" file='[frxDBDataset.\"Name\"]'/></master>"_s;
        PrintJob job =
            jobFor(reportXml(bands),
                   sales({{u"A"_s, u"photo.jpg"_s, u"1"_s, 1}, {u"A"_s, u"/dev/zero"_s, u"1"_s, 1}}));
        job.pictureFolder = dir.path();
        const Document doc = laidOut(job);
        QCOMPARE(doc.warnings.size(), 2);
        QVERIFY2(doc.warnings[0].contains(fifo) && doc.warnings[0].contains(u"not a regular file"_s),
                 qPrintable(doc.warnings[0]));
        // Warnings come in row order.
        QVERIFY2(doc.warnings[1].contains(u"/dev/zero"_s), qPrintable(doc.warnings[1]));
        for (const Page& page : doc.pages)
            QVERIFY(page.items.empty());
    }

    // A picture too large to decode is left out with a warning that names it
    // and says why, like an unreadable one; it is not read at paint time.
    void hugePictureIsLeftOutWithItsReason() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"huge.png"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only a header claiming 30000 × 30000: the file is tiny, so the size is found without any
        // decoding.
        f.write(pngHeaderOf(30000, 30000));
        f.close();
        const QString problem = pictureProblem(path);
        QVERIFY2(problem.contains(u"30000 x 30000"_s), qPrintable(problem));
        QString why;
        // readPicture, given a target size, still refuses, and its reason is the very text
        // pictureProblem gave.
        QVERIFY(readPicture(path, QSize(400, 400), &why).isNull());
        QCOMPARE(why, problem);

        const QString bands =
            u"<master source=\"frxDBDataset\" height=\"10\"><picture name=\"Photo\" x=\"0\" "
            "y=\"0\" width=\"10\" height=\"10\" file='[frxDBDataset.\"Name\"]'/></master>"_s;
        PrintJob job = jobFor(reportXml(bands), sales({{u"A"_s, u"huge.png"_s, u"1"_s, 1}}));
        job.pictureFolder = dir.path();
        const Document doc = laidOut(job);
        QCOMPARE(doc.warnings.size(), 1);
        QVERIFY2(doc.warnings[0].contains(path) && doc.warnings[0].contains(u"30000 x 30000"_s),
                 qPrintable(doc.warnings[0]));
        for (const Page& page : doc.pages)
            QVERIFY(page.items.empty());
    }

    // A camera's photo larger than the image reader's memory limit at full
    // size is decoded at the size it prints.
    void bigPhotoIsReadAtItsPrintedSize() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"big.jpg"_s);
        {
            // Indexed, so that making it takes a quarter of what reading it
            // whole would (8000 x 6000 x 4 bytes is past the 128 MB limit).
            QImage big(8000, 6000, QImage::Format_Indexed8);
            big.setColorTable({qRgb(200, 30, 30), qRgb(30, 30, 200)});
            big.fill(0);
            QVERIFY(big.save(path, "JPG", 50));
        }
        // Read whole, the image needs 8000 × 6000 × 4 = 192,000,000 bytes, past the reader's
        // limit, so it comes back null.
        QVERIFY(QImage(path).isNull()); // read whole, it is refused
        QString problem;
        // 472 × 354 keeps the photo's 4:3 shape; the result must fit inside it.
        const QImage shown = readPicture(path, QSize(472, 354), &problem);
        QVERIFY2(!shown.isNull(), qPrintable(problem));
        QVERIFY(shown.width() <= 472 && shown.height() <= 354);
        QVERIFY(pictureProblem(path).isEmpty());
    }

    void stretchingBandGrowsWithWrappedText() {
        // Twenty repeats cannot fit one line of a 40 mm box, so the text wraps over several lines.
        const QString longText = QString(u"ข้อความยาวมาก "_s).repeated(20);
        const QString bands =
            u"<master source=\"frxDBDataset\" height=\"5\" stretch=\"true\"><text x=\"0\" y=\"0\" "
            "width=\"40\" height=\"5\" wrap=\"true\" text='[frxDBDataset.\"Name\"]'/></master>"_s;
        const Document doc =
            laidOut(jobFor(reportXml(bands, u"<page width=\"100\" height=\"300\"/>"_s),
                           sales({{u"A"_s, longText, u"1"_s, 1}, {u"A"_s, u"short"_s, u"1"_s, 1}})));
        const PageItem& first = doc.pages[0].items[0];
        const PageItem& second = doc.pages[0].items[1];
        // The stretching band grows with the wrapped text, well past its 5 mm height. The next row
        // starts at its bottom, and a short name keeps the band near 5 mm.
        QVERIFY2(first.rect.height() > 15, qPrintable(QString::number(first.rect.height())));
        QCOMPARE(second.rect.top(), first.rect.bottom());
        QVERIFY(second.rect.height() < 7);
    }

    void departmentListFromTheBuiltInTemplate() {
        auto codelist = loadTemplate(u"codelist.xml"_s);
        QVERIFY2(codelist.ok(), qPrintable(codelist.error()));
        PrintJob job(codelist.value());
        job.addSource(u"frxDBDataset"_s,
                      table({{u"Departcode"_s, FieldType::Text}, {u"Departdes"_s, FieldType::Text}},
                            {{u"ACC"_s, u"ฝ่ายบัญชี"_s}, {u"SALE"_s, u"ฝ่ายขาย"_s}, {u"OPS"_s, u"ฝ่ายปฏิบัติการ"_s}}),
                      {{u"Code"_s, u"Departcode"_s}, {u"Description"_s, u"Departdes"_s}});
        job.setVariable(u"CompanyName"_s, u"บริษัท เมอริเดน ทราเวล จำกัด"_s);
        job.setVariable(u"Title"_s, u"รายงานรหัสแผนก"_s);
        job.printedAt = fixedPrintTime();

        const Document doc = laidOut(job);
        QCOMPARE(doc.pageCount(), 1);
        // The page size comes from the built-in template, not from the job.
        QCOMPARE(doc.page.sizeMm(), QSizeF(215.9, 279.4));
        const QStringList texts = pageTexts(doc, 0);
        // Title texts come first, then the page line with its trailing blank, the column headings
        // and the rows in order.
        QCOMPARE(texts, (QStringList{u"บริษัท เมอริเดน ทราเวล จำกัด"_s, u"รายงานรหัสแผนก"_s, u"05/03/2567"_s,
                                     u"Page:1 of 1 "_s, u"รหัส"_s, u"รายละเอียด"_s, u"ACC"_s, u"ฝ่ายบัญชี"_s,
                                     u"SALE"_s, u"ฝ่ายขาย"_s, u"OPS"_s, u"ฝ่ายปฏิบัติการ"_s}));
        // The rule of the page footer closes the page at the bottom margin.
        const PageItem& rule = doc.pages[0].items.back();
        QCOMPARE(rule.kind, PageItem::Kind::Line);
        // 279.4 − 10 − 3 = 266.4 is compared within 1e-9, since the subtraction is not exact in
        // binary.
        QVERIFY(qAbs(rule.rect.top() - (279.4 - 10 - 3)) < 1e-9);
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
