// `meridane-cli print saletour` end to end on a fresh data folder.

#include "salefixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "core/thaitext.h"
#include "db/database.h"
#include "db/settings.h"
#include "tours/saletour/saletourservice.h"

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
        tours::TourSale s;
        s.docno = u"TS001"_s;
        s.days = QDate(2026, 12, 12);
        s.tourcode = u"EU01"_s;
        s.tourname = u"ยุโรปตะวันตก 8 วัน"_s;
        s.salequan = 2;
        s.arcode = u"C001"_s;
        s.arname = u"สมชาย ใจดี"_s;
        s.salestatus = u"CNF"_s;
        s.saletaxtype = u"1"_s;
        s.taxrate = 7;
        s.lines.append({u"ADT"_s, u"ผู้ใหญ่"_s, 10700.0, 2.0, tours::lineAmount(10700.0, 2.0)});
        auto saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        QCOMPARE(saved->docno, u"TS001"_s);

        s.docno = u"TS002"_s;
        s.artitle = u"นางสาว"_s;
        s.arname = m_name;
        saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
        const auto stored = tours::load(db, u"TS002"_s);
        QVERIFY2(stored.ok() && stored->has_value(), "TS002 was not stored");
        m_amountInWords = bahtText((*stored)->totalall);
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
