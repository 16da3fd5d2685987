// The tour sale screen and its lookup driven as a user would: by object
// names, typed text, function keys and scripted answers; and the booking
// form it prints.

#include "salefixture.h"
#include "support/guifixture.h"
#include "support/seed.h"

#include "core/thaitext.h"
#include "db/record.h"
#include "db/sql.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "printing/cellmodel.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/printjob.h"
#include "sales/services/reminder.h"
#include "tours/registration.h"
#include "tours/saletour/saletourlookup.h"
#include "tours/saletour/saletourscreen.h"
#include "tours/saletour/saletourscreens.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using tours::TourSaleScreen;

namespace {

using test::typeAndLeave;

using test::fieldText;

// Runs a one-value query and returns it as a number, or -1 when db::scalar reports no result, so a
// failed read shows up as a count that no check expects, though a stored value of -1 (as the
// overbooking test reaches) reads the same.
double stored(const db::Database& db, const QString& sql, const QVariantList& params = {}) {
    auto v = db::scalar(db, sql, params);
    return v ? db::number(*v) : -1;
}

// Seats left on EU01, the tour the fixture seeds with 10 of 10 seats free; every sale in these
// tests is on it, so each save, change or delete can be checked by how this figure moves.
double remaining(const db::Database& db) {
    return stored(db, u"SELECT Tourremain FROM Tourlistmain WHERE Tourcode = 'EU01'"_s);
}

// Opens the screen on a seeded database with numbering by hand, so that the
// typed number is the stored one.
TourSaleScreen* openScreen(test::GuiFixture& gui, bool numberingByHand = true) {
    // Opens the screen through the fixture under the code M101 on a database seeded with the tour,
    // its prices, a customer, a sales person and a commission code. With numbering as seeded, a
    // save draws its number from the running counter, so "R" and F2 give TS001 first.
    return gui.openSeeded<TourSaleScreen>(u"M101"_s, test::seedSaleCodes,
                                          numberingByHand ? test::GuiFixture::Numbering::ByHand
                                                          : test::GuiFixture::Numbering::AsSeeded);
}

// A sale of `seats` on EU01 to C001: one line of ADT × seats.
void fillSale(TourSaleScreen* screen, const QString& docno, const QString& seats) {
    // The number is typed without leaving the field; the other fields are left so that their code
    // lookups run, and the codes are typed in lower case to show the screen finds them anyway.
    test::typeInto(screen, u"EdDocno"_s, docno);
    typeAndLeave(screen, u"EdTourcode"_s, u"eu01"_s);
    typeAndLeave(screen, u"EdSalequan"_s, seats);
    typeAndLeave(screen, u"EdArcode"_s, u"c001"_s);
    // The income code in row 0 brings EU01's ADT price of 10,700.00 into the line; the quantity
    // then makes the amount 10,700 × seats, for example 32,100.00 for 3.
    test::typeCell(screen->lines(), 0, u"GvRecvcode"_s, u"adt"_s);
    test::typeCell(screen->lines(), 0, u"GvQuan"_s, seats);
}

// "day amount comments" of each due on the schedule tab.
QStringList duesShown(TourSaleScreen* screen) {
    // Reads the schedule grid's working set rather than its view, one string per row in row order,
    // so a comparison also checks the order and number of dues.
    QStringList out;
    const kit::WorkingSet* set = screen->schedule()->set();
    for (int r = 0; r < set->rowCount(); ++r)
        out << u"%1 %2 %3"_s.arg(set->value(r, u"Dueday").toDate().toString(Qt::ISODate),
                                 set->money(r, u"Duemoney").toDisplay(), set->text(r, u"Comments"));
    return out;
}

} // namespace

// Tests whose _data adds backend rows run once per row and open MER_GUI; the others open
// MER_SQLITE_GUI.
class SaleTourScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Both registrations run once, before any test opens the sale screen or one of the lookups it
    // calls.
    void initTestCase() {
        tours::registerSaleTourScreens();
        tours::registerTourScreens();
    }
    // Tests install a print presenter that appends to a list local to the test; resetting it after
    // each test keeps a later print from writing through a reference to a list that no longer
    // exists.
    void cleanup() { kit::setPrintPresenter({}); }
    void seatsFollowTheCommands_data() { test::addBackendColumn(), test::addBackendRows(); }
    void seatsFollowTheCommands();
    void anotherWorkstationMeanwhile_data() { test::addBackendColumn(), test::addBackendRows(); }
    void anotherWorkstationMeanwhile();
    void theLastSeatAsksBeforeOverbooking();
    void totalsAndPayments_data();
    void totalsAndPayments();
    void refusals_data();
    void refusals();
    void fieldsFillFromTheirCodes();
    void lookupsWriteIntoTheScreen();
    void saleLookupFindsAndLoads();
    void bookingFormShowsTheStoredSale_data() { test::addBackendColumn(), test::addBackendRows(); }
    void bookingFormShowsTheStoredSale();
    void scheduleProposedAndFitted_data() { test::addBackendColumn(), test::addBackendRows(); }
    void scheduleProposedAndFitted();
    void overdueDuesAndTheirReminders();
};

// Numbering as seeded: the number typed is replaced by the one the counter gives at save time.
void SaleTourScreenTest::seatsFollowTheCommands() {
    MER_GUI(gui);
    TourSaleScreen* screen = openScreen(gui, false);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"บันทึกการขายรายการทัวร์"_s);
    // Shown cleared.
    QCOMPARE(screen->lines()->set()->rowCount(), 10);
    QCOMPARE(screen->payments()->set()->rowCount(), 11);
    QCOMPARE(screen->payments()->set()->value(10, u"Daypay").toDate(), gui.session().today());
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdDocno"_s));
    QCOMPARE(fieldText(screen, u"EdTaxrate"_s), u"7.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboPaytype"_s)->currentText(), u"1 : ค้างชำระ"_s);

    // "R" proposes the next number without storing it.
    test::child<QToolButton>(screen, u"BtnRunning"_s)->click();
    // Two clicks give the same number, so the proposal does not move the counter.
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"TS001"_s);
    test::child<QToolButton>(screen, u"BtnRunning"_s)->click();
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"TS001"_s);

    // "typed" is only a placeholder here; the save replaces it with the drawn number.
    fillSale(screen, u"typed"_s, u"3"_s);
    // Seats are only taken at save time, so all 10 still show after the line is filled.
    QCOMPARE(fieldText(screen, u"EdTourremain"_s), u"10.00"_s);
    const db::Database& db = gui.db();

    // F2: the number drawn at save time goes back into the field, the seats
    // are taken, the document stays on screen.
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askSave});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"TS001"_s);
    // 10 seats less the 3 sold.
    QCOMPARE(remaining(db), 7.0);
    QCOMPARE(screen->lines()->set()->text(0, u"Recvcode"), u"ADT"_s);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Saletourdetail WHERE Docno = 'TS001'"_s), 1.0);
    // A second F2 finds the number stored.
    test::pressKey(screen, Qt::Key_F2);
    // The number is now stored, so saving again is refused and the seats do not move a second
    // time.
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::duplicate);
    QCOMPARE(remaining(db), 7.0);

    // F3 unchanged keeps the seats and clears the screen.
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askChange});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(remaining(db), 7.0);
    // After the change the screen clears back to its blank rows, as when first shown.
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
    QCOMPARE(screen->lines()->set()->rowCount(), 10);
    QCOMPARE(screen->payments()->set()->rowCount(), 11);

    // To the waiting list: the seats come back.
    QVERIFY(screen->loadSale(u"ts001"_s));
    QCOMPARE(screen->lines()->set()->rowCount(), 1);
    QCOMPARE(screen->payments()->set()->rowCount(), 0);
    // Combo item 1 is the waiting-list status, as the stored W/L count below confirms; changing to
    // it gives the 3 seats back.
    test::child<QComboBox>(screen, u"ComboSalestatus"_s)->setCurrentIndex(1);
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(remaining(db), 10.0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Saletourhead WHERE Salestatus = 'W/L'"_s), 1.0);

    // Answering No changes nothing; deleting the waiting-list sale leaves 10.
    QVERIFY(screen->loadSale(u"TS001"_s));
    // The queued No answers the delete question, so the sale stays and stays on screen.
    gui.messages().answer({false});
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Saletourhead"_s), 1.0);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"TS001"_s);
    gui.messages().clear();
    // With the answers cleared, F4 asks once more and this time the head, its detail rows and the
    // seats all go.
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askDelete});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(remaining(db), 10.0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Saletourhead"_s), 0.0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Saletourdetail"_s), 0.0);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
}

void SaleTourScreenTest::totalsAndPayments_data() {
    QTest::addColumn<int>("taxItem");
    QTest::addColumn<QStringList>("payments");
    QTest::addColumn<QString>("trade");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("remain");
    QTest::addColumn<QString>("payType");
    // One line of 10,700.00 at 7 %.
    QTest::newRow("included, paid exactly")
        << 0 << QStringList{u"700"_s, u"10000"_s} << u"10,000.00"_s << u"700.00"_s << u"10,700.00"_s
        << u"10,700.00"_s << u"0.00"_s << u"2"_s;
    // 11,449 − 11,448 leaves 1.00 owed, so the pay type stays "1".
    QTest::newRow("added, one baht short") << 1 << QStringList{u"11448"_s} << u"10,700.00"_s << u"749.00"_s
                                           << u"11,449.00"_s << u"11,448.00"_s << u"1.00"_s << u"1"_s;
    // 10,701 paid against 10,700 leaves −1.00 and counts as paid.
    QTest::newRow("no tax, one baht over") << 2 << QStringList{u"10701"_s} << u"0.00"_s << u"0.00"_s
                                           << u"10,700.00"_s << u"10,701.00"_s << u"-1.00"_s << u"2"_s;
    QTest::newRow("no payments") << 0 << QStringList{} << u"10,000.00"_s << u"700.00"_s << u"10,700.00"_s
                                 << u"0.00"_s << u"10,700.00"_s << u"1"_s;
    // Payments of 0 and −500 add nothing to what is paid.
    QTest::newRow("payments of nothing or less do not count")
        << 0 << QStringList{u"0"_s, u"-500"_s} << u"10,000.00"_s << u"700.00"_s << u"10,700.00"_s << u"0.00"_s
        << u"10,700.00"_s << u"1"_s;
}

void SaleTourScreenTest::totalsAndPayments() {
    QFETCH(int, taxItem);
    QFETCH(QStringList, payments);
    QFETCH(QString, trade);
    QFETCH(QString, tax);
    QFETCH(QString, all);
    QFETCH(QString, paid);
    QFETCH(QString, remain);
    QFETCH(QString, payType);
    MER_SQLITE_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    fillSale(screen, u"D1"_s, u"1"_s);
    // Row 0 holds ADT × 1 from the fixture's price list.
    QCOMPARE(screen->lines()->set()->number(0, u"Amount"), 10700.0);
    test::child<QComboBox>(screen, u"ComboSaletaxtype"_s)->setCurrentIndex(taxItem);
    for (int i = 0; i < payments.size(); ++i)
        test::typeCell(screen->payments(), i, u"GvPaymoney"_s, payments.at(i));
    // A priced line without an income code is not stored, so it counts nowhere.
    test::typeCell(screen->lines(), 1, u"GvTourprice"_s, u"500"_s);
    test::typeCell(screen->lines(), 1, u"GvQuan"_s, u"1"_s);

    const QList<QPair<QString, QString>> onScreen{{u"EdTotalamount"_s, u"10,700.00"_s},
                                                  {u"EdTotaltrade"_s, trade},
                                                  {u"EdTotaltax"_s, tax},
                                                  {u"EdTotalall"_s, all},
                                                  {u"EdTotalpay"_s, paid},
                                                  {u"EdRemain"_s, remain}};
    for (const auto& [field, text] : onScreen)
        QCOMPARE(fieldText(screen, field), text);
    QCOMPARE(test::child<kit::SelectorCombo>(screen, u"ComboPaytype"_s)->code(), payType);
    // The footers show what will be stored, as the totals do.
    QCOMPARE(test::child<QLabel>(screen->lines(), u"SumAmount"_s)->text(), u"10,700.00"_s);
    QCOMPARE(test::child<QLabel>(screen->payments(), u"SumPaymoney"_s)->text(), paid);

    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    auto head = db::run(gui.db(),
                        u"SELECT Totaltrade, Totaltax, Totalall, Totalpay, Remain, Paytype FROM Saletourhead "
                        u"WHERE Docno = 'D1'"_s);
    QVERIFY(head && head->next());
    // The head's five columns match the screen entries from the second onward; c + 1 skips
    // EdTotalamount, which the query does not select.
    for (int c = 0; c < 5; ++c)
        QCOMPARE(kit::NumericEdit::format(db::money(head->value(c)), 2), onScreen.at(c + 1).second);
    QCOMPARE(db::text(head->value(5)), payType);
}

void SaleTourScreenTest::refusals_data() {
    QTest::addColumn<QString>("docno");
    QTest::addColumn<QString>("seats");
    // Row 1 leaves row 0, the first line, blank for the "first line blank" case; −1 types no line
    // at all.
    QTest::addColumn<int>("lineRow"); // the row the line is typed into; -1 none
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no number") << QString() << u"1"_s << 0 << int(Qt::Key_F2) << kit::documentText::noNumber;
    QTest::newRow("no seats") << u"D1"_s << u"0"_s << 0 << int(Qt::Key_F2)
                              << u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s;
    QTest::newRow("negative seats") << u"D1"_s << u"-2"_s << 0 << int(Qt::Key_F2)
                                    << u"ไม่มีการป้อนจำนวนที่ขายโปรดตรวจสอบ "_s;
    QTest::newRow("first line blank")
        << u"D1"_s << u"1"_s << 1 << int(Qt::Key_F2) << u"ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ "_s;
    // D9 is never stored, so change, delete and print each have nothing to act on.
    QTest::newRow("change of a number not stored")
        << u"D9"_s << u"1"_s << 0 << int(Qt::Key_F3) << kit::documentText::notStoredForChange;
    QTest::newRow("delete of a number not stored")
        << u"D9"_s << u"1"_s << 0 << int(Qt::Key_F4) << kit::documentText::notStoredForDelete;
    QTest::newRow("print of a number not stored")
        << u"D9"_s << u"1"_s << 0 << int(Qt::Key_F5) << kit::documentText::notStoredForPrint;
    // Nothing typed: not even seats, since an empty seats value skips that field.
    QTest::newRow("delete on a blank screen")
        << QString() << QString() << -1 << int(Qt::Key_F4) << kit::documentText::noNumber;
}

// Each refusal must leave no trace: one notice, no print job, no head row, the running counter
// untouched and all 10 seats free.
void SaleTourScreenTest::refusals() {
    QFETCH(QString, docno);
    QFETCH(QString, seats);
    QFETCH(int, lineRow);
    QFETCH(int, key);
    QFETCH(QString, warning);
    MER_SQLITE_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QList<printing::PrintJob> printed;
    // Print jobs are caught here instead of being shown, so F5's refusal can be checked as
    // printing nothing.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    test::typeInto(screen, u"EdDocno"_s, docno);
    typeAndLeave(screen, u"EdTourcode"_s, u"EU01"_s);
    if (!seats.isEmpty())
        typeAndLeave(screen, u"EdSalequan"_s, seats);
    if (lineRow >= 0) {
        test::typeCell(screen->lines(), lineRow, u"GvRecvcode"_s, u"ADT"_s);
        test::typeCell(screen->lines(), lineRow, u"GvQuan"_s, u"1"_s);
    }
    gui.messages().clear();
    test::pressKey(screen, key);
    QCOMPARE(gui.messages().notices(), QStringList{warning});
    QVERIFY(printed.isEmpty());
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Saletourhead"_s), 0.0);
    QCOMPARE(stored(gui.db(), u"SELECT Saletourrun FROM Docno"_s), 0.0);
    QCOMPARE(remaining(gui.db()), 10.0);
}

void SaleTourScreenTest::fieldsFillFromTheirCodes() {
    MER_SQLITE_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // The code is stored in upper case, and the tour's name, seat counts, type ("2" is combo item
    // 1) and first day come from the seeded tour.
    typeAndLeave(screen, u"EdTourcode"_s, u"eu01"_s);
    QCOMPARE(fieldText(screen, u"EdTourcode"_s), u"EU01"_s);
    QCOMPARE(fieldText(screen, u"EdTourname"_s), u"ยุโรปตะวันตก 8 วัน"_s);
    QCOMPARE(fieldText(screen, u"EdTourquan"_s), u"10.00"_s);
    QCOMPARE(fieldText(screen, u"EdTourremain"_s), u"10.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentIndex(), 1);
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdBeginday"_s)->date(), QDate(2027, 3, 1));
    // An unknown tour empties the tour but keeps the remaining seats shown.
    typeAndLeave(screen, u"EdTourcode"_s, u"zz"_s);
    QCOMPARE(fieldText(screen, u"EdTourcode"_s), QString());
    QCOMPARE(fieldText(screen, u"EdTourname"_s), QString());
    QCOMPARE(fieldText(screen, u"EdTourquan"_s), u"0.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentIndex(), 0);
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdBeginday"_s)->date(), gui.session().today());
    QCOMPARE(fieldText(screen, u"EdTourremain"_s), u"10.00"_s);
    typeAndLeave(screen, u"EdTourcode"_s, u"EU01"_s);

    typeAndLeave(screen, u"EdArcode"_s, u"c001"_s);
    QCOMPARE(fieldText(screen, u"EdArname"_s), u"สมชาย ใจดี"_s);
    QCOMPARE(fieldText(screen, u"EdArmail"_s), u"somchai@example.com"_s);
    // An unknown customer code empties the code and every customer field filled from it.
    typeAndLeave(screen, u"EdArcode"_s, u"nobody"_s);
    for (const char* f :
         {"EdArcode", "EdArtitle", "EdArname", "EdAraddr1", "EdAraddr2", "EdArtel", "EdArfax", "EdArmail"})
        QCOMPARE(fieldText(screen, QString::fromLatin1(f)), QString());
    typeAndLeave(screen, u"EdPersoncode"_s, u"p001"_s);
    QCOMPARE(fieldText(screen, u"EdPersonname"_s), u"มาลี ขายเก่ง"_s);
    typeAndLeave(screen, u"EdCommitcode"_s, u"c01"_s);
    QCOMPARE(fieldText(screen, u"EdCommitcode"_s), u"C01"_s);
    // An unknown commission code is cleared rather than kept.
    typeAndLeave(screen, u"EdCommitcode"_s, u"c99"_s);
    QCOMPARE(fieldText(screen, u"EdCommitcode"_s), QString());

    // Income codes come from the tour's own price list; the amount follows
    // price and quantity whichever of them changes.
    kit::Grid* lines = screen->lines();
    kit::WorkingSet* set = lines->set();
    // CHD brings its description and price 8,500.50; × 2 gives 17,001.00, and a typed price of
    // 8,000 × 2 gives 16,000.00.
    test::typeCell(lines, 0, u"GvRecvcode"_s, u"chd"_s);
    QCOMPARE(set->text(0, u"Recvdes"), u"เด็ก"_s);
    QCOMPARE(set->number(0, u"Tourprice"), 8500.5);
    test::typeCell(lines, 0, u"GvQuan"_s, u"2"_s);
    QCOMPARE(set->number(0, u"Amount"), 17001.0);
    test::typeCell(lines, 0, u"GvTourprice"_s, u"8000"_s);
    QCOMPARE(set->number(0, u"Amount"), 16000.0);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"16,000.00"_s);
    // Re-typing the code starts the line again at quantity 0.
    test::typeCell(lines, 0, u"GvRecvcode"_s, u"ADT"_s);
    QCOMPARE(set->number(0, u"Quan"), 0.0);
    QCOMPARE(set->number(0, u"Amount"), 0.0);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"0.00"_s);
    // INF is priced only for JP01 in the fixture, so on EU01 it is refused and leaves the line
    // empty.
    test::typeCell(lines, 1, u"GvRecvcode"_s, u"INF"_s); // another tour's code
    QCOMPARE(set->text(1, u"Recvcode"), QString());
    QCOMPARE(set->number(1, u"Tourprice"), 0.0);
    // A line without a code counts for nothing, whatever amount it holds.
    test::typeCell(lines, 1, u"GvAmount"_s, u"500"_s);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"0.00"_s);

    // Payments keep to the order of their dates.
    kit::Grid* pays = screen->payments();
    // Row 0 gets 100 at its default date; row 5 gets 200 dated the day after "earlier", set
    // straight in the working set.
    test::typeCell(pays, 0, u"GvPaymoney"_s, u"100"_s);
    const QDate earlier = gui.session().today().addDays(-3);
    test::typeCell(pays, 5, u"GvPaymoney"_s, u"200"_s);
    pays->set()->setValue(5, u"Daypay", earlier.addDays(1)); // a date typed in the cell below
    test::typeCell(pays, 5, u"GvRefdoc"_s, u"rc-1"_s);
    QCOMPARE(pays->set()->text(5, u"Refdoc"), u"RC-1"_s);
    // Opens the date cell's editor the way a click would, calling edit only if the view really
    // took focus, and returns the editor that then has focus, or null, which the QVERIFY below
    // catches.
    auto* dateEditor = [&]() -> kit::DateEdit* {
        QTableView* view = pays->view();
        const QModelIndex index = pays->set()->index(5, pays->columnOf(u"GvDaypay"));
        view->setFocus();
        view->setCurrentIndex(index);
        if (QApplication::focusWidget() == view)
            view->edit(index);
        return qobject_cast<kit::DateEdit*>(QApplication::focusWidget());
    }();
    QVERIFY(dateEditor);
    dateEditor->setDate(earlier);
    QTest::keyClick(dateEditor, Qt::Key_Return);
    // Two rounds of events are processed so the editor's commit and the reordering after it have
    // run before the rows are read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Re-dated to three days ago, the 200 payment moves to the top above the 100 one; the total is
    // 300 either way.
    QCOMPARE(pays->set()->value(0, u"Daypay").toDate(), earlier);
    QCOMPARE(pays->set()->number(0, u"Paymoney"), 200.0);
    QCOMPARE(pays->set()->number(1, u"Paymoney"), 100.0);
    QCOMPARE(fieldText(screen, u"EdTotalpay"_s), u"300.00"_s);
}

void SaleTourScreenTest::lookupsWriteIntoTheScreen() {
    MER_SQLITE_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // Sends the screen a choice as a lookup would, tagged with the screen's own caller tag,
    // without opening the lookup.
    auto pick = [&](const QString& lookup, const db::Row& row) {
        kit::LookupChoice choice;
        choice.lookup = lookup;
        choice.tag = u"Frm_saletour"_s;
        choice.row = row;
        screen->lookupChosen(choice);
    };
    // The chosen row's values are written as given, not read again from the database: 4 seats left
    // shows although EU01 has 10, and tour type "2" selects combo item 1.
    pick(u"Frm_seektourlist"_s, {{u"Tourcode"_s, u"EU01"_s},
                                 {u"Tourname"_s, u"ยุโรป"_s},
                                 {u"Tourquan"_s, 30.0},
                                 {u"Tourremain"_s, 4.0},
                                 {u"Tourtype"_s, u"2"_s},
                                 {u"Beginday"_s, QDate(2027, 5, 1)},
                                 {u"Endday"_s, QDate(2027, 5, 9)}});
    QCOMPARE(fieldText(screen, u"EdTourremain"_s), u"4.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentIndex(), 1);
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdEndday"_s)->date(), QDate(2027, 5, 9));

    // The price lookup offers the prices of the tour on screen only, and its
    // pick keeps the line's quantity.
    kit::Grid* lines = screen->lines();
    // The quantity is typed before the code, to show that a code chosen from the lookup keeps it.
    test::typeCell(lines, 2, u"GvQuan"_s, u"3"_s);
    lines->setCurrentCell(2, u"Recvcode");
    emit lines->lookupRequested(2, u"Recvcode"_s);
    QWidget* priceLookup = gui.window().findScreen(u"Frm_seektourlistprice"_s);
    QVERIFY(priceLookup);
    auto* priceGrid = test::child<QTableView>(priceLookup, u"GridSeek"_s);
    // Of the three seeded prices, only EU01's ADT and CHD are offered; JP01's INF is not.
    QCOMPARE(priceGrid->model()->rowCount(), 2);
    pick(u"Frm_seektourlistprice"_s,
         {{u"Recvcode"_s, u"CHD"_s}, {u"Recvdes"_s, u"เด็ก"_s}, {u"Tourprice"_s, 8500.5}});
    // CHD at 8,500.50 × the kept quantity 3 = 25,501.50.
    QCOMPARE(lines->set()->text(2, u"Recvcode"), u"CHD"_s);
    QCOMPARE(lines->set()->number(2, u"Quan"), 3.0);
    QCOMPARE(lines->set()->number(2, u"Amount"), 25501.5);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"25,501.50"_s);
    // "-" takes the line and its amount away.
    lines->setCurrentCell(2, u"Recvcode");
    // The line goes, leaving 9 of the 10 rows, and the totals drop back to nothing.
    test::child<QToolButton>(lines, u"BtnMinus"_s)->click();
    QCOMPARE(lines->set()->rowCount(), 9);
    QCOMPARE(fieldText(screen, u"EdTotalamount"_s), u"0.00"_s);
    QCOMPARE(fieldText(screen, u"EdRemain"_s), u"0.00"_s);
}

void SaleTourScreenTest::saleLookupFindsAndLoads() {
    MER_SQLITE_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // D2 is stored for the seeded customer; D1 gets another name and a 5,000 payment, so the two
    // can be told apart by name and by what is paid.
    fillSale(screen, u"D2"_s, u"2"_s);
    test::pressKey(screen, Qt::Key_F2);
    test::pressKey(screen, Qt::Key_F6);
    fillSale(screen, u"D1"_s, u"1"_s);
    test::typeInto(screen, u"EdArname"_s, QString());
    test::child<QLineEdit>(screen, u"EdArname"_s)->setText(u"วิชัย รักเที่ยว"_s);
    test::typeCell(screen->payments(), 0, u"GvPaymoney"_s, u"5000"_s);
    test::pressKey(screen, Qt::Key_F2);
    test::pressKey(screen, Qt::Key_F6);
    QCOMPARE(gui.messages().notices(), QStringList());

    test::child<QToolButton>(screen, u"BtnSeekDocno"_s)->click();
    auto* lookup = test::findLookup(gui, u"Frm_seeksaletour"_s);
    QVERIFY(lookup);
    QCOMPARE(lookup->callerTag(), u"Frm_saletour"_s);
    QVERIFY(test::child<QRadioButton>(lookup, u"RadioButton1"_s)->isChecked());
    // The search text is hidden while the first choice, which lists every sale, is checked.
    QVERIFY(!test::child<QLineEdit>(lookup, u"EdSeek"_s)->isVisibleTo(lookup));
    // Choosing before any search has nothing to choose.
    gui.messages().clear();
    lookup->choose();
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::nothingToChoose);

    struct Search {
        const char* radio;
        QString text;
        QStringList found;
    };
    // By name and by tour, the text must match the start: "สม" finds only D2, whose customer was
    // not renamed, and a word from the middle finds nothing. The number search trims blanks and
    // ignores case.
    const QList<Search> searches{{"RadioButton1", {}, {u"D1"_s, u"D2"_s}},
                                 {"RadioButton2", u"สม"_s, {u"D2"_s}},
                                 {"RadioButton2", u"ใจดี"_s, {}}, // not the start of the name
                                 {"RadioButton3", u"ยุโรป"_s, {u"D1"_s, u"D2"_s}},
                                 {"RadioButton3", u"ตะวันตก"_s, {}}, // from the middle of the tour's name
                                 // A number is found as every document lookup finds one.
                                 {"RadioButton4", u" d2 "_s, {u"D2"_s}},
                                 {"RadioButton4", u"D1"_s, {u"D1"_s}}};
    for (const Search& s : searches) {
        test::child<QRadioButton>(lookup, QString::fromLatin1(s.radio))->setChecked(true);
        test::child<QLineEdit>(lookup, u"EdSeek"_s)->setText(s.text);
        test::pressKey(lookup, Qt::Key_F7);
        QStringList found;
        for (int r = 0; r < lookup->rowCount(); ++r)
            found << lookup->grid()->model()->index(r, 0).data().toString();
        QCOMPARE(found, s.found);
    }
    // Enter on the list loads the chosen sale into the screen.
    test::takeFromLookup(lookup);
    QVERIFY(!gui.window().findScreen(u"Frm_seeksaletour"_s));
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"D1"_s);
    QCOMPARE(fieldText(screen, u"EdArname"_s), u"วิชัย รักเที่ยว"_s);
    QCOMPARE(fieldText(screen, u"EdTotalpay"_s), u"5,000.00"_s);
    // 10,700.00 less the 5,000.00 paid.
    QCOMPARE(fieldText(screen, u"EdRemain"_s), u"5,700.00"_s);
    QCOMPARE(screen->payments()->set()->rowCount(), 1);
    QCOMPARE(screen->tabs()->currentIndex(), 0);
}

void SaleTourScreenTest::bookingFormShowsTheStoredSale() {
    MER_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // The company name is written to the database and the session reloads it, so the printed
    // header carries it.
    test::setOneRow(gui.db(), "Company", {{u"Companyname"_s, u"บริษัท ทดสอบทัวร์ จำกัด"_s}});
    gui.session().reloadCompany();
    QList<printing::PrintJob> printed;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    fillSale(screen, u"D1"_s, u"3"_s);
    test::typeCell(screen->lines(), 1, u"GvRecvcode"_s, u"CHD"_s);
    test::typeCell(screen->lines(), 1, u"GvQuan"_s, u"1"_s);
    test::child<QLineEdit>(screen, u"EdComments"_s)->setText(u"ห้องพักติดกัน"_s);
    // ADT 3 × 10,700 = 32,100.00, plus CHD 1 × 8,500.50, comes to 40,600.50; 20,000 paid leaves
    // 20,600.50, the figures expected on the form.
    test::typeCell(screen->payments(), 0, u"GvPaymoney"_s, u"20000"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    // Whatever the screen shows afterwards, the words are those of the stored total.
    test::child<kit::NumericEdit>(screen, u"EdTotalall"_s)->setNumber(1);
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed.size(), 1);
    printing::PrintJob job = printed.first();
    // The print time is fixed so the laid-out page does not depend on the clock.
    job.printedAt = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
    auto doc = printing::layoutReport(job);
    QVERIFY2(doc, qPrintable(doc.error()));
    QCOMPARE(doc->pages.size(), size_t(1));
    const QString pages = printing::dumpPages(*doc);
    const QString cells = printing::dumpCells(printing::buildCells(*doc));
    // Dates print in the Buddhist era: 2026-12-12 as 12/12/2569 and the tour's 2027-03-01 as
    // 01/03/2570.
    const QStringList expected{u"บริษัท ทดสอบทัวร์ จำกัด"_s,
                               u"ใบจอง / ขาย รายการทัวร์"_s,
                               u"12/12/2569"_s,
                               u"EU01 : ยุโรปตะวันตก 8 วัน"_s,
                               u"01/03/2570"_s,
                               u"08/03/2570"_s,
                               u"C001 : นายสมชาย ใจดี"_s,
                               u"12 ถนนสีลม"_s,
                               u"D1"_s,
                               u"3.00"_s,
                               u"CNF"_s,
                               u"ผู้ใหญ่"_s,
                               u"32,100.00"_s,
                               u"8,500.50"_s,
                               u"40,600.50"_s,
                               u"20,000.00"_s,
                               u"20,600.50"_s,
                               u"ห้องพักติดกัน"_s,
                               u"( สี่หมื่นหกร้อยบาทห้าสิบสตางค์ )"_s,
                               u"ผู้ทำรายการ"_s,
                               u"ผู้ตรวจสอบ"_s};
    // Each text must appear both on the laid-out pages and in the cells built from them.
    for (const QString& text : expected) {
        QVERIFY2(pages.contains(text), qPrintable(text + u"\n"_s + pages));
        QVERIFY2(cells.contains(text), qPrintable(text + u"\n"_s + cells));
    }
}

// A new sale proposes its schedule from the company's terms (20 % deposit a
// week after the sale, the balance 30 days before the tour's first day); the
// proposal follows the total until the clerk changes a due, then only the
// last due takes what the others leave; dues that do not add up to the total
// are refused with the sums named, and nothing is stored.
void SaleTourScreenTest::scheduleProposedAndFitted() {
    MER_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // Terms: 20 % deposit due 7 days after the sale day, balance due 30 days before the tour's
    // first day, which the fixture sets to 2027-03-01.
    test::setOneRow(gui.db(), "Company",
                    {{u"Depositrate"_s, 20.0}, {u"Depositdays"_s, 7}, {u"Balancedays"_s, 30}});
    gui.session().reloadCompany();
    test::child<kit::DateEdit>(screen, u"EdDays"_s)->setDate(QDate(2026, 12, 12));
    fillSale(screen, u"D1"_s, u"1"_s);
    // 20 % of 10,700 = 2,140.00 due 2026-12-19; the remaining 8,560.00 is due 2027-03-01 − 30 days
    // = 2027-01-30.
    QCOMPARE(duesShown(screen),
             (QStringList{u"2026-12-19 2,140.00 มัดจำ"_s, u"2027-01-30 8,560.00 ส่วนที่เหลือ"_s}));
    QCOMPARE(fieldText(screen, u"EdDuenow"_s), u"2,140.00"_s);

    // Untouched, the proposal is made anew for the new total.
    test::typeCell(screen->lines(), 0, u"GvQuan"_s, u"2"_s);
    // Two seats make 21,400: 4,280.00 deposit and 17,120.00 balance.
    QCOMPARE(duesShown(screen),
             (QStringList{u"2026-12-19 4,280.00 มัดจำ"_s, u"2027-01-30 17,120.00 ส่วนที่เหลือ"_s}));

    // The clerk's deposit stays; the balance takes what it leaves of the new total.
    test::typeCell(screen->schedule(), 0, u"GvDuemoney"_s, u"5000"_s);
    test::typeCell(screen->lines(), 0, u"GvQuan"_s, u"1"_s);
    QCOMPARE(duesShown(screen),
             (QStringList{u"2026-12-19 5,000.00 มัดจำ"_s, u"2027-01-30 5,700.00 ส่วนที่เหลือ"_s}));
    QCOMPARE(fieldText(screen, u"EdTotalall"_s), u"10,700.00"_s);

    // 5,000 + 1,000 = 6,000 against 10,700: the save is refused with both sums named, and neither
    // the head nor any due is written.
    test::typeCell(screen->schedule(), 1, u"GvDuemoney"_s, u"1000"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(),
             QStringList{u"ยอดกำหนดชำระรวม 6,000.00 บาท ไม่เท่ากับยอดขาย 10,700.00 บาท โปรดตรวจสอบ"_s});
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Saletourhead"_s), 0.0);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Paydue"_s), 0.0);

    // 5,000 + 5,700 matches the total, so the save goes through with the balance as due item 2.
    test::typeCell(screen->schedule(), 1, u"GvDuemoney"_s, u"5700"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(stored(gui.db(), u"SELECT Duemoney FROM Paydue WHERE Docno = 'D1' AND Itemno = 2"_s), 5700.0);
}

// A stored sale's dues against today: a due past its day with something left
// shows red, one paid in full or not yet due does not. The reminder letter
// prints for the chosen due and asks for what is owed by its day; a due paid
// in full has none.
void SaleTourScreenTest::overdueDuesAndTheirReminders() {
    MER_SQLITE_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    const QDate today = gui.session().today();
    const auto money = [](const char* text) {
        return *Money::fromString(QString::fromLatin1(text));
    };
    tours::TourSale sale;
    // The sale is stored through the service, not typed, with dates relative to today so that two
    // dues are past and one is to come.
    sale.head = {{u"Docno"_s, u"D1"_s}, {u"Days"_s, today.addDays(-20)}, {u"Tourcode"_s, u"EU01"_s},
                 {u"Salequan"_s, 1.0},  {u"Salestatus"_s, u"CNF"_s},     {u"Saletaxtype"_s, u"1"_s},
                 {u"Taxrate"_s, 7.0},   {u"Arcode"_s, u"C001"_s},        {u"Arname"_s, u"สมชาย ใจดี"_s}};
    sale.lines.append({{u"Recvcode"_s, u"ADT"_s},
                       {u"Tourprice"_s, QVariant::fromValue(money("10700"))},
                       {u"Quan"_s, 1.0},
                       {u"Amount"_s, QVariant::fromValue(money("10700"))}});
    // The 2,000 paid covers the first due's 1,000 and 1,000 of the second's 3,000, leaving 2,000
    // on it.
    sale.payments = {{today.addDays(-20), {}, {}, money("2000")}};
    sale.dues = {{today.addDays(-10), money("1000"), {}},
                 {today.addDays(-5), money("3000"), {}},
                 {today.addDays(20), money("6700"), {}}};
    QVERIFY(tours::saveNew(gui.db(), sale).ok());
    QVERIFY(screen->loadSale(u"D1"_s));

    const kit::WorkingSet* set = screen->schedule()->set();
    QCOMPARE(set->rowCount(), 3);
    QList<bool> red;
    for (int r = 0; r < set->rowCount(); ++r)
        red << (set->data(set->index(r, set->columnIndex(u"Duemoney")), Qt::ForegroundRole).value<QColor>() ==
                QColor(Qt::red));
    // Only the second due is past its day with something left; the first is paid in full and the
    // third is not yet due.
    QCOMPARE(red, (QList<bool>{false, true, false}));
    QCOMPARE(set->money(1, u"Left").toDisplay(), u"2,000.00"_s);
    QCOMPARE(fieldText(screen, u"EdDuenow"_s), u"2,000.00"_s);

    QList<printing::PrintJob> printed;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    // Row 2 is the third due: everything due by its day, 10,700, less the 2,000 paid leaves 8,700
    // owed.
    screen->schedule()->setCurrentCell(2, u"Duemoney");
    test::child<QPushButton>(screen, u"BtnPrintReminder"_s)->click();
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().documentNumber, u"D1"_s);
    const printing::DataSource& letter = *printed.first().findSource(u"frxDBDataset")->source;
    QCOMPARE(letter.value(0, letter.columnIndex(u"Itemno")).toInt(), 3);
    QCOMPARE(letter.value(0, letter.columnIndex(u"Owed")).toDouble(), 8700.0);

    gui.messages().clear();
    // The first due is paid in full, so no letter prints, the job count stays at 1, and the notice
    // names item 1 of D1.
    screen->schedule()->setCurrentCell(0, u"Duemoney");
    test::child<QPushButton>(screen, u"BtnPrintReminder"_s)->click();
    QCOMPARE(printed.size(), 1);
    QCOMPARE(gui.messages().notices(), QStringList{sales::kDuePaid.arg(1).arg(u"D1"_s)});
}

// What another workstation does between this screen's reading and its save:
// the number "R" proposed is taken (the save takes the next and says so);
// the sale is changed (F3 and F4 are refused, naming who, and the screen
// keeps what was typed until the clerk reads the sale again).
void SaleTourScreenTest::anotherWorkstationMeanwhile() {
    MER_GUI(gui);
    // Numbering as seeded, so "R" proposes TS001 and the save draws from the counter.
    TourSaleScreen* screen = openScreen(gui, false);
    QVERIFY(screen);
    test::child<QToolButton>(screen, u"BtnRunning"_s)->click();
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"TS001"_s);
    fillSale(screen, u"TS001"_s, u"1"_s);

    // The same sale is stored from outside the screen under another user, taking TS001 before the
    // screen saves.
    tours::TourSale elsewhere = screen->saleOnScreen();
    db::setSavedBy(u"PS00002"_s);
    QCOMPARE(tours::saveNew(gui.db(), elsewhere)->docno, u"TS001"_s);
    // The saver is set back to the session's login, so the screen's own saves are not recorded as
    // the other user's.
    db::setSavedBy(gui.session().loginCode());
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    // The screen stores under the next number, TS002, and names both numbers.
    QCOMPARE(gui.messages().notices(),
             QStringList{kit::documentText::storedUnderNext.arg(u"TS001"_s, u"TS002"_s)});
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"TS002"_s);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Saletourhead"_s), 2.0);

    // The other workstation changes TS002 after this screen stored it.
    tours::TourSale theirs = **tours::load(gui.db(), u"TS002"_s);
    theirs.head.set(u"Artel"_s, u"081-000-0000"_s);
    db::setSavedBy(u"PS00002"_s);
    QVERIFY(tours::saveChanges(gui.db(), theirs).ok());
    db::setSavedBy(gui.session().loginCode());
    test::child<QLineEdit>(screen, u"EdComments"_s)->setText(u"ขอที่นั่งริมหน้าต่าง"_s);
    // Both change and delete are refused with a notice naming the other user, and the comment
    // typed on the screen is kept.
    for (const Qt::Key key : {Qt::Key_F3, Qt::Key_F4}) {
        gui.messages().clear();
        test::pressKey(screen, key);
        QVERIFY2(gui.messages().lastNotice().startsWith(u"เอกสารนี้ถูกแก้ไขโดยเครื่องอื่น (ผู้ใช้ PS00002 เวลา "_s),
                 qPrintable(gui.messages().lastNotice()));
        QCOMPARE(fieldText(screen, u"EdComments"_s), u"ขอที่นั่งริมหน้าต่าง"_s);
    }
    // Their phone number is still stored, and 8 seats remain: 10 less the two one-seat sales.
    QCOMPARE(tours::load(gui.db(), u"TS002"_s)->value().head.text(u"Artel"_s), u"081-000-0000"_s);
    QCOMPARE(remaining(gui.db()), 8.0);

    // Read again, the change goes through and keeps theirs.
    QVERIFY(screen->loadSale(u"TS002"_s));
    test::child<QLineEdit>(screen, u"EdComments"_s)->setText(u"ขอที่นั่งริมหน้าต่าง"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().notices(), QStringList());
    const tours::TourSale now = **tours::load(gui.db(), u"TS002"_s);
    QCOMPARE(now.head.text(u"Artel"_s), u"081-000-0000"_s);
    QCOMPARE(now.head.text(u"Comments"_s), u"ขอที่นั่งริมหน้าต่าง"_s);
}

// A confirmed sale of 2 on a tour with 1 seat left: the screen re-reads the
// count, asks naming it, and stores as the clerk chose: cancel stores
// nothing, waiting list keeps the seats, overbooking takes them.
void SaleTourScreenTest::theLastSeatAsksBeforeOverbooking() {
    MER_SQLITE_GUI(gui);
    TourSaleScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // The screen reads 10 seats free when the tour is filled in.
    fillSale(screen, u"D1"_s, u"2"_s);
    // Another workstation sold 9 of the 10 seats since the tour was picked.
    QVERIFY(db::execute(gui.db(), u"UPDATE Tourlistmain SET Tourremain = 1 WHERE Tourcode = 'EU01'"_s).ok());
    const QString question = tours::overbookQuestion(1);
    gui.messages().clear();
    // Choice 2 cancels: the save asks the usual question and then the overbooking one, shows the
    // re-read 1 seat, and stores nothing.
    gui.messages().answerChoice({2});
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), (QStringList{kit::documentText::askSave, question}));
    QCOMPARE(fieldText(screen, u"EdTourremain"_s), u"1.00"_s);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Saletourhead"_s), 0.0);

    // Choice 1 stores the sale on the waiting list; the seat left stays free and the status combo
    // shows W/L.
    gui.messages().answerChoice({1});
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Saletourhead WHERE Salestatus = 'W/L'"_s), 1.0);
    QCOMPARE(remaining(gui.db()), 1.0);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboSalestatus"_s)->currentText(), u"W/L"_s);

    // Confirmed after all, beyond the seat left.
    test::child<QComboBox>(screen, u"ComboSalestatus"_s)->setCurrentIndex(0);
    gui.messages().clear();
    // Choice 0 overbooks: back to confirmed, the 2 seats are taken from the 1 left, so the stored
    // count is −1.
    gui.messages().answerChoice({0});
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().questions(), (QStringList{kit::documentText::askChange, question}));
    QCOMPARE(remaining(gui.db()), -1.0);
}

// A full QApplication is needed, since the tests create widgets and move focus between them.
QTEST_MAIN(SaleTourScreenTest)
#include "test_saletourscreen.moc"
