// The dues report (Frm_repdue) on both back ends: what each report lists of
// the tour and package sales' schedules once the payments are applied in
// date order, and the count of the main window's status line.

#include "duebook.h"
#include "support/dbfixture.h"

#include "reports/services/reportjob.h"
#include "reports/services/reportscreens.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// "Docno Itemno Left Daysoverdue" per row.
QStringList listed(const db::Database& db, int choice, const reports::Criteria& criteria) {
    auto rows = reports::reportRows(reports::dueReports(), choice, criteria, db);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    const printing::DataSource& t = **rows;
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << u"%1 %2 %3 %4"_s.arg(t.value(r, t.columnIndex(u"Docno")).toString())
                   .arg(t.value(r, t.columnIndex(u"Itemno")).toLongLong())
                   .arg(Money::fromDouble(t.value(r, t.columnIndex(u"Left")).toDouble()).toDecimalString())
                   .arg(t.value(r, t.columnIndex(u"Daysoverdue")).toLongLong());
    return out;
}

reports::Criteria criteria(const QDate& asOf, const QDate& begin = {}, const QDate& end = {}) {
    reports::Criteria c;
    c.set(u"asof"_s, asOf);
    c.set(u"daybegin"_s, begin);
    c.set(u"dayend"_s, end);
    return c;
}

} // namespace

class DueReportsTest : public QObject {
    Q_OBJECT
private slots:
    void reports_data() { test::addBackendColumn(), test::addBackendRows(); }
    void reports();
};

void DueReportsTest::reports() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::seedDueBook(db);

    // Overdue as of a day: one row per sale from its earliest unpaid due, oldest first.
    QCOMPARE(listed(db, 0, criteria(QDate(2026, 12, 18))), QStringList());
    QCOMPARE(listed(db, 0, criteria(QDate(2026, 12, 19))), QStringList{u"T1 1 1420.0000 0"_s});
    QCOMPARE(listed(db, 0, criteria(QDate(2027, 2, 1))),
             (QStringList{u"T1 1 16400.0000 44"_s, u"P1 1 10000.0000 27"_s}));
    QCOMPARE(*reports::overdueSales(db, QDate(2027, 2, 1)), 2);
    // The letter of an overdue sale reminds of its last overdue due, which
    // asks for all that is overdue; the sale's kind names the letter's target.
    {
        auto rows = reports::reportRows(reports::dueReports(), 0, criteria(QDate(2027, 2, 1)), db);
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        const printing::DataSource& t = **rows;
        QStringList reminded;
        for (int r = 0; r < t.rowCount(); ++r)
            reminded << t.value(r, t.columnIndex(u"Doctype")).toString() + u' ' +
                            t.value(r, t.columnIndex(u"Remindno")).toString();
        QCOMPARE(reminded, (QStringList{u"T 2"_s, u"P 1"_s}));
    }

    // Due between two days: each due of the range with what is left of it.
    QCOMPARE(listed(db, 1, criteria({}, QDate(2027, 1, 1), QDate(2027, 1, 31))),
             (QStringList{u"P1 1 10000.0000 0"_s, u"T1 2 14980.0000 0"_s}));

    // By customer: everything owed, each customer's dues together.
    QCOMPARE(listed(db, 2, criteria(QDate(2027, 1, 10))),
             (QStringList{u"P1 1 10000.0000 5"_s, u"P1 2 19000.0000 0"_s, u"T1 1 1420.0000 22"_s,
                          u"T1 2 14980.0000 0"_s}));

    // The report prints through its template.
    auto job = reports::reportJob(reports::dueReports(), 0, criteria(QDate(2027, 2, 1)),
                                  {db, u"บริษัท ทดสอบ จำกัด"_s, fx.dataDir()});
    QVERIFY2(job.ok(), qPrintable(job.error()));
    QVERIFY(job->job);
}

QTEST_MAIN(DueReportsTest)
#include "test_duereports.moc"
