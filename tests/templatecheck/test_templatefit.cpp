// Every built-in template, printed on the demo data, read as a reader of the paper
// would: no text larger than its box, no two boxes of one band over each other,
// nothing above the page header. A fault names the template, the page and the object.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "codes/services/codeservice.h"
#include "db/sql.h"
#include "demo/demodata.h"
#include "goods/services/goodsdocuments.h"
#include "goods/services/goodsprint.h"
#include "packages/sale/services/salepackageprint.h"
#include "packages/sale/services/salepackageservice.h"
#include "packages/services/packageprint.h"
#include "packages/services/packageservice.h"
#include "parties/sheets/partysheets.h"
#include "printing/layout.h"
#include "printing/layoutcheck.h"
#include "printtargets/printtargets.h"
#include "reports/services/reportscreens.h"
#include "reports/services/sendmail.h"
#include "shell/services/rightsprint.h"
#include "tours/cost/services/costprint.h"
#include "tours/cost/services/costservice.h"
#include "tours/roomlist/services/roomlistprint.h"
#include "tours/roomlist/services/roomlistservice.h"
#include "tours/saletour/services/saletourprint.h"
#include "tours/services/tourprint.h"

#include <QDir>
#include <QSet>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// The demo company's name is long enough to show a cramped page header.
const QString kCompany = u"บริษัท เมอริเดน ทราเวล แอนด์ ทัวร์ จำกัด"_s;

// Records each keyed target prints: the table and key column to take a few from.
struct KeySource {
    // Name of a registered print target, matched exactly against PrintTargets::names() when the
    // test looks up where that target's keys come from.
    const char* target;
    // Query whose first column is the key. When the query returns a second column, that column is
    // joined to the first with a tab, and the two parts are split apart again for the request.
    const char* select;
};
// Searched linearly by target name. A target that needs a key but has no entry here fails the test
// with a message naming the target.
constexpr KeySource kKeys[] = {
    {"arcode", "SELECT Arcode FROM Arcode ORDER BY Arcode"},
    {"apcode", "SELECT Apcode FROM Apcode ORDER BY Apcode"},
    {"tourlist", "SELECT Tourcode FROM Tourlistmain ORDER BY Tourcode"},
    {"saletour", "SELECT Docno FROM Saletourhead ORDER BY Docno"},
    {"cost", "SELECT Docno FROM Costhead ORDER BY Docno"},
    {"package", "SELECT Packagecode FROM Packagemain ORDER BY Packagecode"},
    // A key of two parts: the second column is the second part.
    {"packageprice", "SELECT Packagecode, Apcode FROM Packagepricehead ORDER BY Packagecode, Apcode"},
    {"salepackage", "SELECT Docno FROM Salepackagehead ORDER BY Docno"},
    // The reminder letters: the due of each sale that is left the most.
    {"saletourreminder", "SELECT d.Docno, d.Itemno FROM Paydue d JOIN Saletourhead h ON h.Docno = d.Docno "
                         "WHERE d.Doctype = 'T' AND h.Remain > 0 ORDER BY h.Remain DESC, d.Docno, d.Itemno"},
    {"salepackagereminder", "SELECT d.Docno, d.Itemno FROM Paydue d JOIN Salepackagehead h "
                            "ON h.Docno = d.Docno WHERE d.Doctype = 'P' AND h.Remain > 0 "
                            "ORDER BY h.Remain DESC, d.Docno, d.Itemno"},
    {"sale", "SELECT Docno FROM Salehead ORDER BY Docno"},
    {"surin", "SELECT Docno FROM Surinhead ORDER BY Docno"},
    {"surout", "SELECT Docno FROM Surouthead ORDER BY Docno"},
    {"roomlist", "SELECT Docno FROM Roomlisthead ORDER BY Docno"},
};
// Caps the keys printed per keyed target, and also the number of tours that addRoomLists gives a
// rooming list.
constexpr int kRecordsEach = 4;

} // namespace

// Holds one fresh database for the whole run. The add helpers fill it with crowded records, every
// print target and report screen is printed against it, and layout faults are gathered for a
// single verdict at the end.
class TemplateFitTest : public QObject {
    Q_OBJECT
private slots:
    // Registers every module's print targets, then builds and fills the database. The registration
    // has to come first because the main test loops over the names the PrintTargets instance
    // holds.
    void initTestCase();
    // Prints everything and fails with the full fault list. It also fails when a built-in template
    // file was never laid out.
    void builtInTemplatesFitOnTheDemoData();

private:
    // Lays out one job and records its faults under the label what. Only jobs that lay out count
    // toward the templates seen.
    void check(const printing::PrintJob& job, const QString& what);
    // Each add helper writes extra records that the demo lacks, or lengthens the texts the demo
    // has. addPackageSale is not called on its own: addPackage calls it, because the sale reads
    // the price lists addPackage has just stored.
    void addCostSheet();
    void addPackage();
    void addPackageSales();
    void addPackageSale();
    void addGoodsDocuments();
    void addRoomLists();
    void addRoomingList();
    void printReportScreens();

    // Created in initTestCase on SQLite. Every helper, query and print request goes through this
    // database.
    std::unique_ptr<test::FreshDatabase> m_db;
    // Messages from failed layouts and from checkLayout. Duplicates are removed, and the list must
    // be empty when the test ends.
    QStringList m_faults;
    // Template names of the documents laid out. Every XML file under :/templates must appear here.
    QSet<QString> m_seen;
};

void TemplateFitTest::initTestCase() {
    codes::registerCodePrintTargets();
    parties::registerPartyPrintTargets();
    tours::registerTourPrintTargets();
    tours::registerSaleTourPrintTargets();
    tours::cost::registerCostPrintTargets();
    packages::registerPackagePrintTargets();
    packages::registerSalePackagePrintTargets();
    goods::registerGoodsPrintTargets();
    tours::roomlist::registerRoomListPrintTargets();
    // QVERIFY returns from initTestCase on failure, so no later step runs against a database that
    // did not open or fill.
    m_db = std::make_unique<test::FreshDatabase>(u"sqlite"_s);
    QVERIFY(m_db->ok());
    // Default demo options. The extra records below are added on top of these demo rows.
    auto filled = demo::fillDemo(m_db->db(), demo::DemoOptions{});
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
    // Runs before any printing, so the roomlist target finds up to kRecordsEach heads. It also
    // makes addRoomingList's own seeding a no-op whenever one of these lists was stored.
    addRoomLists();
    // The demo gives no one denied commands; the rights list needs a few.
    test::seedRows(m_db->db(), {"Usercode",
                                {u"Usercode"_s, u"Username"_s, u"Menucode"_s, u"Menudes"_s},
                                {{u"P001"_s, u"นางสาวพรรณี ศรีสุวรรณ"_s, u"0101"_s, u"รหัสแผนก"_s},
                                 {u"P001"_s, u"นางสาวพรรณี ศรีสุวรรณ"_s, u"0205"_s, u"ข้อมูลลูกค้า"_s}}});
}

// The sheet of the demo tour sold most, with every cost code and the suppliers
// whose names are longest.
void TemplateFitTest::addCostSheet() {
    // Builds a cost sheet for one tour and saves it through the cost service, so the cost target
    // and the cost reports have a sheet to print.
    const db::Database& db = m_db->db();
    // The tour with the most sales. Ties are broken by Tourcode so the choice does not depend on
    // row order.
    auto tour = db::scalar(
        db, u"SELECT Tourcode FROM Saletourhead GROUP BY Tourcode ORDER BY COUNT(*) DESC, Tourcode"_s);
    QVERIFY2(tour.ok(), qPrintable(tour.error()));
    const QString tourcode = tour->toString();
    // Succeeds only when the query ran and a tour was found; an empty optional fails the check
    // below.
    auto head = tours::cost::tourFromSales(db, tourcode);
    QVERIFY(head.ok() && head->has_value());
    auto revenue = tours::cost::pullRevenue(db, tourcode);
    QVERIFY(revenue.ok());
    tours::cost::CostSheet sheet;
    // Starts from the head that the sales give, then sets the sheet's own number, day and comment,
    // and copies the revenue totals.
    sheet.head = **head;
    sheet.head.set(u"Docno"_s, u"CT0000000000001"_s);
    sheet.head.set(u"Days"_s, QDate(2026, 12, 13));
    sheet.head.set(u"Comments"_s, u"ราคาตั๋วเครื่องบินปรับขึ้นตามค่าน้ำมัน"_s);
    sheet.head.set(u"Sumreduce"_s, QVariant::fromValue(revenue->sumreduce));
    sheet.head.set(u"Totalpay"_s, QVariant::fromValue(revenue->totalpay));
    sheet.revenue = revenue->lines;
    auto codes = db::run(db, u"SELECT costcode, costdes FROM costcode ORDER BY costcode"_s);
    // Suppliers with the longest names first, so the early cost lines carry the widest supplier
    // text.
    auto suppliers = db::run(db, u"SELECT Apcode, Apname FROM Apcode ORDER BY LENGTH(Apname) DESC, Apcode"_s);
    QVERIFY(codes.ok() && suppliers.ok());
    // Makes one line per cost code. The supplier query is stepped alongside, so line n gets the
    // n-th longest supplier name.
    while (codes->next()) {
        suppliers->next();
        db::Row line;
        line.set(u"Costcode"_s, codes->value(0));
        line.set(u"Costdes"_s, codes->value(1));
        line.set(u"Part"_s, u"ค่าใช้จ่ายตามใบแจ้งหนี้เลขที่ INV-2026-1234"_s);
        // Once the suppliers run out, isValid is false and the supplier fields are left null
        // rather than repeating the last supplier.
        line.set(u"Apcode"_s, suppliers->isValid() ? suppliers->value(0) : QVariant());
        line.set(u"Apname"_s, suppliers->isValid() ? suppliers->value(1) : QVariant());
        line.set(u"Costquan"_s, 45.0);
        // The parse of these fixed figures is dereferenced without a check, so each literal must
        // be a form Money::fromString accepts.
        line.set(u"Cost"_s, QVariant::fromValue(*Money::fromString(u"123456.75"_s)));
        line.set(u"Amountcost"_s, QVariant::fromValue(*Money::fromString(u"5555553.75"_s)));
        line.set(u"Costtype"_s, sheet.costs.size() % 2 ? u"C"_s : u"T"_s);
        sheet.costs << line;
    }
    auto saved = tours::cost::saveNew(db, sheet);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
}

// A goods sale of every demo goods to the customer with the longest name and
// address, and a receipt and an issue of every demo souvenir, the issue with
// the demo tour whose name is longest; figures in the millions, and lines
// enough to take a second page.
void TemplateFitTest::addGoodsDocuments() {
    // Saves one sale, then a receipt and an issue, each through goods::saveNew with that kind's
    // definition.
    const db::Database& db = m_db->db();
    // Picks the customer whose name plus first address line is longest, with Arcode breaking ties.
    auto customer = db::run(db, u"SELECT Arcode, Artitle, Arname, Araddr1, Araddr2, Artel, Arfax FROM Arcode "
                                "ORDER BY LENGTH(Arname) + LENGTH(Araddr1) DESC, Arcode"_s);
    auto tour = db::run(
        db, u"SELECT Tourcode, Tourname FROM Tourlistmain ORDER BY LENGTH(Tourname) DESC, Tourcode"_s);
    // The next() calls here also move both queries onto their first row, which the value() reads
    // below depend on.
    QVERIFY(customer.ok() && customer->next() && tour.ok() && tour->next());
    const QString note = u"ส่งของให้ลูกค้าที่สนามบินสุวรรณภูมิ ประตู 4 ก่อนเวลาเดินทางสองชั่วโมง"_s;
    goods::Document sale;
    sale.head.set(u"Docno"_s, u"SA0000000000001"_s);
    sale.head.set(u"Days"_s, QDate(2026, 12, 13));
    // Listed in the same order as the customer SELECT, so column i of the query fills field
    // customerColumns[i].
    const QStringList customerColumns{u"Arcode"_s,  u"Artitle"_s, u"Arname"_s, u"Araddr1"_s,
                                      u"Araddr2"_s, u"Artel"_s,   u"Arfax"_s};
    for (int i = 0; i < customerColumns.size(); ++i)
        sale.head.set(customerColumns.at(i), customer->value(i));
    sale.head.set(u"Saletaxtype"_s, u"2"_s);
    sale.head.set(u"Taxrate"_s, 7.0);
    sale.head.set(u"Paytype"_s, u"2"_s);
    sale.head.set(u"Paydes"_s, u"เครดิต 30 วัน ชำระโดยโอนเข้าบัญชีบริษัทภายในสิ้นเดือน"_s);
    sale.head.set(u"Comments"_s, note);
    sale.head.set(u"Totalreduce"_s, QVariant::fromValue(*Money::fromString(u"12345.50"_s)));
    auto goodsRows =
        db::run(db, u"SELECT stcode, stdes, stcount, stcost, stprice FROM stcode ORDER BY stcode"_s);
    QVERIFY(goodsRows.ok());
    // One running item number over all goods. Four goods would give items 1 to 16, numbered in
    // goods order.
    int item = 0;
    while (goodsRows->next())
        for (int copy = 0; copy < 4; ++copy) {
            db::Row line;
            line.set(u"Item"_s, ++item);
            line.set(u"Stcode"_s, goodsRows->value(0));
            line.set(u"Stdes"_s, goodsRows->value(1));
            line.set(u"Stcount"_s, goodsRows->value(2));
            line.set(u"Quan"_s, 9999.0);
            // Only the cost comes from the demo goods; every other figure is a fixed near-limit
            // value meant to widen the columns.
            line.set(u"Cost"_s, QVariant::fromValue(db::money(goodsRows->value(3))));
            line.set(u"Price"_s, QVariant::fromValue(*Money::fromString(u"99999.75"_s)));
            line.set(u"Amountcost"_s, QVariant::fromValue(*Money::fromString(u"9999999.99"_s)));
            line.set(u"Amount"_s, QVariant::fromValue(*Money::fromString(u"999897500.25"_s)));
            sale.lines << line;
        }
    auto saved = goods::saveNew(db, goods::documentDef(goods::DocumentKind::Sale), sale);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));

    // The receipt and the issue share one document number and one head. Only the document
    // definition differs between them.
    for (goods::DocumentKind kind : {goods::DocumentKind::Receipt, goods::DocumentKind::Issue}) {
        goods::Document d;
        d.head.set(u"Docno"_s, u"SV0000000000001"_s);
        d.head.set(u"Days"_s, QDate(2026, 12, 13));
        d.head.set(u"Personcode"_s, u"P000000000001"_s);
        d.head.set(u"Personname"_s, u"นางสาวพรรณี ศรีสุวรรณวงศ์ไพบูลย์"_s);
        d.head.set(u"Opentype"_s, u"1"_s);
        d.head.set(u"Tourcode"_s, tour->value(0));
        d.head.set(u"Tourname"_s, tour->value(1));
        d.head.set(u"Totalperson"_s, 999.0);
        d.head.set(u"Comments"_s, note);
        // Queried afresh for each kind, because the loop below steps the query past its last row.
        auto souvenirs =
            db::run(db, u"SELECT surcode, surdes, surcount, surcost FROM surcode ORDER BY surcode"_s);
        QVERIFY(souvenirs.ok());
        while (souvenirs->next())
            for (int copy = 0; copy < 15; ++copy) {
                db::Row line;
                line.set(u"Surcode"_s, souvenirs->value(0));
                line.set(u"Surdes"_s, souvenirs->value(1));
                line.set(u"Surcount"_s, souvenirs->value(2));
                line.set(u"Surcost"_s, QVariant::fromValue(*Money::fromString(u"99999.75"_s)));
                line.set(u"Surquan"_s, 9999.0);
                line.set(u"Suramount"_s, QVariant::fromValue(*Money::fromString(u"999897500.25"_s)));
                d.lines << line;
            }
        auto stored = goods::saveNew(db, goods::documentDef(kind), d);
        QVERIFY2(stored.ok(), qPrintable(stored.message()));
    }
}

// A package with long texts, every city of the demo and two suppliers' price lists.
void TemplateFitTest::addPackage() {
    const db::Database& db = m_db->db();
    packages::Package p;
    // Head fields are built from a map. The package code is fixed because the price lists and the
    // sale below refer to it.
    p.head = db::Row::fromMap(
        {{u"Packagecode"_s, u"PK000000000001"_s},
         {u"Packagename"_s, u"แพ็คเกจญี่ปุ่น โตเกียว ฟูจิ โอซาก้า เกียวโต ฮอกไกโด ซัปโปโร ใบไม้เปลี่ยนสี"_s},
         {u"Packagetime1"_s, u"7 วัน 5 คืน เดินทางทุกวันศุกร์"_s},
         {u"Packagetime2"_s, u"ตั้งแต่ ตุลาคม ถึง ธันวาคม"_s},
         {u"Commitcode"_s, u"COMMIT0000001"_s},
         {u"Packagestatus"_s, u"N"_s},
         {u"Packagecomments"_s, u"ราคานี้รวมภาษีน้ำมันและประกันการเดินทางแล้ว"_s}});
    // Fourteen memo items, each with its number written into the text through arg.
    for (int i = 1; i <= 14; ++i)
        p.memo << db::Row::fromMap(
            {{u"Item"_s, i},
             {u"Packagememo"_s,
              u"วันที่ %1 ออกเดินทางจากท่าอากาศยานสุวรรณภูมิ เช็คอินโรงแรมและรับประทานอาหารเย็นแบบบุฟเฟ่ต์"_s.arg(i)}});
    // Has no ORDER BY, so the cities come in whatever order SQLite returns them.
    auto cities = db::run(
        db, u"SELECT citycode, citydes, countrycode, countrydes, countcode, countdes FROM citycode"_s);
    QVERIFY(cities.ok());
    while (cities->next()) {
        db::Row c;
        // Uses the record's own field names as the Row keys, so each city row keeps the column
        // names of citycode.
        for (int i = 0; i < 6; ++i)
            c.set(cities->record().fieldName(i), cities->value(i));
        p.cities << c;
    }
    auto saved = packages::saveNew(db, p);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    // A price code row, seeded directly, with one code and its description.
    test::seedRows(db,
                   {{"Packagepricecode",
                     {{u"Pricecode"_s, u"HTL0000000001"_s}, {u"Part"_s, u"ค่าที่พักโรงแรมระดับสี่ดาว ห้องพักคู่"_s}}}});
    auto suppliers =
        db::run(db, u"SELECT Apcode, Aptitle, Apname FROM Apcode ORDER BY LENGTH(Apname) DESC, Apcode"_s);
    QVERIFY(suppliers.ok());
    // Stores at most two price lists; it stops early when the demo has only one supplier.
    for (int n = 0; n < 2 && suppliers->next(); ++n) {
        packages::PriceList list;
        list.head = db::Row::fromMap({{u"Packagecode"_s, u"PK000000000001"_s},
                                      {u"Apcode"_s, suppliers->value(0)},
                                      {u"Aptitle"_s, suppliers->value(1)},
                                      {u"Apname"_s, suppliers->value(2)}});
        // Three lines per list, with codes made by arg: i = 0 gives HTL0000000000 and i = 2 gives
        // HTL0000000002.
        for (int i = 0; i < 3; ++i)
            list.lines << db::Row::fromMap(
                {{u"Pricecode"_s, u"HTL000000000%1"_s.arg(i)},
                 {u"Part"_s, u"ค่าที่พักโรงแรมระดับสี่ดาว ห้องพักคู่ พร้อมอาหารเช้า"_s},
                 {u"Cost"_s, QVariant::fromValue(*Money::fromString(u"1234567.75"_s))},
                 {u"Price"_s, QVariant::fromValue(*Money::fromString(u"2345678.50"_s))}});
        auto stored = packages::savePriceList(db, list);
        QVERIFY2(stored.ok(), qPrintable(stored.message()));
    }
    // Has to follow savePriceList, because addPackageSale reads Packagepricedetail for
    // PK000000000001.
    addPackageSale();
}

// A sale of the package to the customer with the longest name and address:
// every price line of both suppliers in the millions, and lines enough to
// take a second page.
void TemplateFitTest::addPackageSale() {
    const db::Database& db = m_db->db();
    auto customer = db::run(db, u"SELECT Arcode, Artitle, Arname, Araddr1, Araddr2, Artel, Arfax FROM Arcode "
                                "ORDER BY LENGTH(Arname) + LENGTH(Araddr1) DESC, Arcode"_s);
    // The staff member with the longest name goes into Personname.
    auto staff = db::run(db, u"SELECT Personname FROM Personcode ORDER BY LENGTH(Personname) DESC"_s);
    QVERIFY(customer.ok() && customer->next() && staff.ok() && staff->next());
    packages::PackageSale sale;
    sale.head =
        db::Row::fromMap({{u"Docno"_s, u"PA0000000000001"_s},
                          {u"Days"_s, QDate(2026, 12, 13)},
                          {u"Packagecode"_s, u"PK000000000001"_s},
                          {u"Packagename"_s, u"แพ็คเกจญี่ปุ่น โตเกียว ฟูจิ โอซาก้า เกียวโต ฮอกไกโด ซัปโปโร"_s},
                          {u"Saletaxtype"_s, u"2"_s},
                          {u"Taxrate"_s, 7.0},
                          {u"Personname"_s, staff->value(0)},
                          {u"Comments"_s, u"ลูกค้าขอห้องพักติดกันและที่นั่งริมหน้าต่างทุกเที่ยวบิน"_s},
                          {u"Totalreduce"_s, QVariant::fromValue(*Money::fromString(u"12345.50"_s))}});
    const QStringList customerColumns{u"Arcode"_s,  u"Artitle"_s, u"Arname"_s, u"Araddr1"_s,
                                      u"Araddr2"_s, u"Artel"_s,   u"Arfax"_s};
    for (int i = 0; i < customerColumns.size(); ++i)
        sale.head.set(customerColumns.at(i), customer->value(i));
    // Reads the price lines the two stored lists hold for the package, with the package code bound
    // as a parameter.
    auto prices = db::run(db,
                          u"SELECT Apcode, Pricecode, Part, Cost, Price FROM Packagepricedetail "
                          "WHERE Packagecode = ? ORDER BY Apcode, Pricecode"_s,
                          {u"PK000000000001"_s});
    QVERIFY(prices.ok());
    QList<db::Row> lines;
    while (prices->next())
        lines << db::Row::fromMap({{u"Apcode"_s, prices->value(0)},
                                   {u"Pricecode"_s, prices->value(1)},
                                   {u"Part"_s, prices->value(2)},
                                   {u"Cost"_s, QVariant::fromValue(db::money(prices->value(3)))},
                                   {u"Price"_s, QVariant::fromValue(db::money(prices->value(4)))}});
    for (int i = 0; i < 30; ++i) {
        db::Row line = lines.value(i % lines.size());
        // The quantity cycles 1, 2, 3. For example, a price of 2345678.50 on a line with quantity
        // 3 gives an Amount of 7037035.50.
        const double quan = 1 + i % 3;
        line.set(u"Item"_s, i + 1);
        line.set(u"Quan"_s, quan);
        line.set(u"Amount"_s, QVariant::fromValue(line.money(u"Price"_s) * quan));
        line.set(u"Amountcost"_s, QVariant::fromValue(line.money(u"Cost"_s) * quan));
        sale.lines << line;
    }
    // One deposit payment, given as positional fields of the sale's payment entry.
    sale.payments.append(
        {QDate(2026, 12, 13), u"RC0000000001"_s, u"มัดจำ"_s, *Money::fromString(u"1000000"_s)});
    auto saved = packages::saveSale(db, sale);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
}

// A few sales of the package with long texts, to
// the customers with the longest names, each with lines from both price
// lists and payments, figures in the millions.
void TemplateFitTest::addPackageSales() {
    // Seeds six package sales, table by table, so the package-sale target and reports have several
    // documents to list.
    const db::Database& db = m_db->db();
    // Customers with the longest names first; at most six are used.
    auto customers = db::run(db, u"SELECT Arcode, Artitle, Arname FROM Arcode "
                                 "ORDER BY LENGTH(Arname) DESC, Arcode"_s);
    auto lines =
        db::run(db, u"SELECT Apcode, Pricecode, Part FROM View_packageprice ORDER BY Apcode, Pricecode"_s);
    QVERIFY(customers.ok() && lines.ok());
    // Held in memory because the same price lines are written into every one of the sales.
    QList<QVariantList> priced;
    while (lines->next())
        priced << QVariantList{lines->value(0), lines->value(1), lines->value(2)};
    // The commission code the report check asks for.
    const QString commission =
        db::text(db::scalar(db, u"SELECT Commitcode FROM Saletourhead ORDER BY Docno"_s).value());
    // The loop stops at six sales or when the customers run out. n stays a single digit, so every
    // document number has the same length.
    for (int n = 1; n <= 6 && customers->next(); ++n) {
        const QString docno = u"PS000000000000%1"_s.arg(n);
        // The head's totals are fixed text figures in the billions, with Remain above zero.
        test::seedRows(db,
                       {"Salepackagehead",
                        {u"Docno"_s, u"Days"_s, u"Packagecode"_s, u"Packagename"_s, u"Arcode"_s, u"Artitle"_s,
                         u"Arname"_s, u"Personcode"_s, u"Personname"_s, u"Commitcode"_s, u"Totalamountcost"_s,
                         u"Totalall"_s, u"Totalpay"_s, u"Remain"_s, u"Paytype"_s},
                        {{docno, QDate(2026, 12, n), u"PK000000000001"_s,
                          u"แพ็คเกจญี่ปุ่น โตเกียว ฟูจิ โอซาก้า เกียวโต ฮอกไกโด ซัปโปโร ใบไม้เปลี่ยนสี"_s,
                          customers->value(0), customers->value(1), customers->value(2), u"P000000000001"_s,
                          u"นางสาวพรรณี ศรีสุวรรณวงศ์ไพบูลย์"_s, commission, u"8999999999.75"_s, u"9999999999.75"_s,
                          u"4999999999.50"_s, u"5000000000.25"_s, u"1"_s}}});
        // Inside the loop this name is the seed table; the price query of the same name was read
        // into priced before the loop.
        test::SeedTable lines{"Salepackagedetail",
                              {u"Docno"_s, u"Item"_s, u"Apcode"_s, u"Pricecode"_s, u"Part"_s, u"Quan"_s,
                               u"Cost"_s, u"Price"_s, u"Amount"_s, u"Amountcost"_s},
                              {}};
        // Items are numbered from the rows already added, so they run 1, 2, 3 and onward within
        // each sale.
        for (const QVariantList& line : std::as_const(priced))
            lines.rows.append({docno, lines.rows.size() + 1, line.at(0), line.at(1), line.at(2), 9999.0,
                               u"99999.75"_s, u"99999.75"_s, u"999897500.25"_s, u"899897500.25"_s});
        test::SeedTable pays{
            "Salepackagepay", {u"Docno"_s, u"Daypay"_s, u"Refdoc"_s, u"Part"_s, u"Paymoney"_s}, {}};
        // Three payments per sale, on days n+1 to n+3, each reference made from the sale number
        // and the payment number.
        for (int p = 1; p <= 3; ++p)
            pays.rows.append({docno, QDate(2026, 12, n + p), u"RC-2026-12-%1-%2"_s.arg(n).arg(p),
                              u"ชำระงวดที่ %1 โอนเข้าบัญชีธนาคารกรุงเทพ สาขาสีลม"_s.arg(p), u"1666666666.50"_s});
        // Each sale's detail and payments are seeded after its head row.
        test::seedRows(db, lines);
        test::seedRows(db, pays);
    }
}

// The demo has no rooming lists: a few tours get one, their sales' customers
// as travellers, two to a room, with the longest agency of the suppliers.
void TemplateFitTest::addRoomLists() {
    namespace rl = tours::roomlist;
    const db::Database& db = m_db->db();
    // Takes the first kRecordsEach tours by code.
    auto tours = db::run(db, u"SELECT Tourcode FROM Tourlistmain ORDER BY Tourcode"_s);
    QVERIFY2(tours.ok(), qPrintable(tours.error()));
    QStringList codes;
    while (tours->next() && codes.size() < kRecordsEach)
        codes << tours->value(0).toString();
    // The supplier with the longest first address line is used as the agency on every list.
    auto agency = db::scalar(db, u"SELECT Apcode FROM Apcode ORDER BY LENGTH(Apaddr1) DESC, Apcode"_s);
    QVERIFY2(agency.ok(), qPrintable(agency.error()));
    for (const QString& code : std::as_const(codes)) {
        rl::RoomList list;
        // The head starts from the tour's fields, and then the agency's fields are copied over it
        // column by column.
        list.head = rl::tourPick(db, code).value();
        for (auto [column, value] : rl::agencyPick(db, agency->toString()).value().toMap().asKeyValueRange())
            list.head.set(column, value);
        // A placeholder document number is passed for every list; rl::saveNew receives it as
        // given.
        list.head.set(u"Docno"_s, u"x"_s);
        list.head.set(u"Days"_s, QDate(2026, 12, 1));
        list.head.set(u"Tourreadertitle"_s, u"นางสาว"_s);
        list.head.set(u"Tourreadername"_s, u"พรรณี ศรีสุวรรณ"_s);
        // Each distinct customer who bought the tour becomes one traveller on its list.
        auto sold = db::run(
            db, u"SELECT DISTINCT Arcode FROM Saletourhead WHERE Tourcode = ? ORDER BY Arcode"_s, {code});
        QVERIFY2(sold.ok(), qPrintable(sold.error()));
        qint64 item = 0;
        while (sold->next()) {
            db::Row line = rl::travellerPick(db, sold->value(0).toString()).value();
            line.set(u"Itemcode"_s, ++item);
            // Two travellers to a room: items 1 and 2 get room 101, items 3 and 4 get room 102.
            line.set(u"Roomno"_s, QString::number(100 + (item + 1) / 2));
            // Visa numbers are padded to eight digits: item 3 gives V00000003.
            line.set(u"Visano"_s, u"V%1"_s.arg(item, 8, 10, QLatin1Char('0')));
            line.set(u"Visaexpire"_s, u"31/12/2027"_s);
            list.lines << line;
        }
        auto saved = rl::saveNew(db, list);
        QVERIFY2(saved.ok(), qPrintable(saved.message()));
    }
}

// The demo has no rooming lists; one of seven travellers with long names,
// for the tour list's labels.
void TemplateFitTest::addRoomingList() {
    // Seeds one rooming list for the report screens, but only when no rooming list exists yet.
    auto count = db::scalar(m_db->db(), u"SELECT COUNT(*) FROM Roomlisthead"_s);
    QVERIFY2(count.ok(), qPrintable(count.error()));
    if (db::number(*count) > 0)
        return;
    auto tour =
        db::run(m_db->db(), u"SELECT Tourcode, Tourname, Tourtype FROM Tourlistmain ORDER BY Tourcode"_s);
    QVERIFY2(tour.ok(), qPrintable(tour.error()));
    QVERIFY(tour->next());
    // The list is seeded on the first tour by code, with that tour's name and type copied into the
    // head.
    test::seedRows(m_db->db(),
                   {"Roomlisthead",
                    {u"Docno"_s, u"Days"_s, u"Tourcode"_s, u"Tourname"_s, u"Tourtype"_s},
                    {{u"RL000001"_s, QDate(2026, 5, 1), tour->value(0), tour->value(1), tour->value(2)}}});
    auto customers = db::run(m_db->db(), u"SELECT Arcode FROM Arcode ORDER BY Arcode"_s);
    QVERIFY2(customers.ok(), qPrintable(customers.error()));
    test::SeedTable travellers{"Roomlistdetail",
                               {u"Docno"_s, u"Itemcode"_s, u"Arcode"_s, u"Artitleeng"_s, u"Arfirstname"_s,
                                u"Arfamilyname"_s, u"Roomno"_s, u"ArnameT"_s},
                               {}};
    // Takes at most seven customers, all given the same long romanised names, two to a room as in
    // addRoomLists.
    for (int i = 1; i <= 7 && customers->next(); ++i)
        travellers.rows.append({u"RL000001"_s, i, customers->value(0).toString(), u"MISS"_s,
                                u"PHATTHARAPHORN"_s, u"SAKSITTHIPHONGSAKUL"_s,
                                QString::number(100 + (i + 1) / 2), u"พัทธราภรณ์ ศักดิ์สิทธิพงศ์สกุล"_s});
    test::seedRows(m_db->db(), travellers);
}

// Every report of every report screen, with criteria that find the demo's rows.
void TemplateFitTest::printReportScreens() {
    // Has to run before the criteria are read, because the docno criterion takes the smallest
    // Roomlisthead number.
    addRoomingList();
    // Returns an empty string when the scalar query fails, so a missing row leaves that criterion
    // empty rather than stopping the test.
    auto first = [&](const QString& sql) {
        auto v = db::scalar(m_db->db(), sql);
        return v ? db::text(*v) : QString();
    };
    // The tour with the most payments, so that the receipt listings run over pages.
    const QString tour = first(u"SELECT Tourcode FROM Saletourpay INNER JOIN Saletourhead "
                               "ON Saletourhead.Docno = Saletourpay.Docno GROUP BY Tourcode "
                               "ORDER BY COUNT(*) DESC, Tourcode"_s);
    // Each value is set only on screens that have a criterion of that name. The day range is wide
    // enough to take in every demo row.
    const QList<QPair<QString, QVariant>> values{
        {u"daybegin"_s, QDate(2000, 1, 1)},
        {u"dayend"_s, QDate(2099, 12, 31)},
        {u"tourcode"_s, tour},
        {u"tourcode2"_s, first(u"SELECT MAX(Tourcode) FROM Tourlistmain"_s)},
        {u"salestatus"_s, u"CNF"_s},
        {u"commitcode"_s, first(u"SELECT Commitcode FROM Saletourhead ORDER BY Docno"_s)},
        {u"tourtype"_s, u"1 : Group"_s},
        {u"docno"_s, first(u"SELECT MIN(Docno) FROM Roomlisthead"_s)},
        {u"codebegin"_s, first(u"SELECT MIN(Packagecode) FROM Packagemain"_s)},
        {u"codeend"_s, first(u"SELECT MAX(Packagecode) FROM Packagemain"_s)},
        {u"packagecode"_s, first(u"SELECT MIN(Packagecode) FROM Salepackagehead"_s)},
        {u"stcode"_s, first(u"SELECT MIN(Stcode) FROM Saledetail"_s)},
        {u"personcode"_s, first(u"SELECT MIN(Personcode) FROM Surinhead"_s)},
    };
    // The customer history's one code field means a city, a country, a
    // continent or an additional-detail code: the one most used of each.
    const QStringList historyCodes{
        first(u"SELECT Citycode FROM Tourlistcity GROUP BY Citycode ORDER BY COUNT(*) DESC, Citycode"_s),
        first(
            u"SELECT Countrycode FROM Tourlistcity GROUP BY Countrycode ORDER BY COUNT(*) DESC, Countrycode"_s),
        first(u"SELECT Countcode FROM Tourlistcity GROUP BY Countcode ORDER BY COUNT(*) DESC, Countcode"_s),
        first(u"SELECT Optioncode FROM Aroption GROUP BY Optioncode ORDER BY COUNT(*) DESC, Optioncode"_s)};
    for (const reports::ReportScreenDef* screen : reports::reportScreens()) {
        // Starts each screen from its reset criteria for a fixed day, then overrides the criteria
        // it has.
        reports::Criteria criteria = reports::resetCriteria(*screen, QDate(2026, 12, 12));
        for (const auto& [name, value] : values)
            if (screen->criterion(name))
                criteria.set(name, value);
        // Report 3 of the tour list runs over every tour code; the costs of
        // the cost sheet's own tour type.
        if (screen->criterion(u"tourcode2"))
            criteria.set(u"tourcode"_s, first(u"SELECT MIN(Tourcode) FROM Tourlistmain"_s));
        // The tour type matches that of the first cost sheet: the code 2 maps to the Intensive
        // label, and any other code maps to Group.
        if (screen == &reports::costReports())
            criteria.set(u"tourtype"_s, first(u"SELECT Tourtype FROM Costhead ORDER BY Docno"_s) == u"2"
                                            ? u"2 : Intensive"_s
                                            : u"1 : Group"_s);
        for (int choice = 0; choice < screen->choices.size(); ++choice) {
            // Past the fourth choice, value() gives an empty code.
            if (screen == &reports::customerHistoryReports())
                criteria.set(u"code"_s, historyCodes.value(choice));
            auto outcome =
                reports::reportJob(*screen, choice, criteria, {m_db->db(), kCompany, m_db->dataDir()});
            const QString what = u"%1 report %2"_s.arg(screen->screen).arg(choice + 1);
            QVERIFY2(outcome.ok(), qPrintable(what + u": "_s + outcome.error()));
            // A null job fails with the screen's own reason for having nothing to print.
            QVERIFY2(outcome->job, qPrintable(what + u": "_s + outcome->nothingToPrint));
            check(*outcome->job, what);
        }
    }
}

void TemplateFitTest::check(const printing::PrintJob& job, const QString& what) {
    // Returns the laid-out document or an error message.
    auto doc = printing::layoutReport(job);
    // A failed layout is recorded as a fault under the label what, and its template is not counted
    // as seen.
    if (!doc) {
        m_faults << what + u": "_s + doc.error();
        return;
    }
    // The document's name is compared with the template file names in the final coverage check.
    m_seen.insert(doc->name);
    // Appends every fault checkLayout reports; each already names the template, page and object.
    m_faults << printing::checkLayout(*doc);
}

void TemplateFitTest::builtInTemplatesFitOnTheDemoData() {
    // All extra records are written before any target prints, so every target and report sees
    // them.
    addCostSheet();
    addPackage();
    addPackageSales();
    addGoodsDocuments();
    const printing::PrintTargets& targets = printing::PrintTargets::instance();
    for (const QString& target : targets.names()) {
        // Targets without a key print once, with an empty key and tab 0.
        QStringList keys{QString()};
        QList<int> tabs{0};
        if (targets.needsKey(target)) {
            const KeySource* source = nullptr;
            // When two entries share a target name, the later one wins.
            for (const KeySource& k : kKeys) {
                if (target == QLatin1StringView(k.target))
                    source = &k;
            }
            QVERIFY2(source, qPrintable(u"no demo records named for the print target "_s + target));
            auto q = db::run(m_db->db(), QString::fromLatin1(source->select));
            QVERIFY2(q.ok(), qPrintable(q.error()));
            keys.clear();
            // Up to kRecordsEach keys. A two-column row such as package and supplier becomes one
            // string joined by a tab.
            while (q->next() && keys.size() < kRecordsEach)
                keys << q->value(0).toString() +
                            (q->record().count() > 1 ? u'\t' + q->value(1).toString() : QString());
            // A keyed target whose query finds no rows fails here, instead of silently printing
            // nothing.
            QVERIFY2(!keys.isEmpty(), qPrintable(u"the demo has nothing for "_s + target));
        }
        // These targets print one document per tab, so each chosen tab is printed for every key.
        if (target == u"tourlist"_s)
            tabs = {1, 3, 5};
        if (target == u"package"_s)
            tabs = {1, 2, 3};
        // Targets that have a Thai form are printed twice, once in each form.
        const QList<bool> forms = targets.hasThaiForm(target) ? QList<bool>{false, true} : QList<bool>{false};
        for (const QString& key : keys) {
            for (int tab : tabs) {
                for (bool thai : forms) {
                    // parts.value(1) is empty for a single-part key, so only two-part keys pass a
                    // second key part.
                    const QStringList parts = key.split(u'\t');
                    const printing::PrintRequest request{m_db->db(),      parts.value(0), tab, kCompany, {},
                                                         m_db->dataDir(), parts.value(1), thai};
                    // The target was taken from names(), so the find result is dereferenced
                    // without a check.
                    auto outcome = (*targets.find(target))(request);
                    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
                    // An outcome without a job is skipped without a fault.
                    if (outcome->job)
                        check(
                            *outcome->job,
                            u"%1 %2 tab %3%4"_s.arg(target, key).arg(tab).arg(thai ? u" thai"_s : QString()));
                }
            }
        }
    }
    printReportScreens();
    // P001 is the user whose denied commands initTestCase seeded.
    auto rights = shell::userRightsJob(m_db->db(), u"P001"_s, kCompany, m_db->dataDir());
    QVERIFY2(rights.ok(), qPrintable(rights.error()));
    check(*rights, u"usercode"_s);
    // Envelope labels of eleven customers: five full rows and a single label.
    auto customers = reports::searchCustomers(m_db->db(), u"0"_s, {});
    QVERIFY2(customers.ok(), qPrintable(customers.error()));
    auto labels = reports::labelJob(customers->mid(0, 11), kCompany, m_db->dataDir());
    QVERIFY2(labels.ok() && labels->job, qPrintable(labels.error()));
    check(*labels->job, u"sendmail"_s);

    // The templates built into the resources are the set every print above must cover.
    const QStringList builtIn = QDir(u":/templates"_s).entryList({u"*.xml"_s}, QDir::Files);
    QVERIFY(!builtIn.isEmpty());
    // Fails on the first template that no target or report laid out.
    for (const QString& name : builtIn)
        QVERIFY2(m_seen.contains(name), qPrintable(name + u" was not printed by any target"_s));
    // The same fault can come from several keys, tabs or forms of one template, so repeats are
    // removed before reporting.
    m_faults.removeDuplicates();
    // QtTest cuts a long message: each fault is logged in full first.
    for (const QString& fault : std::as_const(m_faults))
        qWarning().noquote() << fault;
    // One assertion over all faults, so a single run lists every template that does not fit.
    QVERIFY2(m_faults.isEmpty(), qPrintable(u"\n"_s + m_faults.join(u'\n')));
}

QTEST_MAIN(TemplateFitTest)
#include "test_templatefit.moc"
