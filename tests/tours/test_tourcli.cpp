// `meridane-cli print tourlist` end to end on a fresh data folder.

#include "support/clidata.h"
#include "support/clirun.h"
#include "tourfixture.h"

#include "db/database.h"
#include "db/settings.h"
#include "tours/services/tourprogramme.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class TourCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printTourList_data();
    void printTourList();

private:
    // Every row runs the command-line program built at the path given by MERIDANE_CLI, against
    // this one data folder.
    test::CliFolder m_data{QStringLiteral(MERIDANE_CLI)};
};

void TourCliTest::initTestCase() {
    // The folder's database is seeded once, before any row, so every row prints from this single
    // saved tour, which the rows expect under code EU01.
    m_data.init([&](db::Database& db) {
        tours::Tour t = test::sampleTour();
        t.rows(tours::TourList::Ticket).clear(); // hotels only on the transport print
        auto saved = tours::saveNewTour(db, t);
        QVERIFY(saved.ok());
    });
}

// Each row gives the tour code as typed, the tab as a string, the format flag, the expected exit
// code, and the leading bytes the written file must start with; rows that fail carry an empty
// magic.
void TourCliTest::printTourList_data() {
    QTest::addColumn<QString>("tour");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("details as PDF") << u"EU01"_s << u"1"_s << u"pdf"_s << 0 << QByteArray("%PDF");
    // A lower-case code still succeeds, so the tour is found whatever the case of the typed code.
    QTest::newRow("places as PDF") << u"eu01"_s << u"3"_s << u"pdf"_s << 0 << QByteArray("%PDF");
    // An xlsx file is a zip archive, so a spreadsheet starts with the zip header "PK".
    QTest::newRow("transport as spreadsheet") << u"EU01"_s << u"5"_s << u"xlsx"_s << 0 << QByteArray("PK");
    // An unknown tour exits with 3, while a bad --tab exits with 2; the out-of-range rows put the
    // accepted tabs at 1 to 6.
    QTest::newRow("unknown tour") << u"NOPE"_s << u"1"_s << u"pdf"_s << 3 << QByteArray();
    QTest::newRow("tab not a number") << u"EU01"_s << u"x"_s << u"pdf"_s << 2 << QByteArray();
    QTest::newRow("tab past the last") << u"EU01"_s << u"7"_s << u"pdf"_s << 2 << QByteArray();
    QTest::newRow("tab before the first") << u"EU01"_s << u"0"_s << u"pdf"_s << 2 << QByteArray();
}

void TourCliTest::printTourList() {
    QFETCH(QString, tour);
    QFETCH(QString, tab);
    QFETCH(QString, format);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, magic);
    // Each row gets its own output path, with the format as its suffix.
    const QString file = m_data.rowFile(u'.' + format);
    const test::CliRun r =
        m_data.run({u"print"_s, u"tourlist"_s, tour, u"--tab"_s, tab, u"--"_s + format, file});
    test::checkPrinted(r, exitCode, file, magic);
    // Only the unknown-tour row also checks stderr for the notice text; the screen tests expect
    // the same words but with a trailing space.
    if (exitCode == 3)
        QVERIFY(r.err.contains(u"ไม่พบข้อมูลโปรดตรวจสอบ"_s));
}

// The test only starts a separate process, so it runs without a GUI application object.
QTEST_GUILESS_MAIN(TourCliTest)
#include "test_tourcli.moc"
