// The three prints of a tour programme laid out into pages and compared with
// golden page dumps (text, band and position of every object).
// MERIDANE_UPDATE_GOLDEN=1 rewrites the golden files.

#include "support/dbfixture.h"
#include "tourfixture.h"

#include "printing/layout.h"
#include "printing/pagedump.h"
#include "tours/services/tourprint.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Compares a page dump with the named file under the test folder's golden directory; in update
// mode it writes the dump and reports a match, so an update run passes whenever the file can be
// written.
bool matchesGolden(const QString& actual, const QString& name) {
    const QString path = QStringLiteral(MERIDANE_TOURS_TEST_DIR) + u"/golden/"_s + name;
    QFile file(path);
    if (qEnvironmentVariableIntValue("MERIDANE_UPDATE_GOLDEN") == 1) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(actual.toUtf8());
        return true;
    }
    // A missing golden file fails the row rather than being created, so a new print needs one
    // update run first.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("missing golden file %s", qPrintable(name));
        return false;
    }
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == actual)
        return true;
    // On a mismatch only the first differing line is reported, counted from 1; value() yields an
    // empty string past the end, so a longer or shorter dump shows its first extra or missing line
    // against an empty one.
    const QStringList a = actual.split(u'\n'), e = expected.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i)
        if (a.value(i) != e.value(i)) {
            qWarning("%s line %lld:\n  expected: %s\n  actual:   %s", qPrintable(name),
                     static_cast<long long>(i + 1), qPrintable(e.value(i)), qPrintable(a.value(i)));
            break;
        }
    return false;
}

} // namespace

class TourPrintsTest : public QObject {
    Q_OBJECT
private slots:
    void pagesMatchGolden_data();
    void pagesMatchGolden();
};

void TourPrintsTest::pagesMatchGolden_data() {
    // The tab numbers 1, 3 and 5 are the same ones the command-line test passes with --tab.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("golden");
    QTest::newRow("details") << 1 << u"tourdetails.pages.txt"_s;
    QTest::newRow("places") << 3 << u"tourplaces.pages.txt"_s;
    QTest::newRow("transport") << 5 << u"tourtransport.pages.txt"_s;
}

void TourPrintsTest::pagesMatchGolden() {
    QFETCH(int, tab);
    QFETCH(QString, golden);
    // Each row starts from a fresh SQLite database that holds only the sample tour.
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QVERIFY(tours::saveNewTour(fx.db(), test::sampleTour()).ok());
    // Builds the print for the row's tab with a fixed company name; the last two arguments are
    // passed empty.
    auto outcome = tours::tourListPrint({fx.db(), u"EU01"_s, tab, u"บริษัท ทดสอบ จำกัด"_s, {}, {}});
    // A successful outcome can still carry no job, along with a nothingToPrint reason; that
    // reason, or else the error, becomes the failure message.
    QVERIFY2(outcome.ok() && outcome->job,
             qPrintable(outcome.ok() ? outcome->nothingToPrint : outcome.error()));
    printing::PrintJob job = *outcome->job;
    // The print time is pinned so that the dump, which includes it, is the same on every run.
    job.printedAt = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    // Lays the job out into pages, whose dump records each object's text, band and position.
    auto pages = printing::layoutReport(job);
    QVERIFY2(pages.ok(), qPrintable(pages.error()));
    QVERIFY(matchesGolden(printing::dumpPages(*pages), golden));
}

QTEST_MAIN(TourPrintsTest)
#include "test_tourprints.moc"
