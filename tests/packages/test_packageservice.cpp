// Packages and their supplier price lists: what is stored, refusals, what a
// delete takes with it, the lookup's searches and the prints, on both back
// ends.

#include "packagefixture.h"
#include "support/dbfixture.h"

#include "packages/services/packageprint.h"
#include "printing/layout.h"
#include "printing/pagedump.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Returns the single value of a count query as an int; the query must return a row.
int count(const db::Database& db, const QString& sql) {
    return db::scalar(db, sql)->toInt();
}

// Runs a print target and turns its outcome into one string, so each test can check it with a
// single comparison.
QString pages(const db::Database& db, const QString& dataDir, const printing::PrintTarget& target,
              const QString& key, int tab = 0, const QString& second = {}) {
    // The target receives the database, key, tab, a company name, an empty field, the data folder
    // and a second key, which the price list print uses as the supplier.
    auto out = target({db, key, tab, u"บริษัท ทดสอบ จำกัด"_s, {}, dataDir, second});
    // A failure becomes its error after 'failed: ', a result without a job becomes its reason
    // after 'nothing: ', and otherwise the text is the dumped pages or the layout error.
    if (!out.ok())
        return u"failed: "_s + out.error();
    if (!out->job)
        return u"nothing: "_s + out->nothingToPrint;
    auto doc = printing::layoutReport(*out->job);
    return doc.ok() ? printing::dumpPages(*doc) : doc.error();
}

} // namespace

class PackageServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Each test runs once for every backend row.
    void packageWithItsLines_data() { test::addBackendColumn(), test::addBackendRows(); }
    void packageWithItsLines();
    void priceLists_data() { test::addBackendColumn(), test::addBackendRows(); }
    void priceLists();
    void lookupSearches_data() { test::addBackendColumn(), test::addBackendRows(); }
    void lookupSearches();
    void prints_data() { test::addBackendColumn(), test::addBackendRows(); }
    void prints();
};

void PackageServiceTest::packageWithItsLines() {
    MER_FRESH_DB(fx);
    test::seedPackageCodes(fx.db());
    const db::Database& db = fx.db();
    // The leading space in ' pk01' is trimmed, so the package is stored as PK01; the memo has an
    // empty middle entry, and the cities include an empty code and a blank one.
    packages::Package p = test::package(u" pk01"_s, u"ญี่ปุ่น โตเกียว"_s, {u"วันแรก"_s, QString(), u"วันที่สาม"_s},
                                        {u"TYO"_s, QString(), u" "_s});
    auto saved = packages::saveNew(db, p);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    // Only the lines with text, and the cities with a code, are stored.
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Packagememo WHERE Packagecode = 'PK01'"_s), 2);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Packagecity WHERE Packagecode = 'PK01'"_s), 1);
    // Saving the same package again is refused as a duplicate, and a blank code is refused
    // outright.
    QCOMPARE(packages::saveNew(db, p).warning(), packages::text::duplicate);
    QCOMPARE(packages::saveNew(db, test::package(u" "_s, u"x"_s, {}, {})).warning(),
             packages::text::noPackageCode);

    // A package without a price list can be changed.
    p.head.set(u"Packagestatus"_s, u"Y"_s);
    // Filling the second description line means three lines come back after the change, with the
    // third still in place.
    p.memo[1].set(u"Packagememo"_s, u"วันที่สอง"_s);
    auto changed = packages::saveChanges(db, p);
    QVERIFY2(changed.ok(), qPrintable(changed.message()));
    // load accepts a lower-case code and returns an optional package inside the result.
    auto loaded = packages::load(db, u"pk01"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    QCOMPARE((*loaded)->head.text(u"Packagestatus"_s), u"Y"_s);
    QCOMPARE((*loaded)->memo.size(), 3);
    QCOMPARE((*loaded)->memo.at(2).text(u"Packagememo"_s), u"วันที่สาม"_s);
    QCOMPARE((*loaded)->cities.size(), 1);
    // A package that was never stored cannot be changed.
    QCOMPARE(packages::saveChanges(db, test::package(u"PK99"_s, u"x"_s, {}, {})).warning(),
             packages::text::notStoredForChange);

    // Delete takes the lines, cities, suppliers and price lines with it.
    QVERIFY(
        packages::savePriceList(db, test::priceList(u"PK01"_s, u"S01"_s, {{u"HTL"_s, "1000", "1500"}})).ok());
    // Removing a missing package is refused, while pk01 is found despite its case.
    QCOMPARE(packages::remove(db, u"PK99"_s).warning(), packages::text::notStoredForDelete);
    QVERIFY(packages::remove(db, u"pk01"_s).ok());
    for (const char* t :
         {"Packagemain", "Packagememo", "Packagecity", "Packagepricehead", "Packagepricedetail"})
        QCOMPARE(count(db, u"SELECT COUNT(*) FROM "_s + QLatin1StringView(t)), 0);
}

void PackageServiceTest::priceLists() {
    MER_FRESH_DB(fx);
    test::seedPackageCodes(fx.db());
    const db::Database& db = fx.db();
    QVERIFY(packages::saveNew(db, test::package(u"PK01"_s, u"ญี่ปุ่น"_s, {u"วันแรก"_s}, {})).ok());
    struct Refusal {
        packages::PriceList list;
        QString warning;
    };
    // Each list differs from a valid one in a single part and must be refused with its own
    // warning; the count below confirms none of them stored a head row.
    const QList<Refusal> refusals{
        {test::priceList(QString(), u"S01"_s, {{u"HTL"_s, "1", "2"}}), packages::text::noPackageCode},
        {test::priceList(u"PK01"_s, QString(), {{u"HTL"_s, "1", "2"}}), packages::text::noSupplier},
        {test::priceList(u"PK01"_s, u"S01"_s, {}), packages::text::noPriceLines},
        // A blank first line refuses the save, even with later lines filled.
        {test::priceList(u"PK01"_s, u"S01"_s, {{QString(), "1", "2"}, {u"HTL"_s, "1", "2"}}),
         packages::text::noPriceLines},
        {test::priceList(u"PK99"_s, u"S01"_s, {{u"HTL"_s, "1", "2"}}), packages::text::packageNotFound},
    };
    for (const Refusal& r : refusals)
        QCOMPARE(packages::savePriceList(db, r.list).warning(), r.warning);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Packagepricehead"_s), 0);

    // Lines without a price code are dropped.
    auto list = test::priceList(
        u"pk01"_s, u"s01"_s, {{u"JR"_s, "7000", "8500"}, {QString(), "5", "5"}, {u"HTL"_s, "1000", "1500"}});
    // Lower-case package and supplier codes are accepted; saving the same pair again is refused as
    // a duplicate supplier.
    QVERIFY(packages::savePriceList(db, list).ok());
    QCOMPARE(packages::savePriceList(db, list).warning(), packages::text::duplicateSupplier);
    // Of the three lines only JR and HTL are kept, and they come back ordered by price code, so
    // HTL comes before JR.
    auto stored = packages::priceLines(db, u"PK01"_s, u"S01"_s);
    QVERIFY(stored.ok());
    QCOMPARE(stored->size(), 2);
    QCOMPARE(stored->first().text(u"Pricecode"_s), u"HTL"_s); // by price code
    QCOMPARE(stored->first().money(u"Price"_s), *Money::fromString(u"1500"_s));

    // Changes replace every line and the supplier's title and name in the
    // head (a row of a two-column key); a supplier without a list is not found.
    list.lines = {test::priceList({}, {}, {{u"JR"_s, "6000", "9000"}}).lines};
    list.head.set(u"Aptitle"_s, u"ห้างหุ้นส่วน"_s);
    list.head.set(u"Apname"_s, u"ชื่อใหม่"_s);
    QVERIFY(packages::changePriceList(db, list).ok());
    // The changed list keeps only its single replacement line.
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Packagepricedetail"_s), 1);
    auto changed = packages::loadPriceList(db, u"PK01"_s, u"S01"_s);
    QVERIFY(changed.ok() && changed->has_value());
    QCOMPARE((*changed)->head.text(u"Aptitle"_s), u"ห้างหุ้นส่วน"_s);
    QCOMPARE((*changed)->head.text(u"Apname"_s), u"ชื่อใหม่"_s);
    // S02 never had a list for PK01, so changing or removing it reports supplier not found, and
    // suppliers still lists S01 alone.
    QCOMPARE(
        packages::changePriceList(db, test::priceList(u"PK01"_s, u"S02"_s, {{u"JR"_s, "1", "1"}})).warning(),
        packages::text::supplierNotFound);
    QCOMPARE(packages::removePriceList(db, u"PK01"_s, u"S02"_s).warning(), packages::text::supplierNotFound);
    auto suppliers = packages::suppliers(db, u"PK01"_s);
    QVERIFY(suppliers.ok());
    QCOMPARE(suppliers->size(), 1);
    // Removing the list takes its head and all its lines.
    QVERIFY(packages::removePriceList(db, u"pk01"_s, u"s01"_s).ok());
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Packagepricehead"_s), 0);
    QCOMPARE(count(db, u"SELECT COUNT(*) FROM Packagepricedetail"_s), 0);
}

void PackageServiceTest::lookupSearches() {
    MER_FRESH_DB(fx);
    test::seedPackageCodes(fx.db());
    QVERIFY(packages::saveNew(fx.db(), test::package(u"PK01"_s, u"ทัวร์ญี่ปุ่น"_s, {}, {})).ok());
    QVERIFY(packages::saveNew(fx.db(), test::package(u"PK02"_s, u"ญี่ปุ่นโตเกียว"_s, {}, {})).ok());
    // Runs one search and collects the package codes in the order they are returned.
    const auto found = [&fx](packages::PackageSearch mode, const QString& text) {
        QStringList codes;
        auto rows = packages::search(fx.db(), mode, text);
        for (const QVariantMap r : *rows)
            codes << r.value(u"Packagecode"_s).toString();
        return codes;
    };
    // PK01's name ends with the text and PK02's starts with it, both contain it, and the code
    // search accepts lower case.
    QCOMPARE(found(packages::PackageSearch::NameEndsWith, u"ญี่ปุ่น"_s), QStringList{u"PK01"_s});
    QCOMPARE(found(packages::PackageSearch::NameStartsWith, u"ญี่ปุ่น"_s), QStringList{u"PK02"_s});
    QCOMPARE(found(packages::PackageSearch::NameContains, u"ญี่ปุ่น"_s), (QStringList{u"PK01"_s, u"PK02"_s}));
    QCOMPARE(found(packages::PackageSearch::ByCode, u"pk02"_s), QStringList{u"PK02"_s});
}

void PackageServiceTest::prints() {
    MER_FRESH_DB(fx);
    test::seedPackageCodes(fx.db());
    const db::Database& db = fx.db();
    QVERIFY(
        packages::saveNew(db, test::package(u"PK01"_s, u"ญี่ปุ่น โตเกียว"_s, {u"วันแรก บินสู่นาริตะ"_s}, {u"TYO"_s}))
            .ok());
    QVERIFY(packages::saveNew(db, test::package(u"PK02"_s, u"ไม่มีเมือง"_s, {u"วันแรก"_s}, {})).ok());
    // S01's two lines cost 1000 and 7000 and sell at 1500 and 8500.5; the price list print below
    // totals them.
    QVERIFY(packages::savePriceList(
                db, test::priceList(u"PK01"_s, u"S01"_s,
                                    {{u"HTL"_s, "1000", "1500"}, {u"JR"_s, "7000", "8500.5"}}))
                .ok());
    QVERIFY(
        packages::savePriceList(db, test::priceList(u"PK01"_s, u"S02"_s, {{u"HTL"_s, "900", "1400"}})).ok());

    const QString dir = fx.dataDir();
    // Tab 1 prints the description, tab 2 the price lists of every supplier, and tab 3 the cities;
    // the code may be given in lower case.
    const QString memo = pages(db, dir, packages::packagePrint, u"pk01"_s, 1);
    for (const QString& t :
         {u"รายงานรายการ Package"_s, u"ญี่ปุ่น โตเกียว"_s, u"วันแรก บินสู่นาริตะ"_s, u"ยังไม่ปิดรายการ"_s})
        QVERIFY2(memo.contains(t), qPrintable(t + u" not in\n"_s + memo));
    const QString prices = pages(db, dir, packages::packagePrint, u"PK01"_s, 2);
    // 8500.5 is printed as 8,500.50, and both suppliers appear on the package's price list print.
    for (const QString& t : {u"รหัสผู้จำหน่าย  S01"_s, u"รหัสผู้จำหน่าย  S02"_s, u"8,500.50"_s, u"ต้นทุน/@"_s})
        QVERIFY2(prices.contains(t), qPrintable(t + u" not in\n"_s + prices));
    QVERIFY(pages(db, dir, packages::packagePrint, u"PK01"_s, 3).contains(u"รายงานรายการ Package เมืองที่ไป"_s));
    // A package without cities has no city list to print, whatever else it has.
    QCOMPARE(pages(db, dir, packages::packagePrint, u"PK02"_s, 3),
             u"nothing: "_s + packages::text::nothingToPrint);
    // PK02 has no price list either, so tab 2 also has nothing to print.
    QCOMPARE(pages(db, dir, packages::packagePrint, u"PK02"_s, 2),
             u"nothing: "_s + packages::text::nothingToPrint);

    // priceListPrint takes the supplier as the second key and prints only that supplier's list.
    const QString one = pages(db, dir, packages::priceListPrint, u"PK01"_s, 0, u"S01"_s);
    // S01's totals: costs 1000 + 7000 = 8,000.00 and prices 1500 + 8500.5 = 10,000.50.
    for (const QString& t : {u"รายงานรายละเอียดผู้จำหน่าย Package"_s, u"รวม"_s, u"10,000.50"_s, u"8,000.00"_s})
        QVERIFY2(one.contains(t), qPrintable(t + u" not in\n"_s + one));
    QVERIFY(!one.contains(u"S02"_s));
    // A supplier without a list gives nothing to print rather than a failure.
    QCOMPARE(pages(db, dir, packages::priceListPrint, u"PK01"_s, 0, u"S09"_s),
             u"nothing: "_s + packages::text::nothingToPrint);
}

QTEST_MAIN(PackageServiceTest)
#include "test_packageservice.moc"
