// Immigration cards without a window: the four searches, the birthday
// variables cut from the stored text, one card per customer in code order,
// and template files that are missing, damaged or reach outside the data.

#include "cardfixture.h"
#include "support/dbfixture.h"

#include "printing/layout.h"
#include "printing/pagedump.h"
#include "tours/repimm/services/immigration.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
namespace im = mer::tours::immigration;

namespace {

// Exercises the immigration card service against seeded customers without opening a window.
// searchModes runs each search row on a fresh SQLite and PostgreSQL database and compares the
// Arcode column in row order. It skips a backend that cannot be opened. birthdayParts checks the
// four fields cut from a stored date. The printing tests hand a search result and a template file
// to printCards, then lay out the job and read either the dumped pages or the layout's warnings.
// The helpers turn a result table into its list of codes and fetch every customer for tests that
// need some list to print.
QStringList codes(const printing::DataTable& t) {
    QStringList out;
    const int c = t.columnIndex(u"Arcode");
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.value(r, c).toString();
    return out;
}

// Contains with an empty text matches every customer, as the last searchModes row expects; a
// failed search gives a null pointer rather than an error.
std::shared_ptr<printing::DataTable> everyone(const db::Database& db) {
    auto found = im::searchCustomers(db, {im::SearchMode::Contains, QString(), {}, {}});
    return found ? found.value() : nullptr;
}

} // namespace

class ImmigrationTest : public QObject {
    Q_OBJECT
private slots:
    void searchModes_data();
    void searchModes();
    void birthdayParts_data();
    void birthdayParts();
    void oneCardPerCustomer();
    void warningsBeforeTheTemplate();
    void badTemplatesAreNamed_data();
    void badTemplatesAreNamed();
    void picturesOnlyFromTheDataFolder();
};

// Each row is added once per backend, its name prefixed with the backend so a failure shows which
// database it came from. The mode column is cast straight to im::SearchMode, and the row names
// read 1 as begins with, 2 as ends with, 3 as contains and 4 as code range.
void ImmigrationTest::searchModes_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    for (const QString& backend : {u"sqlite"_s, u"postgresql"_s}) {
        const QByteArray b = backend.toLatin1();
        // QTest::newRow returns a reference, and a lambda with a deduced return type would return
        // by value, so the address is returned and each row dereferences it.
        auto row = [&](const char* name) {
            return &QTest::newRow(QByteArray(b + ": " + name).constData());
        };
        *row("ends with: the English family name alone")
            << backend << 2 << u"son"_s << QString() << QString() << QStringList{u"C010"_s};
        *row("begins with: the Thai name")
            << backend << 1 << u"นายสม"_s << QString() << QString() << QStringList{u"C001"_s};
        *row("begins with: any case")
            << backend << 1 << u"jOHN"_s << QString() << QString() << QStringList{u"C010"_s, u"C020"_s};
        *row("contains: the first name")
            << backend << 3 << u"ali"_s << QString() << QString() << QStringList{u"C005"_s};
        *row("code range: both ends included") << backend << 4 << QString() << u"C001"_s << u"c010"_s
                                               << QStringList{u"C001"_s, u"C005"_s, u"C010"_s};
        *row("empty codes find no one")
            << backend << 4 << QString() << QString() << QString() << QStringList();
        // The user's text is matched as typed: no name holds % or _.
        *row("contains: a percent sign") << backend << 3 << u"%"_s << QString() << QString() << QStringList();
        *row("contains: an underscore") << backend << 3 << u"_"_s << QString() << QString() << QStringList();
        *row("begins with: a wildcard inside")
            << backend << 1 << u"j_hn"_s << QString() << QString() << QStringList();
        *row("an empty text finds everyone")
            << backend << 1 << QString() << QString() << QString()
            << QStringList{u"C000"_s, u"C001"_s, u"C005"_s, u"C010"_s, u"C011"_s, u"C020"_s};
    }
}

void ImmigrationTest::searchModes() {
    QFETCH(QString, backend);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    test::FreshDatabase fresh(backend);
    if (!fresh.ok())
        QSKIP(qPrintable(fresh.skipReason()));
    QVERIFY(test::seedCardCustomers(fresh.db()));
    // The code range row passes C001 to c010 and still expects C010, so the bounds match
    // regardless of case and both ends count.
    auto found = im::searchCustomers(fresh.db(), {static_cast<im::SearchMode>(mode), text, from, to});
    QVERIFY2(found.ok(), qPrintable(found.error()));
    QCOMPARE(codes(**found), expected);
    // Every column of the customer reaches the template, also when nobody is found.
    QVERIFY((*found)->columnIndex(u"Placeofpassport") >= 0);
}

// The expected parts match fixed positions in the stored text: two characters from 0 and from 3,
// four from 6 and two from 8. So 05/11/1980 gives 05, 11, 1980 and 80, while 2/3/1990 gives 2/,
// /1, 90 and an empty yy because the text ends after eight characters.
void ImmigrationTest::birthdayParts_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("dd/mm/yyyy") << u"05/11/1980"_s << QStringList{u"05"_s, u"11"_s, u"1980"_s, u"80"_s};
    QTest::newRow("none") << QString() << QStringList{QString(), QString(), QString(), QString()};
    // Not checked: whatever stands at those places.
    QTest::newRow("short form") << u"2/3/1990"_s << QStringList{u"2/"_s, u"/1"_s, u"90"_s, QString()};
}

void ImmigrationTest::birthdayParts() {
    QFETCH(QString, stored);
    QFETCH(QStringList, parts);
    const im::BirthdayParts p = im::birthdayParts(stored);
    QCOMPARE((QStringList{p.dd, p.mm, p.yyyy, p.yy}), parts);
}

// C001 to C010 selects three seeded customers, so the laid-out document has one page for each.
void ImmigrationTest::oneCardPerCustomer() {
    test::FreshDatabase fresh(u"sqlite"_s);
    QVERIFY(fresh.ok());
    QVERIFY(test::seedCardCustomers(fresh.db()));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"card.xml"_s);
    QVERIFY(test::writeFile(file, test::kCardTemplate));
    auto found = im::searchCustomers(fresh.db(), {im::SearchMode::CodeRange, {}, u"C001"_s, u"C010"_s});
    QVERIFY(found.ok());
    auto outcome = im::printCards(**found, file, dir.path(), dir.path());
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    QVERIFY(outcome->job);
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    QCOMPARE(doc->pageCount(), 3);
    const QString pages = printing::dumpPages(*doc);
    // The birthday parts as stored, while the expiry prints in the Buddhist era.
    QVERIFY2(pages.contains(u"05-11-1980-80"_s), qPrintable(pages));
    // A Buddhist-era year is the common-era year plus 543, so 2573 stands for 2030.
    QVERIFY(pages.contains(u"02/04/2573"_s));
    QVERIFY(pages.contains(u"Peter Johnson"_s));
    // A customer without a birthday prints the four parts empty.
    QVERIFY(pages.contains(u"\"---\""_s) || pages.contains(u"---"_s));
    // indexOf finds where each code first appears, so these two checks fix the order of the cards.
    QVERIFY(pages.indexOf(u"C001"_s) < pages.indexOf(u"C005"_s));
    QVERIFY(pages.indexOf(u"C005"_s) < pages.indexOf(u"C010"_s));
}

// Both calls succeed with no job and a message in nothingToPrint instead of an error. The second
// path does not exist, yet the empty list is what gets reported, so the list is checked before the
// template file is looked at.
void ImmigrationTest::warningsBeforeTheTemplate() {
    const auto none = im::emptyCustomers();
    // No file named comes first, whatever the list holds.
    auto noFile = im::printCards(*none, u"  "_s, {}, {});
    QVERIFY(noFile.ok() && !noFile->job);
    QCOMPARE(noFile->nothingToPrint, im::kEmptyFileWarning);
    auto nobody = im::printCards(*none, u"/nowhere/card.xml"_s, {}, {});
    QVERIFY(nobody.ok() && !nobody->job);
    QCOMPARE(nobody->nothingToPrint, im::kNothingFound);
}

// A row with empty content leaves the file unwritten, which gives the missing case. The other rows
// write text the template reader must refuse, and the number after the Thai words is the line it
// stopped on: 3 for the cut-off text element and 2 for the script element. For the html row only
// the words before the number are fixed.
void ImmigrationTest::badTemplatesAreNamed_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << u"ไม่พบแฟ้มแบบฟอร์ม"_s;
    // The clerk reads the file and the line in Thai; the reader's English
    // detail goes to the log only.
    QTest::newRow("not ours") << QByteArray("<html>\n<body/></html>") << u"bad.xml ผิดรูปแบบที่บรรทัด "_s;
    QTest::newRow("damaged") << QByteArray(
                                    "<report>\n<master source=\"frxDBDataset\" height=\"5\">\n<text x=\"0\"")
                             << u"bad.xml ผิดรูปแบบที่บรรทัด 3"_s;
    QTest::newRow("a script") << QByteArray("<report>\n<script>run()</script></report>")
                              << u"bad.xml ผิดรูปแบบที่บรรทัด 2"_s;
}

void ImmigrationTest::badTemplatesAreNamed() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    test::FreshDatabase fresh(u"sqlite"_s);
    QVERIFY(fresh.ok());
    QVERIFY(test::seedCardCustomers(fresh.db()));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"bad.xml"_s);
    if (!content.isEmpty())
        QVERIFY(test::writeFile(file, content));
    // everyone() supplies a non-empty list, so the warnings tested in warningsBeforeTheTemplate do
    // not come first and the template itself is read.
    auto outcome = im::printCards(*everyone(fresh.db()), file, {}, dir.path());
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.error().contains(file), qPrintable(outcome.error()));
    QVERIFY2(outcome.error().contains(message), qPrintable(outcome.error()));
    // Once the full path and the bare file name are taken out, no run of three ASCII letters may
    // remain, so no English reader message reaches the clerk.
    static const QRegularExpression english(u"[A-Za-z]{3,}"_s);
    QVERIFY2(!english.match(QString(outcome.error()).remove(file).remove(u"bad.xml"_s)).hasMatch(),
             qPrintable(outcome.error()));
}

// Of the three pictures, only logo.png lies in the data folder. The second names the other
// folder's file by absolute path. The third reaches the same file with ../ through the shared
// temporary parent, using the last part of that folder's path as its name.
void ImmigrationTest::picturesOnlyFromTheDataFolder() {
    test::FreshDatabase fresh(u"sqlite"_s);
    QVERIFY(fresh.ok());
    QVERIFY(test::seedCardCustomers(fresh.db()));
    QTemporaryDir data, elsewhere;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(data.filePath(u"logo.png"_s)));
    QVERIFY(image.save(elsewhere.filePath(u"secret.png"_s)));
    const QString file = data.filePath(u"card.xml"_s);
    QVERIFY(test::writeFile(
        file, QStringLiteral(R"(<report><master source="frxDBDataset" height="20">
<picture name="Inside" x="0" y="0" width="10" height="10" file="logo.png"/>
<picture name="Outside" x="20" y="0" width="10" height="10" file="%1"/>
<picture name="Up" x="40" y="0" width="10" height="10" file="../%2/secret.png"/>
</master></report>)")
                  .arg(elsewhere.filePath(u"secret.png"_s), QFileInfo(elsewhere.path()).fileName())
                  .toUtf8()));
    auto found = im::searchCustomers(fresh.db(), {im::SearchMode::CodeRange, {}, u"C001"_s, u"C001"_s});
    QVERIFY(found.ok());
    auto outcome = im::printCards(**found, file, data.path(), data.path());
    QVERIFY2(outcome.ok() && outcome->job, qPrintable(outcome.error()));
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    int pictures = 0;
    // Only picture items whose text is set are counted, and the one expected is the logo.
    for (const printing::PageItem& item : doc->pages.front().items)
        if (item.kind == printing::PageItem::Kind::Picture && !item.text.isEmpty())
            ++pictures;
    QCOMPARE(pictures, 1);
    // Each refused picture adds one warning, so both ways out of the folder are caught while the
    // layout itself still succeeds.
    QCOMPARE(doc->warnings.size(), 2);
    for (const QString& w : doc->warnings)
        QVERIFY2(w.contains(u"outside the data folder"_s), qPrintable(w));
}

QTEST_GUILESS_MAIN(ImmigrationTest)
#include "test_immigration.moc"
