// The goods sale and the two souvenir screens driven as a user would: by
// object names, typed text, function keys and scripted answers, on both back
// ends for the stock; and their document lookups.

#include "goodsfixture.h"
#include "support/guifixture.h"

#include "codes/codescreens.h"
#include "goods/goodsdocumentscreen.h"
#include "goods/goodsscreens.h"
#include "goods/souvenirscreen.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/lookupdialog.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/printjob.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using goods::GoodsDocumentScreen;

namespace {

using test::fieldText;
using test::typeAndLeave;

// Chooses a drop-down's item from the keyboard, by the digit it starts with.
void chooseItem(QWidget* screen, const QString& name, char digit) {
    // Focus comes first so the key click reaches the combo. Items start with their digit, as in "2
    // : เชื่อ", so one keystroke selects the item.
    auto* combo = test::child<QComboBox>(screen, name);
    combo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(combo, QString(QLatin1Char(digit)));
}

// On a mismatch the message names the field and what it actually shows.
void compareFields(QWidget* screen, const QList<QPair<QString, QString>>& expected) {
    for (const auto& [field, text] : expected)
        QVERIFY2(fieldText(screen, field) == text,
                 qPrintable(field + u" shows "_s + fieldText(screen, field)));
}

// Used both for COUNT(*) queries and for numeric columns; a query returning no row is not expected
// here.
double stored(const db::Database& db, const QString& sql) {
    return db::number(*db::scalar(db, sql));
}

// Opens a screen by its menu code on a database seeded with seedGoods.
GoodsDocumentScreen* openScreen(test::GuiFixture& gui, const QString& menu) {
    return gui.openSeeded<GoodsDocumentScreen>(menu, test::seedGoods);
}

// Stands in for a lookup's answer. The tag is the screen's objectName, the same value a lookup
// records as its caller ("Frm_sale" for the sale screen), so lookupChosen accepts the row.
void pick(GoodsDocumentScreen* screen, const QString& lookup, const db::Row& row) {
    kit::LookupChoice choice;
    choice.lookup = lookup;
    choice.tag = screen->objectName();
    choice.row = row;
    screen->lookupChosen(choice);
}

} // namespace

class GoodsScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Registration must come before any menu code is opened by the tests below.
    void initTestCase() {
        goods::registerGoodsScreens();
        codes::registerCodeScreens();
    }
    // Resets the print presenter after each test, so a capturing presenter set by one test cannot
    // collect jobs from the next.
    void cleanup() { kit::setPrintPresenter({}); }
    // Runs the stock test once per back end row.
    void sellingGoodsOnCredit_data() { test::addBackendColumn(), test::addBackendRows(); }
    void sellingGoodsOnCredit();
    void saleLinesAndTotals();
    void receivingAndIssuingSouvenirs_data() { test::addBackendColumn(), test::addBackendRows(); }
    void receivingAndIssuingSouvenirs();
    void souvenirLinesAndRefusals();
    void lookupsWriteIntoTheScreens();
};

void GoodsScreenTest::sellingGoodsOnCredit() {
    MER_GUI(gui);
    GoodsDocumentScreen* screen = openScreen(gui, u"M105"_s);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"บันทึกการขายสินค้าอื่นๆ"_s);
    kit::Grid* lines = screen->lines();
    // A new sale starts with 10 blank lines already numbered, so row 9 holds item 10.
    QCOMPARE(lines->set()->rowCount(), 10);
    QCOMPARE(lines->set()->number(9, u"Item"), 10.0);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdDocno"_s));
    QCOMPARE(fieldText(screen, u"EdTaxrate"_s), u"7.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"Combopaytype"_s)->currentText(), u"1 : สด"_s);
    // The cost total is hidden but still computed; the totals checked below include it.
    QVERIFY(!test::child<QWidget>(screen, u"EdTotalcost"_s)->isVisibleTo(screen));

    // Codes typed in lower case are stored and shown in upper case: c1 becomes C1 here, and s1
    // becomes S1 after the save.
    test::typeInto(screen, u"EdDocno"_s, u"s1"_s);
    typeAndLeave(screen, u"EdArcode"_s, u"c1"_s);
    compareFields(screen, {{u"EdArcode"_s, u"C1"_s},
                           {u"EdArname"_s, u"สมศรี มีสุข"_s},
                           {u"EdAraddr2"_s, u"กรุงเทพฯ 10500"_s},
                           {u"EdArfax"_s, u"02-111-2223"_s}});
    chooseItem(screen, u"Combopaytype"_s, '2');
    test::child<QLineEdit>(screen, u"EdPaydes"_s)->setText(u"เครดิต 30 วัน"_s);
    typeAndLeave(screen, u"EdPersoncode"_s, u"p1"_s);
    QCOMPARE(fieldText(screen, u"EdPersonname"_s), u"นายประเสริฐ ขยันดี"_s);
    // Two pillows at the goods' price: 1,070.00 with tax included.
    test::typeCell(lines, 0, u"GvStcode"_s, u"g1"_s);
    QCOMPARE(lines->set()->text(0, u"Stdes"), u"หมอนอิงลายไทย"_s);
    QCOMPARE(lines->set()->money(0, u"Price"), test::money("535"));
    test::typeCell(lines, 0, u"GvQuan"_s, u"2"_s);
    // Tax included at 7%: 1,070 / 1.07 = 1,000 trade and 70 tax. Cost is 2 × 300 = 600, so profit
    // is 1,070 − 600 = 470.
    compareFields(screen, {{u"EdTotalamount"_s, u"1,070.00"_s},
                           {u"EdTotaltax"_s, u"70.00"_s},
                           {u"EdTotaltrade"_s, u"1,000.00"_s},
                           {u"EdTotalall"_s, u"1,070.00"_s},
                           {u"EdTotalcost"_s, u"600.00"_s},
                           {u"EdTotalprofit"_s, u"470.00"_s}});
    // A reduction of 100 takes both the total (970.00) and the amount after cost (600 − 100 =
    // 500). The stored profit becomes 470 − 100 = 370.
    typeAndLeave(screen, u"EdTotalreduce"_s, u"100"_s);
    compareFields(screen, {{u"EdTotalamountcost"_s, u"500.00"_s}, {u"EdTotalall"_s, u"970.00"_s}});

    gui.messages().clear();
    // F2 asks the save question exactly once and, with no notice, stores one head and one detail
    // row.
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askSave});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"S1"_s);
    const db::Database& db = gui.db();
    // The credit item chosen with '2' is stored as Paytype 2.
    QCOMPARE(stored(db, u"SELECT Paytype FROM Salehead WHERE Docno = 'S1'"_s), 2.0);
    QCOMPARE(stored(db, u"SELECT Taxrate FROM Salehead"_s), 7.0);
    QCOMPARE(db::text(*db::scalar(db, u"SELECT Paydes FROM Salehead"_s)), u"เครดิต 30 วัน"_s);
    QCOMPARE(db::money(*db::scalar(db, u"SELECT Totalprofit FROM Salehead"_s)), test::money("370"));
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Saledetail"_s), 1.0);

    // Cleared, every total starts again from nothing, the hidden ones too.
    test::pressKey(screen, Qt::Key_F6);
    compareFields(screen, {{u"EdDocno"_s, QString()},
                           {u"EdTotalall"_s, u"0.00"_s},
                           {u"EdTotalcost"_s, u"0.00"_s},
                           {u"EdTotalamountcost"_s, u"0.00"_s},
                           {u"EdTotalprofit"_s, u"0.00"_s}});

    // Found through the lookup by customer name, shown as stored.
    test::child<QToolButton>(screen, u"BtnSeekDocno"_s)->click();
    auto* lookup = test::findLookup(gui, u"Frm_seeksale"_s);
    QVERIFY(lookup);
    QCOMPARE(lookup->windowTitle(), u"ค้นหาข้อมูลการขายสินค้าอื่นๆ"_s);
    test::searchLookup(lookup, 2, u"สมศรี"_s);
    QCOMPARE(lookup->rowCount(), 1);
    test::takeFromLookup(lookup);
    compareFields(
        screen, {{u"EdDocno"_s, u"S1"_s}, {u"EdTotalall"_s, u"970.00"_s}, {u"EdTotalreduce"_s, u"100.00"_s}});
    QCOMPARE(test::child<QComboBox>(screen, u"Combopaytype"_s)->currentText(), u"2 : เชื่อ"_s);
    // The reloaded sale holds only its stored line, not the 10 blank ones of a new screen.
    QCOMPARE(lines->set()->rowCount(), 1);

    // Printed: the sale type in words, and the stored total in Thai words.
    QList<printing::PrintJob> printed;
    // The presenter captures the job instead of showing it. layoutReport and dumpPages turn the
    // job into text, so the credit word and 970 in Thai words can be checked.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed.size(), 1);
    auto doc = printing::layoutReport(printed.first());
    QVERIFY2(doc, qPrintable(doc.error()));
    const QString pages = printing::dumpPages(*doc);
    for (const QString& text : {u"ใบขายสินค้า"_s, u"เชื่อ"_s, u"( เก้าร้อยเจ็ดสิบบาทถ้วน )"_s})
        QVERIFY2(pages.contains(text), qPrintable(text + u"\n"_s + pages));

    gui.messages().clear();
    // F4 asks once before deleting, then removes both head and detail rows and clears the screen.
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askDelete});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Salehead"_s), 0.0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Saledetail"_s), 0.0);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
    // F5 on a cleared screen finds nothing to print.
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::notStoredForPrint);
}

// Line and total rules do not depend on the back end, so this test runs on SQLite only.
void GoodsScreenTest::saleLinesAndTotals() {
    MER_SQLITE_GUI(gui);
    GoodsDocumentScreen* screen = openScreen(gui, u"M105"_s);
    QVERIFY(screen);
    kit::Grid* lines = screen->lines();
    kit::WorkingSet* set = lines->set();
    test::typeCell(lines, 0, u"GvStcode"_s, u"g1"_s);
    test::typeCell(lines, 0, u"GvQuan"_s, u"2"_s);
    test::typeCell(lines, 1, u"GvStcode"_s, u"g2"_s);
    test::typeCell(lines, 1, u"GvQuan"_s, u"1"_s);
    // 2 × 535 + 1 × 150 = 1,220.00.
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"1,220.00"_s);
    // Another goods code typed on a line starts its quantity again, and its
    // amount and the totals follow.
    test::typeCell(lines, 1, u"GvStcode"_s, u"g1"_s);
    QCOMPARE(set->number(1, u"Quan"), 0.0);
    QCOMPARE(set->money(1, u"Amount"), Money());
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"1,070.00"_s);
    // An unknown code empties the line; an amount without a code counts nowhere.
    test::typeCell(lines, 2, u"GvAmount"_s, u"500"_s);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"1,070.00"_s);
    // The grid's own sum label agrees with the header total.
    QCOMPARE(test::child<QLabel>(lines, u"SumAmount"_s)->text(), u"1,070.00"_s);
    // A new price makes the amount; a typed amount stands as typed.
    test::typeCell(lines, 0, u"GvPrice"_s, u"500"_s);
    QCOMPARE(set->money(0, u"Amount"), test::money("1000"));
    QCOMPARE(set->money(0, u"Amountcost"), test::money("600"));
    test::typeCell(lines, 0, u"GvAmount"_s, u"950"_s);
    QCOMPARE(fieldText(screen, u"EdTotalall"_s), u"950.00"_s);
    // The tax rate alone changes nothing until the tax type is chosen.
    typeAndLeave(screen, u"EdTaxrate"_s, u"10"_s);
    QCOMPARE(fieldText(screen, u"EdTotaltax"_s), u"62.15"_s);
    // Tax type 2 adds the tax on top at the new rate: 950 × 10% = 95, so 950 + 95 = 1,045.00.
    chooseItem(screen, u"ComboSaletaxtype"_s, '2');
    compareFields(
        screen,
        {{u"EdTotaltrade"_s, u"950.00"_s}, {u"EdTotaltax"_s, u"95.00"_s}, {u"EdTotalall"_s, u"1,045.00"_s}});
    // Del removes the focused line and the totals follow.
    lines->setCurrentCell(0, u"Stdes");
    lines->view()->setFocus();
    QTest::keyClick(lines->view(), Qt::Key_Delete);
    QCOMPARE(set->rowCount(), 9);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"0.00"_s);
    // Ins adds a numbered line; "i" numbers them again in order.
    QTest::keyClick(lines->view(), Qt::Key_Insert);
    QCOMPARE(set->number(9, u"Item"), 10.0);
    QCOMPARE(set->number(0, u"Item"), 2.0);
    test::child<QToolButton>(lines, u"BtnRenumber"_s)->click();
    QCOMPARE(set->number(0, u"Item"), 1.0);
    // F11 goes to the lines' total.
    lines->view()->setFocus();
    QTest::keyClick(lines->view(), Qt::Key_F11);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdTotalamount"_s));

    // F3 checks the first line, wherever the grid stands.
    test::typeInto(screen, u"EdDocno"_s, u"S9"_s);
    QVERIFY(goods::saveNew(gui.db(), screen->def(), screen->documentOnScreen()).ok());
    test::pressKey(screen, Qt::Key_F6);
    test::typeInto(screen, u"EdDocno"_s, u"S9"_s);
    test::typeCell(lines, 3, u"GvStcode"_s, u"G2"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().lastNotice(), goods::text::incomplete);
    // The refusal moves the grid to row 0 and keeps the typed number.
    QCOMPARE(lines->currentRow(), 0);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"S9"_s);
}

void GoodsScreenTest::receivingAndIssuingSouvenirs() {
    MER_GUI(gui);
    GoodsDocumentScreen* in = openScreen(gui, u"M106"_s);
    QVERIFY(in);
    const db::Database& db = gui.db();
    QCOMPARE(in->windowTitle(), u"บันทึกการนำของชำร่วยเข้าสต๊อก"_s);
    // The receipt screen starts with 17 blank lines and the issue screen with 13.
    QCOMPARE(in->lines()->set()->rowCount(), 17);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(in, u"EdDocno"_s));

    // 10 and 3 of S1 onto the 5 on hand.
    test::typeInto(in, u"EdDocno"_s, u"r1"_s);
    typeAndLeave(in, u"EdPersoncode"_s, u"p1"_s);
    test::typeCell(in->lines(), 0, u"GvSurcode"_s, u"s1"_s);
    QCOMPARE(in->lines()->set()->text(0, u"Surdes"), u"พวงกุญแจช้าง"_s);
    test::typeCell(in->lines(), 0, u"GvSurquan"_s, u"10"_s);
    test::typeCell(in->lines(), 1, u"GvSurcode"_s, u"s1"_s);
    test::typeCell(in->lines(), 1, u"GvSurquan"_s, u"3"_s);
    // (10 + 3) × 25 = 325.00.
    QCOMPARE(fieldText(in, u"EdTotalamount"_s), u"325.00"_s);
    test::pressKey(in, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    // 5 on hand + 10 + 3 = 18.
    QCOMPARE(test::onHand(db, u"S1"_s), 18.0);
    // The first line changed to 4 and saved as changes: 12.
    test::typeCell(in->lines(), 0, u"GvSurquan"_s, u"4"_s);
    test::pressKey(in, Qt::Key_F3);
    QCOMPARE(gui.messages().notices(), QStringList());
    // Saving the change replaces the old quantities: 5 + 4 + 3 = 12. F3 then clears the screen.
    QCOMPARE(test::onHand(db, u"S1"_s), 12.0);
    QCOMPARE(fieldText(in, u"EdDocno"_s), QString());

    // An issue of 3 with the tour: its travellers come from its seats.
    GoodsDocumentScreen* out = qobject_cast<GoodsDocumentScreen*>(gui.openByMenu(u"M107"_s));
    QVERIFY(out);
    QCOMPARE(out->lines()->set()->rowCount(), 13);
    test::typeInto(out, u"EdDocno"_s, u"i1"_s);
    chooseItem(out, u"ComboOpentype"_s, '3');
    typeAndLeave(out, u"EdTourcode"_s, u"t1"_s);
    // Travellers are the tour's seats less its remaining ones: 40 − 12 = 28.
    compareFields(out, {{u"EdTourname"_s, u"เชียงใหม่ 3 วัน"_s}, {u"EdTotalperson"_s, u"28.00"_s}});
    test::typeCell(out->lines(), 0, u"GvSurcode"_s, u"s1"_s);
    test::typeCell(out->lines(), 0, u"GvSurquan"_s, u"13"_s);
    // 13 against 12 on hand: the clerk is asked, and No stores nothing.
    gui.messages().clear();
    // The first scripted answer (Yes) goes to the save question and the second (No) to the stock
    // warning, whose text shows 12 − 13 = −1.
    gui.messages().answer({true, false});
    test::pressKey(out, Qt::Key_F2);
    QCOMPARE(gui.messages().questions().size(), 2);
    QVERIFY2(gui.messages().questions().last().contains(u"S1 พวงกุญแจช้าง คงเหลือ 12 หลังเบิกจะเหลือ -1"_s),
             qPrintable(gui.messages().questions().last()));
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(test::onHand(db, u"S1"_s), 12.0);
    gui.messages().clear();
    // Pressed again with no scripted answers queued, the issue is stored and the stock goes below
    // zero.
    test::pressKey(out, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(test::onHand(db, u"S1"_s), -1.0);

    // Loaded back by number, the issue type and tour as stored; deleting it
    // puts its quantity back, then deleting the receipt leaves 5.
    test::pressKey(out, Qt::Key_F6);
    // A choice holding only Docno is enough to load the stored issue. Its total is 13 × 25 =
    // 325.00.
    pick(out, u"Frm_seeksurout"_s, {{u"Docno"_s, u"I1"_s}});
    QCOMPARE(test::child<QComboBox>(out, u"ComboOpentype"_s)->currentText(), u"3 : ของหาย"_s);
    compareFields(
        out,
        {{u"EdTourcode"_s, u"T1"_s}, {u"EdTotalperson"_s, u"28.00"_s}, {u"EdTotalamount"_s, u"325.00"_s}});
    QCOMPARE(out->lines()->set()->rowCount(), 1);
    QCOMPARE(test::onHand(db, u"S1"_s), -1.0);
    test::pressKey(out, Qt::Key_F4);
    // Deleting the issue gives its 13 back: −1 + 13 = 12.
    QCOMPARE(test::onHand(db, u"S1"_s), 12.0);
    // Opening M106 again brings back the receipt screen already open, not a new one.
    QCOMPARE(gui.openByMenu(u"M106"_s), in);
    test::typeInto(in, u"EdDocno"_s, u"R1"_s);
    // Typing the number and pressing F4 deletes the receipt without loading it first: 12 − 4 − 3 =
    // 5, the seeded stock.
    test::pressKey(in, Qt::Key_F4);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(test::onHand(db, u"S1"_s), 5.0);
}

void GoodsScreenTest::souvenirLinesAndRefusals() {
    MER_SQLITE_GUI(gui);
    GoodsDocumentScreen* screen = openScreen(gui, u"M107"_s);
    QVERIFY(screen);
    kit::WorkingSet* set = screen->lines()->set();
    // An unknown tour empties the tour's fields.
    typeAndLeave(screen, u"EdTourcode"_s, u"t1"_s);
    // The unknown code clears what the valid T1 had filled in.
    typeAndLeave(screen, u"EdTourcode"_s, u"nope"_s);
    compareFields(
        screen,
        {{u"EdTourcode"_s, QString()}, {u"EdTourname"_s, QString()}, {u"EdTotalperson"_s, u"0.00"_s}});

    // A code typed starts its line again; price and quantity make the amount.
    test::typeCell(screen->lines(), 0, u"GvSurcode"_s, u"s2"_s);
    test::typeCell(screen->lines(), 0, u"GvSurquan"_s, u"2"_s);
    // S2 costs 120, so 2 × 120 = 240.00; a typed cost of 100 gives 200.00.
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"240.00"_s);
    test::typeCell(screen->lines(), 0, u"GvSurcost"_s, u"100"_s);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"200.00"_s);
    // A new code resets the quantity to 0 and the cost to S1's 25, so the total falls to zero.
    test::typeCell(screen->lines(), 0, u"GvSurcode"_s, u"s1"_s);
    QCOMPARE(set->number(0, u"Surquan"), 0.0);
    QCOMPARE(set->money(0, u"Surcost"), test::money("25"));
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"0.00"_s);
    test::typeCell(screen->lines(), 0, u"GvSurquan"_s, u"2"_s);
    test::typeCell(screen->lines(), 1, u"GvSurcode"_s, u"zz"_s);
    QCOMPARE(set->text(1, u"Surcode"), QString());
    // Del removes a line, and the total follows.
    screen->lines()->setCurrentCell(0, u"Surdes");
    screen->lines()->view()->setFocus();
    QTest::keyClick(screen->lines()->view(), Qt::Key_Delete);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"0.00"_s);

    // Blank lines: F2 wants a first line with a code, F3 a line with one.
    test::typeInto(screen, u"EdDocno"_s, u"I1"_s);
    // With every line blank, both F2 and F3 stop at the incomplete notice and store nothing.
    for (int key : {Qt::Key_F2, Qt::Key_F3}) {
        gui.messages().clear();
        test::pressKey(screen, key);
        QCOMPARE(gui.messages().lastNotice(), goods::text::incomplete);
    }
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Surouthead"_s), 0.0);
    // F3 and F4 of a number not stored.
    test::typeCell(screen->lines(), 0, u"GvSurcode"_s, u"s1"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::notStoredForChange);
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::notStoredForDelete);
    // Answering No stores nothing.
    gui.messages().answer({false});
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Surouthead"_s), 0.0);
}

void GoodsScreenTest::lookupsWriteIntoTheScreens() {
    MER_SQLITE_GUI(gui);
    GoodsDocumentScreen* sale = openScreen(gui, u"M105"_s);
    QVERIFY(sale);
    // The chosen row fills the name, and focus returns to the code field.
    pick(sale, u"Frm_seekarcode"_s,
         {{u"Arcode"_s, u"C1"_s},
          {u"Artitle"_s, u"คุณ"_s},
          {u"Arname"_s, u"สมศรี มีสุข"_s},
          {u"Artel"_s, u"02"_s}});
    QCOMPARE(fieldText(sale, u"EdArname"_s), u"สมศรี มีสุข"_s);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(sale, u"EdArcode"_s));
    pick(sale, u"Frm_seekpersoncode"_s,
         {{u"Personcode"_s, u"P1"_s}, {u"Personname"_s, u"นายประเสริฐ ขยันดี"_s}});
    QCOMPARE(fieldText(sale, u"EdPersonname"_s), u"นายประเสริฐ ขยันดี"_s);
    pick(sale, u"Frm_seekcommitcode"_s, {{u"commitcode"_s, u"CM"_s}});
    QCOMPARE(fieldText(sale, u"EdCommitcode"_s), u"CM"_s);
    // A goods row chosen for a line keeps its quantity, and the amounts follow.
    kit::WorkingSet* set = sale->lines()->set();
    // The quantity is typed before the goods are picked, so the pick must keep it: 3 × 150 = 450
    // and 3 × 80 = 240.
    test::typeCell(sale->lines(), 0, u"GvQuan"_s, u"3"_s);
    sale->lines()->setCurrentCell(0, u"Stcode");
    pick(sale, u"Frm_seekstcode"_s,
         {{u"stcode"_s, u"G2"_s},
          {u"stdes"_s, u"ผ้าพันคอ"_s},
          {u"stcount"_s, u"ผืน"_s},
          {u"stcost"_s, test::amount("80")},
          {u"stprice"_s, test::amount("150")}});
    QCOMPARE(set->number(0, u"Quan"), 3.0);
    QCOMPARE(set->money(0, u"Amount"), test::money("450"));
    QCOMPARE(set->money(0, u"Amountcost"), test::money("240"));
    QCOMPARE(fieldText(sale, u"EdTotalall"_s), u"450.00"_s);
    // The code cell's button opens the goods lookup for this screen.
    emit sale->lines()->lookupRequested(0, u"Stcode"_s);
    auto* codes = qobject_cast<kit::Lookup*>(gui.window().findScreen(u"Frm_seekstcode"_s));
    QVERIFY(codes);
    QCOMPARE(codes->callerTag(), u"Frm_sale"_s);

    // A tour chosen for an issue is picked as if typed: its travellers follow.
    auto* out = qobject_cast<GoodsDocumentScreen*>(gui.openByMenu(u"M107"_s));
    QVERIFY(out);
    // The lookup row carries a short name, yet the screen shows the stored one. The code is looked
    // up as if typed, so the travellers (40 − 12 = 28) also follow.
    pick(out, u"Frm_seektourlist"_s, {{u"Tourcode"_s, u"T1"_s}, {u"Tourname"_s, u"เชียงใหม่"_s}});
    compareFields(out, {{u"EdTourname"_s, u"เชียงใหม่ 3 วัน"_s}, {u"EdTotalperson"_s, u"28.00"_s}});
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(out, u"EdTourcode"_s));
    out->lines()->setCurrentCell(2, u"Surcode");
    test::typeCell(out->lines(), 2, u"GvSurquan"_s, u"4"_s);
    pick(out, u"Frm_seeksurcode"_s,
         {{u"surcode"_s, u"S2"_s},
          {u"surdes"_s, u"กระเป๋าผ้าไหม"_s},
          {u"surcount"_s, u"ใบ"_s},
          {u"surcost"_s, test::amount("120")}});
    QCOMPARE(out->lines()->set()->text(2, u"Surdes"), u"กระเป๋าผ้าไหม"_s);
    QCOMPARE(fieldText(out, u"EdTotalamount"_s), u"480.00"_s);
    pick(out, u"Frm_seekpersoncode"_s, {{u"Personcode"_s, u"P1"_s}, {u"Personname"_s, u"นายประเสริฐ ขยันดี"_s}});
    QCOMPARE(fieldText(out, u"EdPersoncode"_s), u"P1"_s);
}

// The screens need a full GUI application, unlike the CLI test.
QTEST_MAIN(GoodsScreenTest)
#include "test_goodsscreen.moc"
