// The package screen, the price list screen it opens and the package
// lookups, driven as a user would: by object names, typed text, function
// keys and scripted answers.

#include "packagefixture.h"
#include "support/guifixture.h"

#include "codes/codescreens.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/lookupdialog.h"
#include "packages/packagelookups.h"
#include "packages/packagepricescreen.h"
#include "packages/packagescreen.h"
#include "packages/packagescreens.h"
#include "packages/supplierprices.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/printjob.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using packages::PackageScreen;

namespace {

using test::fieldText;
using test::typeAndLeave;

// Returns the single value of a count query as an int; the query must return a row.
int stored(const db::Database& db, const QString& sql) {
    return db::scalar(db, sql)->toInt();
}

// Opens the package screen on a database seeded with the package codes.
PackageScreen* openScreen(test::GuiFixture& gui) {
    return gui.openSeeded<PackageScreen>(u"Package1"_s, test::seedPackageCodes);
}

} // namespace

class PackageScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        packages::registerPackageScreens();
        codes::registerCodeScreens();
    }
    // Removes any print presenter a test installed, so a later test's print is not sent to a
    // lambda whose captures are gone.
    void cleanup() { kit::setPrintPresenter({}); }
    // The comma operator runs both helpers, adding the backend column and then one row per
    // backend.
    void packageAndPriceListsFromTheKeyboard_data() { test::addBackendColumn(), test::addBackendRows(); }
    void packageAndPriceListsFromTheKeyboard();
    void lookupFindsFiltersAndLoads();
    void pricePickerHandsOverALine();
};

void PackageScreensTest::packageAndPriceListsFromTheKeyboard() {
    MER_GUI(gui);
    PackageScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"บันทึกรายการ Package"_s);
    kit::Grid* memo = test::child<kit::Grid>(screen, u"PackagememoGrid"_s);
    kit::Grid* cities = test::child<kit::Grid>(screen, u"PackagecityGrid"_s);
    // Twelve description lines numbered from 1, so row 11 holds Item 12, and sixteen city lines,
    // as the screen hands them over.
    QCOMPARE(memo->set()->rowCount(), 12);
    QCOMPARE(memo->set()->number(11, u"Item"), 12.0);
    QCOMPARE(cities->set()->rowCount(), 16);

    // Codes typed in lower case are expected back in upper case, as the C01 check shows.
    test::typeInto(screen, u"EdPackagecode"_s, u"pk01"_s);
    test::child<QLineEdit>(screen, u"EdPackagename"_s)->setText(u"ญี่ปุ่น โตเกียว"_s);
    typeAndLeave(screen, u"EdCommitcode"_s, u"c01"_s);
    QCOMPARE(fieldText(screen, u"EdCommitcode"_s), u"C01"_s);
    test::typeCell(memo, 0, u"GvPackagememo"_s, u"Day 1 Bangkok - Narita"_s);
    test::typeCell(cities, 0, u"GvCitycode"_s, u"tyo"_s);
    QCOMPARE(cities->set()->text(0, u"Countdes"), u"เอเชีย"_s);
    test::typeCell(cities, 1, u"GvCitycode"_s, u"zzz"_s); // unknown: the line is emptied
    QCOMPARE(cities->set()->text(1, u"Citycode"), QString());
    // Messages are cleared before a key press so that an empty notice list proves that key raised
    // none.
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    const db::Database& db = gui.db();
    // Only filled lines reach the tables: one description line and the one known city, since the
    // unknown city line was emptied.
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Packagememo"_s), 1);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Packagecity"_s), 1);

    // F8 with no supplier chosen: a new price list for this package.
    screen->tabs()->setCurrentIndex(1);
    test::pressKey(screen, Qt::Key_F8);
    auto* prices =
        qobject_cast<packages::PackagePriceScreen*>(gui.window().findScreen(u"Frm_packageprice"_s));
    QVERIFY(prices);
    QCOMPARE(fieldText(prices, u"EdPackagecode"_s), u"PK01"_s);
    QCOMPARE(fieldText(prices, u"EdApcode"_s), QString());
    typeAndLeave(prices, u"EdApcode"_s, u"s01"_s);
    QCOMPARE(fieldText(prices, u"EdApname"_s), u"ซากุระ ทราเวล จำกัด"_s);
    kit::Grid* lines = test::child<kit::Grid>(prices, u"PackagepricedetailGrid"_s);
    QCOMPARE(lines->set()->rowCount(), 16);
    // The cost is typed before the price code so the check below can show that entering the code
    // clears it.
    test::typeCell(lines, 0, u"GvCost"_s, u"99"_s);
    test::typeCell(lines, 0, u"GvPricecode"_s, u"htl"_s);
    // A known price code fills its description and prices the line anew.
    QCOMPARE(lines->set()->text(0, u"Part"), u"ค่าที่พัก 3 คืน"_s);
    QCOMPARE(lines->set()->money(0, u"Cost"), Money());
    test::typeCell(lines, 0, u"GvCost"_s, u"1000"_s);
    test::typeCell(lines, 0, u"GvPrice"_s, u"1500"_s);
    gui.messages().clear();
    test::pressKey(prices, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Packagepricedetail"_s), 1);
    // The package screen behind lists the new supplier at once.
    QCOMPARE(screen->supplierPrices()->suppliers()->model()->rowCount(), 1);
    // A second F2 for the same package and supplier is refused as a duplicate.
    test::pressKey(prices, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), packages::text::duplicateSupplier);

    // Closing it shows the supplier on the package screen.
    test::pressKey(prices, Qt::Key_F9);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!gui.window().findScreen(u"Frm_packageprice"_s));
    QTableView* suppliers = screen->supplierPrices()->suppliers();
    QCOMPARE(suppliers->model()->rowCount(), 1);
    // Selecting the supplier row loads its price lines into the lower table; one line was saved.
    suppliers->setCurrentIndex(suppliers->model()->index(0, 0));
    QCOMPARE(screen->supplierPrices()->lineCount(), 1);

    // F5 prints what the tab shows: the price lists on the second tab.
    QList<printing::PrintJob> printed;
    // Print jobs are captured instead of shown; cleanup removes this presenter.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    screen->tabs()->setCurrentIndex(1);
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed.size(), 1);
    auto doc = printing::layoutReport(printed.first());
    QVERIFY(doc.ok());
    // The 1500 typed above is printed with a thousands separator and two decimals.
    QVERIFY(printing::dumpPages(*doc).contains(u"1,500.00"_s));

    // A change stores the screen and clears; delete takes everything.
    test::child<QLineEdit>(screen, u"EdPackagecomments"_s)->setText(u"ราคานี้ถึงสิ้นปี"_s);
    gui.messages().clear();
    // F3 stores the change and clears the screen; the hand-built lookup choice below reloads PK01
    // to show the comment was stored.
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdPackagecode"_s), QString());
    kit::LookupChoice chosen;
    chosen.lookup = u"Frm_seekpackage"_s;
    chosen.tag = u"Frm_package"_s;
    // The choice imitates the package lookup's answer, tagged with the package screen's own name.
    chosen.row = {{u"Packagecode"_s, u"PK01"_s}};
    screen->lookupChosen(chosen);
    QCOMPARE(fieldText(screen, u"EdPackagecomments"_s), u"ราคานี้ถึงสิ้นปี"_s);
    // Only the one filled description line comes back.
    QCOMPARE(memo->set()->rowCount(), 1);
    gui.messages().clear();
    // F4 deletes the package, and the loop checks that the price heads and price lines went with
    // it.
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().notices(), QStringList());
    for (const char* t :
         {"Packagemain", "Packagememo", "Packagecity", "Packagepricehead", "Packagepricedetail"})
        QCOMPARE(stored(db, u"SELECT COUNT(*) FROM "_s + QLatin1StringView(t)), 0);

    // A price list closed after the package screen leaves that one closed.
    QVERIFY(gui.window().openScreen(u"Frm_packageprice"_s));
    // openScreen hands back the package screen that is already open rather than a second one.
    QCOMPARE(gui.window().openScreen(u"Frm_package"_s), screen);
    test::pressKey(screen, Qt::Key_F9);
    QCoreApplication::processEvents();
    QVERIFY(!gui.window().findScreen(u"Frm_package"_s));
    // The price screen is still found here, so closing the package screen did not close it.
    test::pressKey(gui.window().findScreen(u"Frm_packageprice"_s), Qt::Key_F9);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!gui.window().findScreen(u"Frm_packageprice"_s));
    QVERIFY(!gui.window().findScreen(u"Frm_package"_s));
}

void PackageScreensTest::lookupFindsFiltersAndLoads() {
    MER_SQLITE_GUI(gui);
    PackageScreen* screen = openScreen(gui);
    QVERIFY(screen);
    auto open = test::package(u"PK01"_s, u"ญี่ปุ่น โตเกียว"_s, {u"วันแรก"_s}, {});
    auto closed = test::package(u"PK02"_s, u"ญี่ปุ่น โอซาก้า"_s, {}, {});
    // Only PK02 is marked Y, so a status filter can tell the two packages apart.
    closed.head.set(u"Packagestatus"_s, u"Y"_s);
    QVERIFY(packages::saveNew(gui.db(), open).ok());
    QVERIFY(packages::saveNew(gui.db(), closed).ok());

    test::child<QToolButton>(screen, u"BtnSeekPackagecode"_s)->click();
    auto* lookup = test::findLookup(gui, u"Frm_seekpackage"_s);
    QVERIFY(lookup);
    // Shown with names from the front.
    QVERIFY(test::child<QRadioButton>(lookup, u"RadioButton2"_s)->isChecked());
    test::child<QLineEdit>(lookup, u"EdSeek"_s)->setText(u"ญี่ปุ่น"_s);
    // Both names start with the search text, so F7 finds two rows.
    test::pressKey(lookup, Qt::Key_F7);
    QCOMPARE(lookup->rowCount(), 2);
    auto* status = test::child<QComboBox>(lookup, u"ComboPackagestatus"_s);
    // Filter index 2 narrows the list to one row and index 0 shows both again.
    status->setCurrentIndex(2);
    test::child<QPushButton>(lookup, u"BtnFilter"_s)->click();
    QCOMPARE(lookup->rowCount(), 1);
    status->setCurrentIndex(0);
    test::child<QPushButton>(lookup, u"BtnFilter"_s)->click();
    QCOMPARE(lookup->rowCount(), 2);
    // Taking the current row loads PK01, the package with a single description line.
    test::takeFromLookup(lookup);
    QCOMPARE(fieldText(screen, u"EdPackagecode"_s), u"PK01"_s);
    QCOMPARE(test::child<kit::Grid>(screen, u"PackagememoGrid"_s)->set()->rowCount(), 1);
}

void PackageScreensTest::pricePickerHandsOverALine() {
    MER_SQLITE_GUI(gui);
    PackageScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QVERIFY(packages::saveNew(gui.db(), test::package(u"PK01"_s, u"ญี่ปุ่น"_s, {}, {})).ok());
    QVERIFY(
        packages::savePriceList(gui.db(), test::priceList(u"PK01"_s, u"S02"_s, {{u"JR"_s, "7000", "8500"}}))
            .ok());
    // The package screen takes the picker's row as any caller would.
    struct Caller : QWidget, kit::LookupTarget {
        // Caller stands in for a screen and only records the choice it is handed.
        kit::LookupChoice got;
        void lookupChosen(const kit::LookupChoice& c) override { got = c; }
    } caller;
    auto* picker =
        qobject_cast<packages::PackagePriceLookup*>(gui.window().openScreen(u"Frm_seekpackageprice"_s));
    QVERIFY(picker);
    // The caller is tagged with a sale screen's name, so the hand-over does not depend on the
    // package screen.
    picker->setCaller(&caller, u"Frm_salepackage"_s);
    gui.messages().clear();
    // Choosing before any package is filled finds nothing and shows the matching notice.
    picker->choose();
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::nothingToChoose);
    // fillFor with lower-case pk01 still finds PK01's single supplier, S02.
    picker->fillFor(u"pk01"_s);
    QTableView* suppliers = picker->prices()->suppliers();
    QCOMPARE(suppliers->model()->rowCount(), 1);
    suppliers->setCurrentIndex(suppliers->model()->index(0, 0));
    QTableView* lines = picker->prices()->lines();
    QCOMPARE(lines->model()->rowCount(), 1);
    lines->setFocus();
    lines->setCurrentIndex(lines->model()->index(0, 0));
    // Return on the current line hands that line over; the row carries supplier S02, price code JR
    // and price 8500.
    QTest::keyClick(lines, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(kit::lookupValue(caller.got.row, u"Apcode").toString(), u"S02"_s);
    QCOMPARE(kit::lookupValue(caller.got.row, u"Pricecode").toString(), u"JR"_s);
    QCOMPARE(kit::lookupValue(caller.got.row, u"Price").value<Money>(), *Money::fromString(u"8500"_s));
    // The screen is opened only for its seeded database and is not used afterwards.
    Q_UNUSED(screen);
}

QTEST_MAIN(PackageScreensTest)
#include "test_packagescreens.moc"
