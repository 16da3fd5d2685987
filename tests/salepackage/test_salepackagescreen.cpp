// The package sale screen and its lookup driven as a user would: by object
// names, typed text, function keys and scripted answers; the price picker
// reached from the keyboard; and the booking form it prints.

#include "salepackagefixture.h"
#include "support/guifixture.h"
#include "support/pdfcheck.h"

#include "core/thaitext.h"
#include "db/sql.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/lookupdialog.h"
#include "kit/numericedit.h"
#include "packages/packagelookups.h"
#include "packages/packagescreens.h"
#include "packages/sale/salepackagescreen.h"
#include "packages/sale/salepackagescreens.h"
#include "packages/supplierprices.h"
#include "printing/cellmodel.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/paintoutput.h"
#include "printing/printjob.h"
#include "printing/xlsxexport.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using packages::SalePackageScreen;

namespace {

using test::typeAndLeave;

using test::fieldText;

QString storedText(const db::Database& db, const QString& sql) {
    auto v = db::scalar(db, sql);
    return v ? v->toString().trimmed() : u"?"_s;
}

// Opens the screen on a seeded database with numbering by hand, so that the
// typed number is the stored one.
SalePackageScreen* openScreen(test::GuiFixture& gui) {
    return gui.openSeeded<SalePackageScreen>(u"Package2"_s, test::seedPackageSaleCodes,
                                             test::GuiFixture::Numbering::ByHand);
}

void press(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key);
    QCoreApplication::processEvents();
}

// From the line's price code cell: F7 opens the price picker for the package
// on screen; Down picks the supplier (`supplier` rows down), then the price
// line, and Enter hands it to the line.
void pickPrice(test::GuiFixture& gui, kit::Grid* lines, int row, int supplier, int line) {
    lines->view()->setFocus();
    lines->setCurrentCell(row, u"Pricecode");
    QSignalSpy asked(lines, &kit::Grid::lookupRequested);
    // The cell's editor has the focus, as after a click or Enter into the cell.
    test::pressKey(lines, Qt::Key_F7);
    QCOMPARE(asked.size(), 1);
    auto* picker =
        qobject_cast<packages::PackagePriceLookup*>(gui.window().findScreen(u"Frm_seekpackageprice"_s));
    QVERIFY(picker);
    // Down moves through a list from its first row.
    const auto moveTo = [](QTableView* list, int row) {
        list->setFocus();
        if (!list->currentIndex().isValid())
            press(list, Qt::Key_Down);
        while (list->currentIndex().row() < row)
            press(list, Qt::Key_Down);
    };
    moveTo(picker->prices()->suppliers(), supplier);
    QTableView* prices = picker->prices()->lines();
    moveTo(prices, line);
    press(prices, Qt::Key_Return);
    // The closed picker goes as the event loop would let it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gui.window().findScreen(u"Frm_seekpackageprice"_s));
}

} // namespace

class SalePackageScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        packages::registerPackageScreens();
        packages::registerSalePackageScreens();
    }
    void cleanup() { kit::setPrintPresenter({}); }
    void sellFindSettleAndDelete_data() { test::addBackendColumn(), test::addBackendRows(); }
    void sellFindSettleAndDelete();
    void totalsFollowTheScreen_data();
    void totalsFollowTheScreen();
    void linesAndRefusals();
};

// What a new user does from the keyboard: three priced lines from two
// suppliers, a discount and two payments; the form to PDF and spreadsheet;
// the sale found by the customer's name, settled with a third payment, deleted.
void SalePackageScreenTest::sellFindSettleAndDelete() {
    MER_GUI(gui);
    SalePackageScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"บันทึกการขายรายการ Package"_s);
    const db::Database& db = gui.db();

    test::typeInto(screen, u"EdDocno"_s, u"sp1"_s);
    typeAndLeave(screen, u"EdPackagecode"_s, u"pk01"_s);
    QCOMPARE(fieldText(screen, u"EdPackagename"_s), u"ญี่ปุ่น โตเกียว 5 วัน"_s);
    typeAndLeave(screen, u"EdArcode"_s, u"c001"_s);
    QCOMPARE(fieldText(screen, u"EdArmail"_s), u"somchai@example.com"_s);
    kit::Grid* lines = screen->lines();
    pickPrice(gui, lines, 0, 0, 0); // S01 HTL 12,000
    pickPrice(gui, lines, 1, 0, 1); // S01 JR 8,500.50
    pickPrice(gui, lines, 2, 1, 0); // S02 DAY 2,500
    QCOMPARE(lines->set()->text(2, u"Apcode"), u"S02"_s);
    QCOMPARE(lines->set()->money(1, u"Cost"), *Money::fromString(u"7000"_s));
    test::typeCell(lines, 0, u"GvQuan"_s, u"2"_s);
    test::typeCell(lines, 1, u"GvQuan"_s, u"2"_s);
    test::typeCell(lines, 2, u"GvQuan"_s, u"3"_s);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"48,501.00"_s);
    typeAndLeave(screen, u"EdTotalreduce"_s, u"501"_s);
    QCOMPARE(fieldText(screen, u"EdTotalall"_s), u"48,000.00"_s);
    QCOMPARE(fieldText(screen, u"EdTotaltax"_s), u"3,140.19"_s);
    test::typeCell(screen->payments(), 0, u"GvPaymoney"_s, u"10000"_s);
    test::typeCell(screen->payments(), 1, u"GvPaymoney"_s, u"20000"_s);
    QCOMPARE(fieldText(screen, u"EdRemain"_s), u"18,000.00"_s);
    typeAndLeave(screen, u"EdPersoncode"_s, u"p001"_s);
    QCOMPARE(fieldText(screen, u"EdPersonname"_s), u"มาลี ขายเก่ง"_s);

    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"SP1"_s);
    QCOMPARE(storedText(db, u"SELECT Paytype FROM Salepackagehead WHERE Docno = 'SP1'"_s), u"1"_s);
    QCOMPARE(db::money(*db::scalar(db, u"SELECT Totalamountcost FROM Salepackagehead"_s)),
             *Money::fromString(u"36500"_s));
    QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM Salepackagedetail WHERE Docno = 'SP1'"_s)->toInt(), 3);

    // F5: the form in the preview, then to PDF and to a spreadsheet.
    QList<printing::PrintJob> printed;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed.size(), 1);
    auto doc = printing::layoutReport(printed.first());
    QVERIFY2(doc, qPrintable(doc.error()));
    const QString pages = printing::dumpPages(*doc);
    for (const QString& text :
         QStringList{u"ใบจอง / ขาย Package"_s, u"PK01 : ญี่ปุ่น โตเกียว 5 วัน"_s, u"C001 : นายสมชาย ใจดี"_s,
                     u"มาลี ขายเก่ง"_s, u"8,500.50"_s, u"48,000.00"_s, u"18,000.00"_s,
                     QString(u"( "_s + bahtText(*Money::fromString(u"48000"_s)) + u" )"_s)})
        QVERIFY2(pages.contains(text), qPrintable(text + u"\n"_s + pages));
    QTemporaryDir out;
    QVERIFY(printing::writePdf(*doc, out.filePath(u"SP1.pdf"_s)).ok());
    QVERIFY(printing::writeXlsx(printing::buildCells(*doc), out.filePath(u"SP1.xlsx"_s)).ok());
    for (const auto& [file, magic] : {std::pair{u"SP1.pdf"_s, QByteArray("%PDF")}, {u"SP1.xlsx"_s, "PK"}}) {
        QFile f(out.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(magic.size()), magic);
    }
    test::verifySoundPdf(out.filePath(u"SP1.pdf"_s));

    // Found again by the customer's name, from the keyboard.
    test::pressKey(screen, Qt::Key_F6);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
    test::child<QLineEdit>(screen, u"EdDocno"_s)->setFocus();
    press(test::child<QLineEdit>(screen, u"EdDocno"_s), Qt::Key_F7);
    auto* lookup = test::findLookup(gui, u"Frm_seeksalepackage"_s);
    QVERIFY(lookup);
    QCOMPARE(lookup->windowTitle(), u"ค้นหาข้อมูลการขาย Package"_s);
    // The package's name is searched by its start, never by a text from its middle.
    for (const auto& [text, rows] : {std::pair{u"ญี่ปุ่น"_s, 1}, std::pair{u"โตเกียว"_s, 0}}) {
        test::searchLookup(lookup, 3, text);
        QVERIFY2(lookup->rowCount() == rows, qPrintable(text));
    }
    gui.messages().clear();
    test::searchLookup(lookup, 2, u"สมชาย"_s);
    QCOMPARE(lookup->rowCount(), 1);
    test::takeFromLookup(lookup);
    QVERIFY(!gui.window().findScreen(u"Frm_seeksalepackage"_s));
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"SP1"_s);
    QCOMPARE(lines->set()->rowCount(), 3);
    QCOMPARE(screen->payments()->set()->rowCount(), 2);
    QCOMPARE(fieldText(screen, u"EdRemain"_s), u"18,000.00"_s);

    // A third payment settles it: Ins adds the row, the pay type follows.
    kit::Grid* pays = screen->payments();
    screen->tabs()->setCurrentIndex(1);
    pays->setCurrentCell(1, u"Paymoney");
    pays->view()->setFocus();
    press(pays->view(), Qt::Key_Insert);
    QCOMPARE(pays->set()->rowCount(), 3);
    test::typeCell(pays, 2, u"GvPaymoney"_s, u"18000"_s);
    QCOMPARE(fieldText(screen, u"EdRemain"_s), u"0.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboPaytype"_s)->currentIndex(), 1);
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString()); // cleared after F3
    QCOMPARE(storedText(db, u"SELECT Paytype FROM Salepackagehead WHERE Docno = 'SP1'"_s), u"2"_s);
    QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM Salepackagepay WHERE Docno = 'SP1'"_s)->toInt(), 3);

    // Deleted.
    QVERIFY(screen->loadSale(u"sp1"_s));
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM Salepackagehead"_s)->toInt(), 0);
    QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM Salepackagedetail"_s)->toInt(), 0);
    QCOMPARE(db::scalar(db, u"SELECT COUNT(*) FROM Salepackagepay"_s)->toInt(), 0);
}

void SalePackageScreenTest::totalsFollowTheScreen_data() {
    QTest::addColumn<QString>("taxType"); // the drop-down's item, 0-based
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("reduce");
    QTest::addColumn<QString>("trade");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("all");
    QTest::newRow("included 100 at 7%")
        << u"1"_s << u"100"_s << u"0"_s << u"93.46"_s << u"6.54"_s << u"100.00"_s;
    QTest::newRow("added, discount") << u"2"_s << u"1000"_s << u"100"_s << u"900.00"_s << u"63.00"_s
                                     << u"963.00"_s;
    QTest::newRow("no tax") << u"3"_s << u"1000"_s << u"100"_s << u"0.00"_s << u"0.00"_s << u"900.00"_s;
}

void SalePackageScreenTest::totalsFollowTheScreen() {
    QFETCH(QString, taxType);
    QFETCH(QString, amount);
    QFETCH(QString, reduce);
    MER_SQLITE_GUI(gui);
    SalePackageScreen* screen = openScreen(gui);
    QVERIFY(screen);
    kit::Grid* lines = screen->lines();
    typeAndLeave(screen, u"EdPackagecode"_s, u"PK01"_s);
    pickPrice(gui, lines, 0, 1, 0); // DAY: cost 1,500
    // A picked price keeps the line's quantity (0): the amounts are 0.
    QCOMPARE(lines->set()->money(0, u"Amount"), Money());
    test::typeCell(lines, 0, u"GvQuan"_s, u"1"_s);
    test::typeCell(lines, 0, u"GvPrice"_s, amount);
    QCOMPARE(lines->set()->money(0, u"Amountcost"), *Money::fromString(u"1500"_s));
    // A line with an amount but no price code counts nothing.
    test::typeCell(lines, 1, u"GvQuan"_s, u"5"_s);
    test::typeCell(lines, 1, u"GvPrice"_s, u"999"_s);
    QCOMPARE(lines->set()->money(1, u"Amount"), *Money::fromString(u"4995"_s));
    auto* combo = test::child<QComboBox>(screen, u"ComboSaletaxtype"_s);
    combo->setCurrentIndex(taxType.toInt() - 1);
    typeAndLeave(screen, u"EdTotalreduce"_s, reduce);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), kit::NumericEdit::format(*Money::fromString(amount), 2));
    QTEST(fieldText(screen, u"EdTotaltrade"_s), "trade");
    QTEST(fieldText(screen, u"EdTotaltax"_s), "tax");
    QTEST(fieldText(screen, u"EdTotalall"_s), "all");
    QCOMPARE(fieldText(screen, u"EdTotalamountcost"_s), u"1,500.00"_s);

    // Paid in full, then the tax rate rises: what remains and the pay type follow.
    const QString all = fieldText(screen, u"EdTotalall"_s).remove(u',');
    test::typeCell(screen->payments(), 0, u"GvPaymoney"_s, all);
    QCOMPARE(fieldText(screen, u"EdRemain"_s), u"0.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboPaytype"_s)->currentIndex(), 1);
    // A negative payment lowers nothing: it is never stored.
    test::typeCell(screen->payments(), 1, u"GvPaymoney"_s, u"-50"_s);
    QCOMPARE(fieldText(screen, u"EdRemain"_s), u"0.00"_s);
    screen->tabs()->setCurrentIndex(0);
    typeAndLeave(screen, u"EdTaxrate"_s, u"10"_s);
    if (taxType == u"2"_s) {
        QCOMPARE(fieldText(screen, u"EdRemain"_s), u"27.00"_s);
        QCOMPARE(test::child<QComboBox>(screen, u"ComboPaytype"_s)->currentIndex(), 0);
    }
    // A quantity of 0 zeroes the line's amounts.
    test::typeCell(lines, 0, u"GvQuan"_s, u"0"_s);
    QCOMPARE(lines->set()->money(0, u"Amount"), Money());
    QCOMPARE(fieldText(screen, u"EdTotalamountcost"_s), u"0.00"_s);
    test::typeCell(lines, 0, u"GvQuan"_s, u"2"_s);
    QCOMPARE(fieldText(screen, u"EdTotalamountcost"_s), u"3,000.00"_s);
    // Clear resets every total, the hidden cost included.
    test::pressKey(screen, Qt::Key_F6);
    for (const char* field : {"EdTotalamount", "EdTotalreduce", "EdTotaltrade", "EdTotaltax", "EdTotalall",
                              "EdTotalpay", "EdRemain", "EdTotalamountcost"})
        QCOMPARE(fieldText(screen, QString::fromLatin1(field)), u"0.00"_s);
}

void SalePackageScreenTest::linesAndRefusals() {
    MER_SQLITE_GUI(gui);
    SalePackageScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // Shown cleared: 8 numbered lines, 14 payments dated today.
    kit::Grid* lines = screen->lines();
    QCOMPARE(lines->set()->rowCount(), 8);
    for (int r = 0; r < 8; ++r)
        QCOMPARE(lines->set()->number(r, u"Item"), r + 1.0);
    QCOMPARE(screen->payments()->set()->rowCount(), 14);
    QCOMPARE(screen->payments()->set()->value(13, u"Daypay").toDate(), gui.session().today());
    QCOMPARE(fieldText(screen, u"EdTaxrate"_s), u"7.00"_s);
    QVERIFY(!test::child<QWidget>(screen, u"EdTotalamountcost"_s)->isVisibleTo(screen));
    QVERIFY(!test::child<QWidget>(screen, u"ComboPaytype"_s)->isVisibleTo(screen));
    test::child<QToolButton>(lines, u"BtnPlus"_s)->click();
    QCOMPARE(lines->set()->rowCount(), 9);
    QCOMPARE(lines->set()->number(8, u"Item"), 9.0);

    // Line 1 empty, line 2 filled: refused, the focus on line 1.
    test::typeInto(screen, u"EdDocno"_s, u"D1"_s);
    typeAndLeave(screen, u"EdPackagecode"_s, u"PK01"_s);
    pickPrice(gui, lines, 1, 0, 0);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), packages::noSaleLines);
    QCOMPARE(lines->currentRow(), 0);
    QCOMPARE(db::scalar(gui.db(), u"SELECT COUNT(*) FROM Salepackagehead"_s)->toInt(), 0);
    // An unknown package code empties the code and the name.
    typeAndLeave(screen, u"EdPackagecode"_s, u"NOPE"_s);
    QCOMPARE(fieldText(screen, u"EdPackagecode"_s), QString());
    QCOMPARE(fieldText(screen, u"EdPackagename"_s), QString());
    // Leaving the customer code empty empties what was typed by hand.
    test::child<QLineEdit>(screen, u"EdArname"_s)->setText(u"พิมพ์เอง"_s);
    typeAndLeave(screen, u"EdArcode"_s, QString());
    QCOMPARE(fieldText(screen, u"EdArname"_s), QString());
}

QTEST_MAIN(SalePackageScreenTest)
#include "test_salepackagescreen.moc"
