// The dues of a sale's payment schedule travel with the sale on both back
// ends: stored with it, replaced by its changes, deleted with it, and kept
// apart between a tour sale and a package sale under the same number.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "db/sql.h"
#include "salepackage/salepackagefixture.h"
#include "saletour/salefixture.h"
#include "tours/saletour/services/saletourservice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using sales::SaleDue;

namespace {

Money m(const char* text) {
    return *Money::fromString(QString::fromLatin1(text));
}

tours::TourSale tourSale(const QString& docno) {
    tours::TourSale s;
    s.head = {{u"Docno"_s, docno},  {u"Days"_s, QDate(2026, 12, 12)}, {u"Tourcode"_s, u"EU01"_s},
              {u"Salequan"_s, 2.0}, {u"Salestatus"_s, u"CNF"_s},      {u"Saletaxtype"_s, u"1"_s},
              {u"Taxrate"_s, 7.0},  {u"Arcode"_s, u"C001"_s}};
    s.lines.append({{u"Recvcode"_s, u"ADT"_s},
                    {u"Recvdes"_s, u"ผู้ใหญ่"_s},
                    {u"Tourprice"_s, QVariant::fromValue(m("10700"))},
                    {u"Quan"_s, 2.0},
                    {u"Amount"_s, QVariant::fromValue(m("21400"))}});
    return s;
}

int storedDues(const db::Database& db, const QString& type) {
    return db::scalar(db, u"SELECT COUNT(*) FROM Paydue WHERE Doctype = ?"_s, {type})->toInt();
}

} // namespace

class SaleDuesTest : public QObject {
    Q_OBJECT
private slots:
    void duesTravelWithTheirSale_data() { test::addBackendColumn(), test::addBackendRows(); }
    void duesTravelWithTheirSale();
};

void SaleDuesTest::duesTravelWithTheirSale() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::numberByHand(fx.db());
    test::seedPackageSaleCodes(db);
    test::seedSaleTour(db);

    tours::TourSale tour = tourSale(u"D1"_s);
    tour.dues = {{QDate(2026, 12, 19), m("6420"), u"มัดจำ"_s},
                 {QDate(2027, 1, 5), Money(), u"ไม่เก็บ"_s}, // nothing due: not stored
                 {QDate(2027, 2, 1), m("14980"), u"ส่วนที่เหลือ"_s}};
    auto savedTour = tours::saveNew(db, tour);
    QVERIFY2(savedTour.ok(), qPrintable(savedTour.message()));
    packages::PackageSale package = test::packageSale(u"D1"_s);
    package.dues = {{QDate(2026, 12, 31), m("29000"), {}}};
    auto savedPackage = packages::saveSale(db, package);
    QVERIFY2(savedPackage.ok(), qPrintable(savedPackage.message()));

    const QList<SaleDue> tourDues = {{QDate(2026, 12, 19), m("6420"), u"มัดจำ"_s},
                                     {QDate(2027, 2, 1), m("14980"), u"ส่วนที่เหลือ"_s}};
    QCOMPARE((*tours::load(db, u"D1"_s))->dues, tourDues);
    QCOMPARE((*packages::loadSale(db, u"D1"_s))->dues, package.dues);
    QCOMPARE(db::scalar(db, u"SELECT MAX(Itemno) FROM Paydue WHERE Doctype = 'T'"_s)->toInt(), 2);

    // Dues that do not add up to the total (21,400 with VAT included) are refused, storing nothing.
    tours::TourSale wrong = tour;
    wrong.dues = {{QDate(2027, 1, 15), m("20000"), {}}};
    auto refused = tours::saveChanges(db, wrong);
    QVERIFY(refused.isRefused());
    QVERIFY2(refused.warning().contains(u"ไม่เท่ากับยอดขาย 21,400.00"_s), qPrintable(refused.warning()));
    QCOMPARE((*tours::load(db, u"D1"_s))->dues, tourDues);
    package.dues = {{QDate(2026, 12, 31), m("1"), {}}};
    QVERIFY(packages::saveSale(db,
                               [&] {
                                   auto p = package;
                                   p.head.set(u"Docno"_s, u"D2"_s);
                                   return p;
                               }())
                .isRefused());
    package.dues = {{QDate(2026, 12, 31), m("29000"), {}}};

    // A change replaces the schedule; an empty one leaves none.
    tour.dues = {{QDate(2027, 1, 15), m("21400"), {}}};
    QVERIFY(tours::saveChanges(db, tour).ok());
    QCOMPARE((*tours::load(db, u"D1"_s))->dues, tour.dues);
    package.dues.clear();
    QVERIFY(packages::changeSale(db, package).ok());
    QCOMPARE(storedDues(db, u"P"_s), 0);
    QCOMPARE(storedDues(db, u"T"_s), 1);

    // Deleting a sale takes its dues, and only its own.
    package.dues = {{QDate(2026, 12, 31), m("29000"), {}}};
    QVERIFY(packages::changeSale(db, package).ok());
    QVERIFY(tours::remove(db, u"D1"_s).ok());
    QCOMPARE(storedDues(db, u"T"_s), 0);
    QCOMPARE(storedDues(db, u"P"_s), 1);
    QVERIFY(packages::removeSale(db, u"D1"_s).ok());
    QCOMPARE(storedDues(db, u"P"_s), 0);
}

QTEST_GUILESS_MAIN(SaleDuesTest)
#include "test_saledues.moc"
