// The printed customer, supplier and staff sheets compared with golden files (the
// page model as positioned text). MERIDANE_UPDATE_GOLDEN=1 rewrites the files.

#include "support/dbfixture.h"

#include "parties/services/parties.h"
#include "parties/sheets/partysheets.h"
#include "printing/layout.h"
#include "printing/pagedump.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::parties;

namespace {

// Compares a dump with the file under tests/parties/golden. With MERIDANE_UPDATE_GOLDEN=1 it
// writes the dump and returns true without comparing.
bool matchesGolden(const QString& actual, const QString& name) {
    const QString path = qEnvironmentVariable("MERIDANE_SOURCE_DIR") + u"/tests/parties/golden/"_s + name;
    QFile file(path);
    if (qEnvironmentVariableIntValue("MERIDANE_UPDATE_GOLDEN") == 1) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(actual.toUtf8());
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("missing golden file %s; run with MERIDANE_UPDATE_GOLDEN=1 to create it", qPrintable(name));
        return false;
    }
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList lines = actual.split(u'\n');
    // A missing line reads as an empty string through value(). So a trailing newline on one side
    // only still matches: "a" against "a\n" compares "" with "". Only the first differing line is
    // reported.
    for (qsizetype i = 0; i < qMax(lines.size(), expected.size()); ++i) {
        if (lines.value(i) != expected.value(i)) {
            qWarning("%s differs at line %lld:\n  expected: %s\n  actual:   %s", qPrintable(name),
                     static_cast<long long>(i + 1), qPrintable(expected.value(i)),
                     qPrintable(lines.value(i)));
            return false;
        }
    }
    return true;
}

// Builds a party with only head values set, so contacts and options are empty.
PartyRecord record(std::initializer_list<std::pair<QString, QVariant>> values) {
    PartyRecord r;
    for (const auto& [column, value] : values)
        r.head.set(column, value);
    return r;
}

} // namespace

class PartySheetsTest : public QObject {
    Q_OBJECT
private slots:
    void sheets_data();
    void sheets();
};

void PartySheetsTest::sheets_data() {
    QTest::addColumn<int>("party");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("golden");
    QTest::newRow("customer") << int(Party::Customer) << u"C001"_s << u"customersheet.pages.txt"_s;
    QTest::newRow("supplier") << int(Party::Supplier) << u"S001"_s << u"suppliersheet.pages.txt"_s;
    // The staff sheet is asked for with an empty code, and two employees are stored for it.
    QTest::newRow("staff") << int(Party::Employee) << QString() << u"staffsheet.pages.txt"_s;
}

void PartySheetsTest::sheets() {
    QFETCH(int, party);
    QFETCH(QString, code);
    QFETCH(QString, golden);
    // Runs on the sqlite back end only, since the dump is compared with a single set of files.
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QTemporaryDir pictures;
    // A 30×40 gray JPEG in a temporary folder is the photo that every party names. The customer's
    // map file does not exist, so the sheet also prints with a missing picture.
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    QVERIFY(photo.save(pictures.filePath(u"photo.jpg"_s), "JPG"));

    // P001 is stored with the password "secret", which must not appear anywhere on the printed
    // pages.
    const QList<std::pair<Party, PartyRecord>> stored = {
        {Party::Customer, record({{u"Arcode"_s, u"C001"_s},
                                  {u"Artitle"_s, u"คุณ"_s},
                                  {u"Arname"_s, u"สมศรี มีสุข"_s},
                                  {u"Arcallname"_s, u"ศรี"_s},
                                  {u"Artype"_s, u"1"_s},
                                  {u"Argroupcode"_s, u"VIP"_s},
                                  {u"Argroupdes"_s, u"ลูกค้าพิเศษ"_s},
                                  {u"Araddr1"_s, u"1 ถนนสุขุมวิท"_s},
                                  {u"Araddr2"_s, u"กรุงเทพฯ 10110"_s},
                                  {u"Artel"_s, u"02-123-4567"_s},
                                  {u"Aremail"_s, u"somsri@example.com"_s},
                                  {u"Arcreditmoney"_s, u"150000.5"_s},
                                  {u"Arcreditday"_s, 30},
                                  {u"Levelcode"_s, u"A"_s},
                                  {u"Leveldes"_s, u"ระดับ A"_s},
                                  {u"Arbirthday"_s, u"05/03/1980"_s},
                                  {u"Pricetype"_s, u"B"_s},
                                  {u"Arpictpath"_s, u"photo.jpg"_s},
                                  {u"Armappath"_s, u"missing-map.jpg"_s}})},
        {Party::Supplier, record({{u"Apcode"_s, u"S001"_s},
                                  {u"Apname"_s, u"โรงแรมริมน้ำ"_s},
                                  {u"Aptype"_s, u"2"_s},
                                  {u"Apaddr1"_s, u"99 ถนนเจริญกรุง"_s},
                                  {u"Apbirthday"_s, QDate(2001, 7, 15)},
                                  {u"Apcreditmoney"_s, u"25000"_s},
                                  {u"Apcreditday"_s, 45},
                                  {u"Citycode"_s, u"BKK"_s},
                                  {u"Citydes"_s, u"Bangkok"_s},
                                  {u"Countrycode"_s, u"TH"_s},
                                  {u"Countrydes"_s, u"Thailand"_s},
                                  {u"Countcode"_s, u"AS"_s},
                                  {u"Countdes"_s, u"Asia"_s},
                                  {u"Appictpath"_s, u"photo.jpg"_s}})},
        {Party::Employee, record({{u"Personcode"_s, u"P001"_s},
                                  {u"Persontitle"_s, u"นาย"_s},
                                  {u"Personname"_s, u"สมชาย ใจดี"_s},
                                  {u"Departcode"_s, u"SALE"_s},
                                  {u"Departdes"_s, u"ฝ่ายขาย"_s},
                                  {u"Prguser"_s, u"Y"_s},
                                  {u"Password"_s, u"secret"_s},
                                  {u"Personpictpath"_s, u"photo.jpg"_s}})},
        {Party::Employee,
         record({{u"Personcode"_s, u"P002"_s}, {u"Personname"_s, u"วิไล แสงทอง"_s}, {u"Prguser"_s, u"N"_s}})},
    };
    for (const auto& [p, rec] : stored)
        QVERIFY(addParty(fx.db(), p, rec).ok());

    auto outcome =
        partySheet(fx.db(), Party(party), code, {u"บริษัท เมอริเดน ทราเวล จำกัด"_s, {}, pictures.path()});
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    QVERIFY(outcome->job);
    // The print time is fixed so any printed date and time match the golden file on every run.
    outcome->job->printedAt = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    // Where the pictures lie differs from run to run; what is printed does not.
    const QString pages = printing::dumpPages(*doc).replace(pictures.path(), u"<pictures>"_s);
    // Checked on every sheet, including the customer and supplier ones, which have no password
    // field.
    QVERIFY(!pages.contains(u"secret"_s));
    QVERIFY(matchesGolden(pages, golden));
}

QTEST_MAIN(PartySheetsTest)
#include "test_partysheets.moc"
