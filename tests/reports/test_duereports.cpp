// The dues report (Frm_repdue) on both back ends: what each report lists of
// the tour and package sales' schedules once the payments are applied in
// date order, and the count of the main window's status line.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "reports/services/reportjob.h"
#include "reports/services/reportscreens.h"
#include "salepackage/salepackagefixture.h"
#include "saletour/salefixture.h"
#include "tours/saletour/services/saletourservice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

Money m(const char* text) {
    return *Money::fromString(QString::fromLatin1(text));
}

// Tour sale T1 (21,400; 5,000 paid): deposit 6,420 by 19/12/2026, balance
// 14,980 by 30/1/2027. Package sale P1 (29,000; nothing paid): 10,000 by
// 5/1/2027, 19,000 by 15/2/2027. Tour sale T2 is paid in full.
void seed(const db::Database& db) {
    test::numberByHand(db);
    test::seedPackageSaleCodes(db);
    test::seedSaleTour(db);
    const auto tourSale = [&](const QString& docno, const Money& paid) {
        tours::TourSale s;
        s.head = {{u"Docno"_s, docno},           {u"Days"_s, QDate(2026, 12, 12)},
                  {u"Tourcode"_s, u"EU01"_s},    {u"Salequan"_s, 1.0},
                  {u"Salestatus"_s, u"CNF"_s},   {u"Saletaxtype"_s, u"1"_s},
                  {u"Taxrate"_s, 7.0},           {u"Arcode"_s, u"C001"_s},
                  {u"Arname"_s, u"สมชาย ใจดี"_s}, {u"Artel"_s, u"081-111-2222"_s}};
        s.lines.append({{u"Recvcode"_s, u"ADT"_s},
                        {u"Tourprice"_s, QVariant::fromValue(m("21400"))},
                        {u"Quan"_s, 1.0},
                        {u"Amount"_s, QVariant::fromValue(m("21400"))}});
        s.payments = {{QDate(2026, 12, 12), {}, {}, paid}};
        s.dues = {{QDate(2026, 12, 19), m("6420"), {}}, {QDate(2027, 1, 30), m("14980"), {}}};
        auto saved = tours::saveNew(db, s);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    };
    tourSale(u"T1"_s, m("5000"));
    tourSale(u"T2"_s, m("21400"));
    packages::PackageSale p = test::packageSale(u"P1"_s);
    p.head.set(u"Arname"_s, u"วิภา รักเที่ยว"_s);
    p.dues = {{QDate(2027, 1, 5), m("10000"), {}}, {QDate(2027, 2, 15), m("19000"), {}}};
    auto saved = packages::saveSale(db, p);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
}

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
    seed(db);

    // Overdue as of a day: one row per sale from its earliest unpaid due, oldest first.
    QCOMPARE(listed(db, 0, criteria(QDate(2026, 12, 18))), QStringList());
    QCOMPARE(listed(db, 0, criteria(QDate(2026, 12, 19))), QStringList{u"T1 1 1420.0000 0"_s});
    QCOMPARE(listed(db, 0, criteria(QDate(2027, 2, 1))),
             (QStringList{u"T1 1 16400.0000 44"_s, u"P1 1 10000.0000 27"_s}));
    QCOMPARE(*reports::overdueSales(db, QDate(2027, 2, 1)), 2);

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
