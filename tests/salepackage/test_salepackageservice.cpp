// The package sale document's commands: figures by tax type, payments and
// pay type from the stored rows, the lines kept by their numbers, the
// running number, refusals, what a failure leaves, and the printed form,
// on both back ends.

#include "salepackagefixture.h"
#include "support/dbfixture.h"

#include "core/thaitext.h"
#include "db/sql.h"
#include "packages/sale/services/salepackageprint.h"
#include "printing/datasource.h"
#include "printing/printjob.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using packages::PackageSale;

namespace {

// Reads a money literal; the dereference assumes the text parses, which holds for every literal
// used here.
Money m(const char* text) {
    return *Money::fromString(QString::fromLatin1(text));
}

// Runs a one-value query and reads it as a whole number, both for row counts and for the stored
// counter.
int count(db::Database& db, const QString& sql, const QVariantList& params = {}) {
    return db::scalar(db, sql, params)->toInt();
}

} // namespace

class SalePackageServiceTest : public QObject {
    Q_OBJECT
private slots:
    void storedHeadAgreesWithItsRows_data();
    void storedHeadAgreesWithItsRows();
    void refusals_data();
    void refusals();
    void linesKeepTheirNumbersAndChangesReplaceThem_data() {
        test::addBackendColumn(), test::addBackendRows();
    }
    void linesKeepTheirNumbersAndChangesReplaceThem();
    void numberIsDrawnAtSave_data() { test::addBackendColumn(), test::addBackendRows(); }
    void numberIsDrawnAtSave();
    void failedSaveLeavesEverythingAsItWas_data() { test::addBackendColumn(), test::addBackendRows(); }
    void failedSaveLeavesEverythingAsItWas();
    void formPrintsTheStoredSale_data() { test::addBackendColumn(), test::addBackendRows(); }
    void formPrintsTheStoredSale();
};

// Gives every figure a save derives for the head, by tax type and set of payments. Included 100 at
// 7% gives trade 100 / 1.07 = 93.46 and tax 6.54. Added 1,000 less 100 gives 900 + 63 = 963. None
// gives 1,000 − 100 = 900. Remain is all less paid, and the pay type is 2 once remain is 0 or
// below, else 1.
void SalePackageServiceTest::storedHeadAgreesWithItsRows_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("taxType");
    QTest::addColumn<Money>("lines");
    QTest::addColumn<Money>("reduce");
    QTest::addColumn<QList<Money>>("payments");
    QTest::addColumn<Money>("trade");
    QTest::addColumn<Money>("tax");
    QTest::addColumn<Money>("all");
    QTest::addColumn<Money>("paid");
    QTest::addColumn<Money>("remain");
    QTest::addColumn<QString>("payType");
    const struct {
        const char* name;
        QString type;
        Money lines, reduce;
        QList<Money> pays;
        Money trade, tax, all, paid, remain;
        QString payType;
    } cases[] = {
        {"included 100 at 7%",
         u"1"_s,
         m("100"),
         m("0"),
         {},
         m("93.46"),
         m("6.54"),
         m("100"),
         m("0"),
         m("100"),
         u"1"_s},
        {"added with a discount",
         u"2"_s,
         m("1000"),
         m("100"),
         {},
         m("900"),
         m("63"),
         m("963"),
         m("0"),
         m("963"),
         u"1"_s},
        {"none: total less discount",
         u"3"_s,
         m("1000"),
         m("100"),
         {},
         m("0"),
         m("0"),
         m("900"),
         m("0"),
         m("900"),
         u"1"_s},
        {"paid exactly",
         u"2"_s,
         m("1000"),
         m("100"),
         {m("500"), m("463")},
         m("900"),
         m("63"),
         m("963"),
         m("963"),
         m("0"),
         u"2"_s},
        {"one baht short",
         u"3"_s,
         m("1000"),
         m("0"),
         {m("999")},
         m("0"),
         m("0"),
         m("1000"),
         m("999"),
         m("1"),
         u"1"_s},
        {"overpaid",
         u"3"_s,
         m("1000"),
         m("0"),
         {m("1001")},
         m("0"),
         m("0"),
         m("1000"),
         m("1001"),
         m("-1"),
         u"2"_s},
        // Payments that are not stored pay nothing.
        {"zero and negative payments",
         u"3"_s,
         m("1000"),
         m("0"),
         {m("0"), m("-500"), m("300")},
         m("0"),
         m("0"),
         m("1000"),
         m("300"),
         m("700"),
         u"1"_s},
    };
    // Each case is added once for sqlite and once for postgresql, with the back end as the first
    // column and in the row's name.
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << c.type << c.lines << c.reduce << c.pays << c.trade << c.tax
                << c.all << c.paid << c.remain << c.payType;
}

// Tax type, discount and payments come from the row; QTEST reads the expected figures by column
// name.
void SalePackageServiceTest::storedHeadAgreesWithItsRows() {
    QFETCH(QString, taxType);
    QFETCH(Money, lines);
    QFETCH(Money, reduce);
    QFETCH(QList<Money>, payments);
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    test::seedPackageSaleCodes(fx.db());
    PackageSale s = test::packageSale(u"D1"_s);
    s.head.set(u"Saletaxtype"_s, taxType);
    s.head.set(u"Totalreduce"_s, QVariant::fromValue(reduce));
    // Stale figures from the screen never reach the database: a head "paid
    // in full" before the discount was typed is outstanding when it is not.
    for (const char* column : {"Totalamount", "Totalall", "Totalpay", "Remain", "Totalamountcost"})
        s.head.set(QString::fromLatin1(column), QVariant::fromValue(m("1")));
    // The stale pay type of 2 must give way to the one the stored payments call for.
    s.head.set(u"Paytype"_s, u"2"_s);
    // The line total is split over a priced line and one from the second
    // supplier; a line without its price code counts nothing and is not stored.
    db::Row a = test::saleLine(1, u"S01"_s, u"HTL"_s, "10", "0", 1);
    // Line a carries the total less 1, and line b (cost 0.5, price 1, one unit) adds the 1, so
    // Totalamount comes back as the whole `lines`. Costs add to 700.25 + 0.5 = 700.75, and the
    // loose line's 999 is left out.
    a.set(u"Amount"_s, QVariant::fromValue(lines - m("1")));
    a.set(u"Amountcost"_s, QVariant::fromValue(m("700.25")));
    db::Row b = test::saleLine(2, u"S02"_s, u"DAY"_s, "0.5", "1", 1);
    db::Row loose = test::saleLine(3, u"S02"_s, QString(), "999", "999", 1);
    // The loose line sits between the priced ones, so it must be dropped from the middle of the
    // list, not only from its end.
    s.lines = {a, loose, b};
    for (const Money& p : payments)
        s.payments.append({QDate(2026, 12, 1), QString(), QString(), p});
    auto saved = packages::saveSale(fx.db(), s);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    auto stored = packages::loadSale(fx.db(), u"D1"_s);
    QVERIFY(stored.ok() && stored->has_value());
    const db::Row& h = (*stored)->head;
    QCOMPARE(h.money(u"Totalamount"_s), lines);
    QCOMPARE(h.money(u"Totalamountcost"_s), m("700.75"));
    QCOMPARE(h.money(u"Totalreduce"_s), reduce);
    QTEST(h.money(u"Totaltrade"_s), "trade");
    QTEST(h.money(u"Totaltax"_s), "tax");
    QTEST(h.money(u"Totalall"_s), "all");
    QTEST(h.money(u"Totalpay"_s), "paid");
    QTEST(h.money(u"Remain"_s), "remain");
    QTEST(h.text(u"Paytype"_s), "payType");
    // Two lines are stored, a and b, and never the loose one.
    QCOMPARE((*stored)->lines.size(), 2);
    Money storedPaid;
    for (const sales::SalePayment& p : (*stored)->payments) {
        // Only positive payments are stored, and their sum must equal the head's Totalpay, checked
        // just after.
        QVERIFY(p.paymoney > Money());
        storedPaid += p.paymoney;
    }
    QCOMPARE(storedPaid, h.money(u"Totalpay"_s));
}

// Each case leaves one rule unmet; a refusal is a warning, not a failure, and stores nothing.
void SalePackageServiceTest::refusals_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("docno");
    QTest::addColumn<int>("lines"); // 0: none; 1: first line blank, second filled; 2: filled
    QTest::addColumn<QString>("warning");
    const struct {
        const char* name;
        QString docno;
        int lines;
        QString warning;
    } cases[] = {
        {"no number", u"  "_s, 2, u"ไม่มีการป้อนเลขที่เอกสารโปรดตรวจสอบ "_s},
        {"no lines", u"D9"_s, 0, packages::noSaleLines},
        {"first line blank", u"D9"_s, 1, packages::noSaleLines},
        {"number taken", u"d1"_s, 2, u"ข้อมูลซ้ำโปรดตรวจสอบ"_s},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& c : cases)
            QTest::addRow("%s %s", backend, c.name)
                << QString::fromLatin1(backend) << c.docno << c.lines << c.warning;
}

void SalePackageServiceTest::refusals() {
    QFETCH(QString, docno);
    QFETCH(int, lines);
    QFETCH(QString, warning);
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    test::seedPackageSaleCodes(fx.db());
    // D1 is stored first with its two lines, so the counts below show that a refused save added
    // nothing, and the typed d1 clashes with it.
    QVERIFY(packages::saveSale(fx.db(), test::packageSale(u"D1"_s)).ok());
    PackageSale s = test::packageSale(docno);
    if (lines == 0)
        s.lines.clear();
    // The blank line goes before the filled ones, so filled later lines do not make up for an
    // empty first.
    if (lines == 1)
        s.lines.prepend(test::saleLine(1, QString(), QString(), "0", "0", 0));
    auto r = packages::saveSale(fx.db(), s);
    QVERIFY(!r.isFailed());
    QCOMPARE(r.warning(), warning);
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Salepackagehead"_s), 1);
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Salepackagedetail"_s), 2);
    // Only rows numbered D9 also check that a change is refused with the same warning as the save.
    if (docno.trimmed() == u"D9"_s)
        QCOMPARE(packages::changeSale(fx.db(), s).warning(), warning);
    // Changing and deleting a document that is not there are refused too.
    QCOMPARE(packages::changeSale(fx.db(), test::packageSale(u"NOPE"_s)).warning(), u"ไม่มีข้อมูลโปรดตรวจสอบ"_s);
    QCOMPARE(packages::removeSale(fx.db(), u"NOPE"_s).warning(), u"ไม่พบข้อมูลโปรดตรวจสอบ"_s);
}

// Filled lines keep the item numbers they were typed with, payments load in date order, a change
// swaps every line and payment, and delete clears all three tables.
void SalePackageServiceTest::linesKeepTheirNumbersAndChangesReplaceThem() {
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    test::seedPackageSaleCodes(fx.db());
    PackageSale s = test::packageSale(u"D1"_s);
    // Lines 1 and 3 filled, line 2 blank: items 1 and 3 are stored as numbered.
    s.lines = {test::saleLine(1, u"S01"_s, u"HTL"_s, "9000", "12000", 1),
               test::saleLine(2, QString(), QString(), "0", "0", 0),
               test::saleLine(3, u"S02"_s, u"DAY"_s, "1500", "2500", 1)};
    s.payments = {{QDate(2026, 12, 20), u"RC2"_s, u"งวด 2"_s, m("500")},
                  {QDate(2026, 12, 5), u"RC1"_s, u"มัดจำ"_s, m("1000")}};
    QVERIFY(packages::saveSale(fx.db(), s).ok());
    // Loaded as d1, the lookup still finds D1.
    auto loaded = packages::loadSale(fx.db(), u"d1"_s);
    QVERIFY(loaded.ok() && loaded->has_value());
    QCOMPARE((*loaded)->lines.size(), 2);
    QCOMPARE((*loaded)->lines.at(0).number(u"Item"_s), 1.0);
    QCOMPARE((*loaded)->lines.at(1).number(u"Item"_s), 3.0);
    QCOMPARE((*loaded)->lines.at(1).text(u"Apcode"_s), u"S02"_s);
    QCOMPARE((*loaded)->lines.at(1).money(u"Amountcost"_s), m("1500"));
    QCOMPARE((*loaded)->payments.first().refdoc, u"RC1"_s); // in the order of their dates

    // F3 replaces every line and payment by those handed over.
    PackageSale changed = **loaded;
    // One JR line at 8,500.50 × 2 = 17,001 is paid by one payment of 17,001, so Remain comes back
    // 0 and the pay type 2.
    changed.lines = {test::saleLine(1, u"S01"_s, u"JR"_s, "7000", "8500.50", 2)};
    changed.payments = {{QDate(2026, 12, 7), u"RC9"_s, QString(), m("17001")}};
    QVERIFY(packages::changeSale(fx.db(), changed).ok());
    auto again = packages::loadSale(fx.db(), u"D1"_s);
    QCOMPARE((*again)->lines.size(), 1);
    QCOMPARE((*again)->lines.first().text(u"Pricecode"_s), u"JR"_s);
    QCOMPARE((*again)->payments.size(), 1);
    QCOMPARE((*again)->head.money(u"Remain"_s), m("0"));
    QCOMPARE((*again)->head.text(u"Paytype"_s), u"2"_s);

    // Delete takes head, lines and payments.
    QVERIFY(packages::removeSale(fx.db(), u" d1 "_s).ok());
    for (const char* table : {"Salepackagehead", "Salepackagedetail", "Salepackagepay"})
        QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)), 0);
    QVERIFY(!packages::loadSale(fx.db(), u"D1"_s)->has_value());
}

// With the counter at 41 and prefix SP, the save ignores the typed number and draws SP042, padded
// to three digits.
void SalePackageServiceTest::numberIsDrawnAtSave() {
    MER_FRESH_DB(fx);
    test::seedPackageSaleCodes(fx.db());
    test::setCounter(fx.db(), numbering::Kind::PackageSale, u"SP"_s, 41);
    auto r = packages::saveSale(fx.db(), test::packageSale(u"TYPED"_s));
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QCOMPARE(r->docno, u"SP042"_s);
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Salepackagedetail WHERE Docno = 'SP042'"_s), 2);
    // A counter set back never overwrites a stored document.
    test::setCounter(fx.db(), numbering::Kind::PackageSale, 41);
    r = packages::saveSale(fx.db(), test::packageSale(u"TYPED"_s));
    QCOMPARE(r->docno, u"SP043"_s);
    // By hand, the typed number is kept in upper case and the counter stays at 43.
    test::numberByHand(fx.db());
    r = packages::saveSale(fx.db(), test::packageSale(u"by-hand"_s));
    QCOMPARE(r->docno, u"BY-HAND"_s);
    QCOMPARE(count(fx.db(), u"SELECT SalepackRun FROM Docno"_s), 43);
    // Deleting does not lower the counter.
    QVERIFY(packages::removeSale(fx.db(), u"SP043"_s).ok());
    QCOMPARE(count(fx.db(), u"SELECT SalepackRun FROM Docno"_s), 43);
}

// A failure after head, lines and number must roll all three back: no head, no lines and the
// counter still 0.
void SalePackageServiceTest::failedSaveLeavesEverythingAsItWas() {
    MER_FRESH_DB(fx);
    test::seedPackageSaleCodes(fx.db());
    // Without its payment table the save fails after head, lines and number.
    QVERIFY(db::execute(fx.db(), u"DROP VIEW View_salepackagepay"_s).ok());
    QVERIFY(db::execute(fx.db(), u"DROP TABLE Salepackagepay"_s).ok());
    PackageSale s = test::packageSale(u"X"_s);
    // One payment makes the save reach the missing table.
    s.payments.append({QDate(2026, 12, 1), QString(), QString(), m("100")});
    auto r = packages::saveSale(fx.db(), s);
    QVERIFY(r.isFailed());
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Salepackagehead"_s), 0);
    QCOMPARE(count(fx.db(), u"SELECT COUNT(*) FROM Salepackagedetail"_s), 0);
    QCOMPARE(count(fx.db(), u"SELECT SalepackRun FROM Docno"_s), 0);
}

// The form is built from the stored rows: lines in item order, and the baht text from the totals
// worked out at save, not from the stale head.
void SalePackageServiceTest::formPrintsTheStoredSale() {
    MER_FRESH_DB(fx);
    test::numberByHand(fx.db());
    test::seedPackageSaleCodes(fx.db());
    PackageSale s = test::packageSale(u"D1"_s);
    // Typed out of order: the form lists them by their numbers.
    s.lines = {test::saleLine(2, u"S02"_s, u"DAY"_s, "1500", "2500", 2),
               test::saleLine(1, u"S01"_s, u"HTL"_s, "9000", "12000", 2)};
    // The stale Totalall of 1 is replaced at save, so the Baht line reads 29,000, that is 12,000 ×
    // 2 + 2,500 × 2.
    s.head.set(u"Totalall"_s, QVariant::fromValue(m("1"))); // a stale screen total
    QVERIFY(packages::saveSale(fx.db(), s).ok());
    // The document is asked for as d1 and must be printed as D1.
    const printing::PrintRequest request{fx.db(), u"d1"_s, 0, u"บริษัท ทดสอบ จำกัด"_s, {}, fx.dataDir()};
    auto outcome = packages::salePackagePrint(request);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    QVERIFY(outcome->job);
    const printing::PrintJob& job = *outcome->job;
    QCOMPARE(job.documentNumber, u"D1"_s);
    QCOMPARE(job.variables.find(u"Baht")->toString(), u"( "_s + bahtText(m("29000")) + u" )"_s);
    const printing::SourceBinding* rows = job.findSource(u"frxDBDataset");
    QVERIFY(rows);
    QCOMPARE(rows->source->rowCount(), 2);
    const int pricecode = rows->source->columnIndex(u"Pricecode");
    QCOMPARE(rows->source->value(0, pricecode).toString(), u"HTL"_s);
    QCOMPARE(rows->source->value(1, pricecode).toString(), u"DAY"_s);
    // An unknown number is no error: the outcome is ok, with no job and with the nothing-to-print
    // message.
    auto none = packages::salePackagePrint({fx.db(), u"NOPE"_s, 0, {}, {}, fx.dataDir()});
    QVERIFY(none.ok());
    QVERIFY(!none->job);
    QCOMPARE(none->nothingToPrint, sales::nothingToPrint);
}

QTEST_GUILESS_MAIN(SalePackageServiceTest)
#include "test_salepackageservice.moc"
