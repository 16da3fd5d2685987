// `meridane-cli print saletour` end to end on a fresh data folder.

#include "salefixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "core/thaitext.h"
#include "db/database.h"
#include "db/settings.h"
#include "tours/saletour/services/saletourservice.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class SaleTourCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printSale_data();
    void printSale();
    void printedFormReadsBackAsText();

private:
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
    // A name whose tone marks shaping lowers or moves, with stacked marks and SARA AM.
    const QString m_name = u"ฝ้ายคำ ปิ่นศักดิ์"_s;
    QString m_amountInWords;
};

void SaleTourCliTest::initTestCase() {
    m_data.init([&](db::Database& db) {
        test::seedSaleCodes(db);
        const Money price = Money::fromUnits(107000000);
        tours::TourSale s;
        s.head = {{u"Docno"_s, u"TS001"_s},      {u"Days"_s, QDate(2026, 12, 12)},
                  {u"Tourcode"_s, u"EU01"_s},    {u"Tourname"_s, u"ยุโรปตะวันตก 8 วัน"_s},
                  {u"Salequan"_s, 2.0},          {u"Arcode"_s, u"C001"_s},
                  {u"Arname"_s, u"สมชาย ใจดี"_s}, {u"Salestatus"_s, u"CNF"_s},
                  {u"Saletaxtype"_s, u"1"_s},    {u"Taxrate"_s, 7.0}};
        s.lines.append({{u"Recvcode"_s, u"ADT"_s},
                        {u"Recvdes"_s, u"ผู้ใหญ่"_s},
                        {u"Tourprice"_s, QVariant::fromValue(price)},
                        {u"Quan"_s, 2.0},
                        {u"Amount"_s, QVariant::fromValue(tours::lineAmount(price, 2.0))}});
        auto saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        QCOMPARE(saved->docno, u"TS001"_s);

        s.head.set(u"Docno"_s, u"TS002"_s);
        s.head.set(u"Artitle"_s, u"นางสาว"_s);
        s.head.set(u"Arname"_s, m_name);
        saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        const auto stored = tours::load(db, u"TS002"_s);
        QVERIFY2(stored.ok() && stored->has_value(), "TS002 was not stored");
        m_amountInWords = bahtText((*stored)->head.money(u"Totalall"_s));
    });
}

void SaleTourCliTest::printSale_data() {
    test::addPrintRows(u"TS001"_s, u"TS999"_s);
}

void SaleTourCliTest::printSale() {
    test::checkPrintRow(m_data, u"saletour"_s, u"ไม่พบข้อมูลโปรดตรวจสอบ "_s, 1);
}

// Searching or copying a PDF reads its text layer, not its picture.
void SaleTourCliTest::printedFormReadsBackAsText() {
    const QString file = m_data.filePath(u"TS002.pdf"_s);
    const test::CliRun r = m_data.run({u"print"_s, u"saletour"_s, u"TS002"_s, u"--pdf"_s, file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString text = test::pdfText(file);
    QVERIFY(!m_amountInWords.isEmpty());
    QVERIFY2(text.contains(m_name), qPrintable(text));
    QVERIFY2(text.contains(m_amountInWords), qPrintable(text));
}

QTEST_GUILESS_MAIN(SaleTourCliTest)
#include "test_saletourcli.moc"
