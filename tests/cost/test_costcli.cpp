// `meridane-cli print cost` end to end on a fresh data folder.

#include "costfixture.h"
#include "support/clidata.h"
#include "support/clirun.h"

#include "db/database.h"
#include "db/settings.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class CostCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printSheet_data();
    void printSheet();
    void printedSheetReadsBackAsText();

private:
    // The data folder the CLI binary runs against; initTestCase fills it once and every test reads
    // from it.
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void CostCliTest::initTestCase() {
    // Seeds the tour and stores CT001 with AIR 1,000 as a T cost and GUIDE 250 as a C cost,
    // against 5 units of revenue worth 5,600.
    m_data.init([&](db::Database& db) {
        test::seedCostTour(db);
        auto saved = tours::cost::saveNew(db, test::sheet(u"CT001"_s,
                                                          {test::costLine(u"AIR"_s, "1000", u"T"_s),
                                                           test::costLine(u"GUIDE"_s, "250", u"C"_s)},
                                                          {test::revenueLine(u"A"_s, 5, "5600")}));
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    });
}

void CostCliTest::printSheet_data() {
    // CT001 is stored and CT999 never is, so the second row must answer with nothingToPrint.
    test::addPrintRows(u"CT001"_s, u"CT999"_s);
}

void CostCliTest::printSheet() {
    // The revenue lines take a page of their own.
    test::checkPrintRow(m_data, u"cost"_s, tours::cost::text::nothingToPrint, 2);
}

void CostCliTest::printedSheetReadsBackAsText() {
    const QString file = m_data.filePath(u"CT001.pdf"_s);
    const test::CliRun r = m_data.run({u"print"_s, u"cost"_s, u"CT001"_s, u"--pdf"_s, file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString text = test::pdfText(file);
    // 104.17 is cost per traveller, 1250 / 12; 62.50 is profit per traveller, (2000 − 1250) / 12;
    // 1,120.00 is the unit price, 5600 / 5.
    for (const QString& expected : QStringList{u"รายงานการคิดต้นทุนรายการทัวร์"_s, u"ยุโรปตะวันตก 8 วัน"_s,
                                               u"ต้นทุน/หัว"_s, u"104.17"_s, u"62.50"_s, u"1,120.00"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u" not in\n"_s + text));
    // Seats, travellers and days are counts: no decimals.
    const QStringList words = text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    for (const QString& count : {u"30"_s, u"12"_s, u"8"_s}) {
        QVERIFY2(words.contains(count), qPrintable(count + u" not in\n"_s + text));
        QVERIFY2(!words.contains(count + u".00"_s), qPrintable(count + u".00 in\n"_s + text));
    }
}

QTEST_GUILESS_MAIN(CostCliTest)
#include "test_costcli.moc"
