// The tour programme screen and the tour lookups driven as a user would: by
// object names, typed text, function keys and scripted answers.

#include "support/guifixture.h"
#include "tourfixture.h"

#include "db/sql.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/numericedit.h"
#include "kit/selectorcombo.h"
#include "parties/partylookup.h"
#include "parties/partyscreens.h"
#include "printing/printjob.h"
#include "tours/registration.h"
#include "tours/saletour/saletourscreens.h"
#include "tours/tourlistscreen.h"
#include "tours/tourlookups.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using tours::TourList;

namespace {

// Grid column names carry a "Gv" prefix while the working set uses the bare field name, so the
// prefix is stripped and "GvRecvcode" and "Recvcode" read the same set column.
QString cellText(kit::Grid* grid, int row, const QString& column) {
    return grid->set()->text(row, QStringView(column).mid(column.startsWith(u"Gv") ? 2 : 0));
}

// What a code lookup hands back when the user picks a row.
void pick(kit::DocumentScreen* screen, const QString& lookup, const QString& tag, const db::Row& row) {
    // Hands the choice straight to the screen as if the lookup window had returned it; the tag is
    // what tells the screen which caller the row is meant for.
    kit::LookupChoice choice;
    choice.lookup = lookup;
    choice.tag = tag;
    choice.row = row;
    screen->lookupChosen(choice);
}

// Reads one number through a scalar query and returns -1 when there is no value, which no count or
// quantity checked here can equal.
double stored(const db::Database& db, const QString& sql, const QVariantList& params = {}) {
    auto v = db::scalar(db, sql, params);
    return v ? db::number(*v) : -1;
}

} // namespace

class TourScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // The keyboard test's presenter captures a local list by reference, so it is reset after each
    // test before that list goes away.
    void cleanup() { kit::setPrintPresenter({}); }
    // The keyboard test runs once per backend row, while the other tests pin SQLite.
    void tourFromTheKeyboard_data() { test::addBackendColumn(), test::addBackendRows(); }
    void tourFromTheKeyboard();
    void partyLookupsFillTheListTheirTagNames();
    void listButtonsAddRemoveAndRenumber();
    void blankScreenCommandsWarn_data();
    void blankScreenCommandsWarn();
    void tourLookupModesAndFilter();
    void tourLookupFillsFieldCallers();
    void priceLookupWithoutTourHasNothingToChoose();
};

void TourScreensTest::initTestCase() {
    // Registers the screens that menu codes and lookup names resolve to; the sale tour screen is
    // needed by tourLookupFillsFieldCallers.
    tours::registerTourScreens();
    tours::registerSaleTourScreens();
    parties::registerPartyScreens();
}

void TourScreensTest::tourFromTheKeyboard() {
    MER_GUI(gui);
    test::seedCodes(gui.db());
    QVERIFY(gui.loginAsMaintainer());
    QList<printing::PrintJob> printed;
    // Print jobs are collected into this list instead of being shown, so each F5 can be counted.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });

    auto* screen = qobject_cast<tours::TourListScreen*>(gui.openByMenu(u"M100"_s));
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"บันทึกรายการทัวร์"_s);
    // Shown cleared: blank rows in every list, focus in the tour code.
    const QList<QPair<TourList, int>> blanks{
        {TourList::Memo, 11},  {TourList::Price, 18}, {TourList::City, 9},    {TourList::Visa, 9},
        {TourList::Reader, 9}, {TourList::Agency, 9}, {TourList::Ticket, 18}, {TourList::Hotel, 18}};
    // The blank row counts are 11 for memo, 18 for price, ticket and hotel, and 9 for the other
    // lists.
    for (const auto& [list, rows] : blanks)
        QCOMPARE(screen->set(list)->rowCount(), rows);
    // Blank rows come already numbered, so the 18th hotel row carries Item 18.
    QCOMPARE(screen->set(TourList::Hotel)->value(17, u"Item").toInt(), 18);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdTourcode"_s));

    test::typeInto(screen, u"EdTourcode"_s, u"eu01"_s);
    // The code is upper-cased as it is typed.
    QCOMPARE(test::child<QLineEdit>(screen, u"EdTourcode"_s)->text(), u"EU01"_s);
    test::typeInto(screen, u"EdTourname"_s, u"EUROPE CLASSIC"_s);
    test::typeInto(screen, u"EdTourquan"_s, u"40"_s);
    test::typeInto(screen, u"EdTourremain"_s, u"12"_s);
    auto* begin = test::child<kit::DateEdit>(screen, u"EdBeginday"_s);
    auto* end = test::child<kit::DateEdit>(screen, u"EdEndday"_s);
    begin->setDate(QDate(2024, 3, 1));
    end->setDate(QDate(2024, 3, 5));
    end->setFocus();
    test::pressKey(screen, Qt::Key_Return); // leaving the return date counts the days
    // Both ends are counted: from the first to the fifth of a month gives 5, not 4.
    QCOMPARE(test::child<QLineEdit>(screen, u"EdTotalday"_s)->text(), u"5"_s);
    // An unknown commission code is blanked on leaving, a known one kept.
    test::typeInto(screen, u"EdCommitcode"_s, u"zz"_s);
    test::pressKey(screen, Qt::Key_Return);
    QCOMPARE(test::child<QLineEdit>(screen, u"EdCommitcode"_s)->text(), QString());
    test::typeInto(screen, u"EdCommitcode"_s, u"c01"_s);
    test::pressKey(screen, Qt::Key_Return);
    // A known code typed in lower case, "c01", is kept and stored upper-cased as C01.
    QCOMPARE(test::child<QLineEdit>(screen, u"EdCommitcode"_s)->text(), u"C01"_s);

    // Typed codes fill their rows from the code tables; unknown ones blank them.
    kit::Grid* memo = screen->grid(TourList::Memo);
    test::typeCell(memo, 0, u"GvTourmemo"_s, u"Day 1 Bangkok - Paris"_s);
    kit::Grid* price = screen->grid(TourList::Price);
    test::typeCell(price, 0, u"GvRecvcode"_s, u"adt"_s);
    // "adt" is upper-cased, and its description is filled from the code tables seeded by
    // seedCodes.
    QCOMPARE(cellText(price, 0, u"Recvcode"_s), u"ADT"_s);
    QCOMPARE(cellText(price, 0, u"Recvdes"_s), u"ผู้ใหญ่"_s);
    test::typeCell(price, 0, u"GvTourprice"_s, u"45900.5"_s);
    // The price is parsed with a dot decimal, and 45900.5 is kept exactly.
    QCOMPARE(price->set()->number(0, u"Tourprice"), 45900.5);
    test::typeCell(price, 1, u"GvRecvcode"_s, u"zzz"_s);
    QCOMPARE(cellText(price, 1, u"Recvcode"_s), QString());
    kit::Grid* city = screen->grid(TourList::City);
    test::typeCell(city, 0, u"GvCitycode"_s, u"par"_s);
    QCOMPARE(cellText(city, 0, u"Countdes"_s), u"ยุโรป"_s);
    kit::Grid* visa = screen->grid(TourList::Visa);
    // The visa grid's GvCountrycode2 column is bound to the set's Countrycode field, not to a
    // field named Countrycode2, so cellText is read with the bare name.
    QCOMPARE(visa->columnOf(u"GvCountrycode2"), visa->set()->columnIndex(u"Countrycode"));
    test::typeCell(visa, 0, u"GvCountrycode2"_s, u"fr"_s);
    QCOMPARE(cellText(visa, 0, u"Countrydes"_s), u"ฝรั่งเศส"_s);
    test::typeCell(screen->grid(TourList::Reader), 0, u"GvPersoncode"_s, u"p001"_s);
    QCOMPARE(cellText(screen->grid(TourList::Reader), 0, u"Personname"_s), u"สมชาย ใจดี"_s);
    test::typeCell(screen->grid(TourList::Agency), 0, u"GvAgencyApcode"_s, u"ap01"_s);
    // The agency code fills the agency's phone on the same row.
    QCOMPARE(cellText(screen->grid(TourList::Agency), 0, u"AgencyAptel"_s), u"02-111-1111"_s);

    // The one supplier lookup serves three lists; its tag says which.
    kit::Grid* ticket = screen->grid(TourList::Ticket);
    kit::Grid* hotel = screen->grid(TourList::Hotel);
    ticket->setCurrentCell(0, u"TransApcode");
    hotel->setCurrentCell(1, u"HotelApcode");
    // Both picks name the same lookup; tag Frm_tourlist1 sends its row to the ticket grid's
    // current cell and Frm_tourlist2 to the hotel grid's. The field keys differ only in case, yet
    // both rows fill.
    pick(screen, u"Frm_seekapcode"_s, u"Frm_tourlist1"_s,
         {{u"apcode"_s, u"AP02"_s}, {u"apname"_s, u"Thai Airways"_s}});
    pick(screen, u"Frm_seekapcode"_s, u"Frm_tourlist2"_s,
         {{u"Apcode"_s, u"AP03"_s}, {u"Apname"_s, u"Lutetia"_s}});
    QCOMPARE(cellText(ticket, 0, u"TransApname"_s), u"Thai Airways"_s);
    QCOMPARE(cellText(hotel, 1, u"HotelApcode"_s), u"AP03"_s);
    // The agency row keeps AP01, because neither pick touched the third list that the supplier
    // lookup serves.
    QCOMPARE(cellText(screen->grid(TourList::Agency), 0, u"AgencyApcode"_s), u"AP01"_s);
    test::typeCell(ticket, 0, u"GvTransfight"_s, u"TG930"_s);

    // The message log is cleared so the checks below see only what F2 raised.
    gui.messages().clear();
    // F2 saves a new tour after a single confirmation question and raises no notice.
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askSave});
    QCOMPARE(gui.messages().notices(), QStringList());
    const db::Database& db = gui.db();
    // The 12 typed as remaining is replaced by the quantity of 40.
    QCOMPARE(stored(db, u"SELECT Tourremain FROM Tourlistmain WHERE Tourcode = 'EU01'"_s), 40.0);
    QCOMPARE(stored(db, u"SELECT Totalday FROM Tourlistmain WHERE Tourcode = 'EU01'"_s), 5.0);
    // Only filled rows are stored: one hotel row, and one price row, since the "zzz" row was
    // blanked.
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Tourlisthotel"_s), 1.0);
    QCOMPARE(stored(db, u"SELECT Item FROM Tourlisthotel"_s), 1.0); // the hotel was the grid's second row
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Tourlistprice"_s), 1.0);
    // Not cleared: the stored tour stays on screen, now with all seats free.
    QCOMPARE(test::child<kit::NumericEdit>(screen, u"EdTourremain"_s)->number(), 40.0);
    test::pressKey(screen, Qt::Key_F2);
    // A second F2 on the code that is now stored is refused with a notice.
    QCOMPARE(gui.messages().lastNotice(), u"ข้อมูลซ้ำโปรดตรวจสอบ"_s);

    // Print by tab: the details from the first tab, transport from the fifth.
    screen->tabs()->setCurrentIndex(0);
    test::pressKey(screen, Qt::Key_F5);
    screen->tabs()->setCurrentIndex(4);
    test::pressKey(screen, Qt::Key_F5);
    // Each F5 makes one job: the first tab gives tourdetails.xml and the fifth gives
    // tourtransport.xml, matching tabs 1 and 5 of the command line.
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed.at(0).report.name, u"tourdetails.xml"_s);
    QCOMPARE(printed.at(1).report.name, u"tourtransport.xml"_s);

    // Find it again through the tour lookup and load it.
    test::pressKey(screen, Qt::Key_F6);
    // F6 clears the screen and returns it to the first tab.
    QCOMPARE(test::child<QLineEdit>(screen, u"EdTourcode"_s)->text(), QString());
    QCOMPARE(screen->tabs()->currentIndex(), 0);
    test::child<QToolButton>(screen, u"BtnSeekTourcode"_s)->click();
    auto* lookup = qobject_cast<tours::TourLookup*>(gui.window().findScreen(u"Frm_seektourlist"_s));
    QVERIFY(lookup);
    // The seek button opens the tour lookup with the caller's name, Frm_tourlist, in EdSrc, and
    // that name is how the choice finds its way back.
    QCOMPARE(test::child<QLineEdit>(lookup, u"EdSrc"_s)->text(), u"Frm_tourlist"_s);
    test::typeInto(lookup, u"EdSeek"_s, u"classic"_s);
    // The lower-case "classic" matches the name "EUROPE CLASSIC" on the F7 search.
    test::pressKey(lookup, Qt::Key_F7);
    QCOMPARE(lookup->rowCount(), 1);
    // Taking the row loads the whole stored tour into the screen.
    test::takeFromLookup(lookup);
    QCOMPARE(test::child<QLineEdit>(screen, u"EdTourname"_s)->text(), u"EUROPE CLASSIC"_s);
    QCOMPARE(screen->set(TourList::Price)->rowCount(), 1); // as stored, no blank rows
    QCOMPARE(screen->set(TourList::Memo)->text(0, u"Tourmemo"), u"Day 1 Bangkok - Paris"_s);
    QCOMPARE(test::child<QLineEdit>(screen, u"EdCommitcode"_s)->text(), u"C01"_s);

    // Change: a seat sold elsewhere since the load is kept.
    QVERIFY(db::execute(db, u"UPDATE Tourlistmain SET Tourremain = Tourremain - 1"_s).ok());
    test::typeInto(screen, u"EdTourname"_s, u"EUROPE GRAND"_s);
    // Only the first confirmation is scripted as No, so the first F3 changes nothing and the next
    // F3, with that answer used up, saves.
    gui.messages().answer({false});
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Tourlistmain WHERE Tourname = 'EUROPE GRAND'"_s), 0.0);
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Tourlistmain WHERE Tourname = 'EUROPE GRAND'"_s), 1.0);
    // The stored count is 39 rather than the 40 that was loaded, so the change does not write back
    // the remaining seats shown on screen.
    QCOMPARE(stored(db, u"SELECT Tourremain FROM Tourlistmain"_s), 39.0);
    QCOMPARE(test::child<QLineEdit>(screen, u"EdTourcode"_s)->text(), QString()); // cleared

    // Copy: load, new code, F2.
    QVERIFY(screen->loadDocument(u"EU01"_s));
    test::typeInto(screen, u"EdTourcode"_s, u"EU02"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(stored(db, u"SELECT Tourremain FROM Tourlistmain WHERE Tourcode = 'EU02'"_s), 40.0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Tourlistticket WHERE Tourcode = 'EU02'"_s), 1.0);

    // Delete: No keeps it, Yes removes the tour and its lists.
    gui.messages().answer({false});
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Tourlistmain WHERE Tourcode = 'EU02'"_s), 1.0);
    // With no scripted answer left, this F4 goes through and deletes the tour.
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Tourlistmain WHERE Tourcode = 'EU02'"_s), 0.0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM TourlistMemo WHERE Tourcode = 'EU02'"_s), 0.0);
    // F5 on the screen emptied by the delete prints nothing and raises a notice, so the job count
    // stays at 2.
    test::pressKey(screen, Qt::Key_F5);
    // Notices are compared exactly, including the trailing space.
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
    QCOMPARE(printed.size(), 2);
}

void TourScreensTest::partyLookupsFillTheListTheirTagNames() {
    MER_SQLITE_GUI(gui);
    test::seedCodes(gui.db());
    QVERIFY(gui.loginAsMaintainer());
    auto* screen = qobject_cast<tours::TourListScreen*>(gui.openByMenu(u"M100"_s));
    QVERIFY(screen);
    // Each case puts row 2 of one list in focus, opens that cell's lookup with F7, and checks that
    // only that row's dependent column fills; ticket sits on tab 4, hotel on tab 5, agency and
    // reader both on tab 3.
    struct Case {
        TourList list;
        int tab;
        QString cell, lookup, filled, expected;
    };
    const Case cases[] = {
        {TourList::Ticket, 4, u"TransApcode"_s, u"Frm_seekapcode"_s, u"TransApname"_s, u"Euro Partner"_s},
        {TourList::Hotel, 5, u"HotelApcode"_s, u"Frm_seekapcode"_s, u"HotelApname"_s, u"Euro Partner"_s},
        {TourList::Agency, 3, u"AgencyApcode"_s, u"Frm_seekapcode"_s, u"AgencyAptel"_s, u"02-111-1111"_s},
        {TourList::Reader, 3, u"Personcode"_s, u"Frm_seekpersoncode"_s, u"Personname"_s, u"สมชาย ใจดี"_s},
    };
    for (const Case& c : cases) {
        screen->tabs()->setCurrentIndex(c.tab);
        kit::Grid* g = screen->grid(c.list);
        g->view()->setFocus();
        g->setCurrentCell(2, c.cell);
        QTest::keyClick(g->view(), Qt::Key_F7); // the cell's lookup
        QWidget* opened = gui.window().findScreen(c.lookup);
        QVERIFY2(opened, qPrintable(c.lookup));
        // The opened lookup is either a party lookup or a plain code lookup; either way it is
        // searched with no text, must list at least one row, and a row is chosen.
        if (auto* party = qobject_cast<parties::PartyLookup*>(opened)) {
            party->search();
            QVERIFY(party->partyCount() > 0);
            party->choose();
        } else {
            auto* codes = qobject_cast<kit::LookupDialog*>(opened);
            QVERIFY(codes);
            codes->search();
            QVERIFY(codes->rowCount() > 0);
            codes->choose();
        }
        QCOMPARE(cellText(g, 2, c.filled), c.expected);
        // Row 1 of the same column stays blank.
        QCOMPARE(cellText(g, 1, c.filled), QString()); // only the focused row
    }
}

void TourScreensTest::listButtonsAddRemoveAndRenumber() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    auto* screen = qobject_cast<tours::TourListScreen*>(gui.openByMenu(u"M100"_s));
    QVERIFY(screen);
    kit::Grid* agency = screen->grid(TourList::Agency);
    kit::WorkingSet* set = agency->set();
    auto button = [&](const char* name) {
        return agency->findChild<QToolButton*>(QString::fromLatin1(name));
    };
    // The agency grid has a renumber button but the price grid has none.
    QVERIFY(button("BtnRenumber"));
    QVERIFY(!screen->grid(TourList::Price)->findChild<QToolButton*>(u"BtnRenumber"_s));

    // Plus appends a row after the 9 blank ones, numbered 10.
    button("BtnPlus")->click();
    QCOMPARE(set->rowCount(), 10);
    QCOMPARE(set->value(9, u"Item").toInt(), 10);
    agency->setCurrentCell(2, u"AgencyApcode");
    // Minus removes the current row, the third (Item 3); the other rows keep their Item, so index
    // 2 now shows 4 until they are renumbered.
    button("BtnMinus")->click();
    QCOMPARE(set->rowCount(), 9);
    QCOMPARE(set->value(2, u"Item").toInt(), 4);
    // Renumber rewrites Item as 1 to n and moves the current row back to the first.
    button("BtnRenumber")->click();
    for (int r = 0; r < set->rowCount(); ++r)
        QCOMPARE(set->value(r, u"Item").toInt(), r + 1);
    QCOMPARE(agency->currentRow(), 0);
    // The tour's grids leave Ins and Del alone: rows change by the buttons only.
    agency->view()->setFocus();
    QTest::keyClick(agency->view(), Qt::Key_Insert);
    QTest::keyClick(agency->view(), Qt::Key_Delete);
    QCOMPARE(set->rowCount(), 9);

    // A new ticket row starts on today's date.
    screen->grid(TourList::Ticket)->findChild<QToolButton*>(u"BtnPlus"_s)->click();
    // The new ticket row lands after the 18 blank ones, at index 18 with Item 19, and its date
    // comes from the session's today.
    QCOMPARE(screen->set(TourList::Ticket)->value(18, u"Transday").toDate(), gui.session().today());
    QCOMPARE(screen->set(TourList::Ticket)->value(18, u"Item").toInt(), 19);
}

void TourScreensTest::blankScreenCommandsWarn_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("warning");
    // With no tour code, F2, F3 and F4 share one notice and F5 raises another.
    QTest::newRow("F2") << int(Qt::Key_F2) << u"ไม่มีการป้อนเลขที่รายการทัวร์โปรดตรวจสอบ "_s;
    QTest::newRow("F3") << int(Qt::Key_F3) << u"ไม่มีการป้อนเลขที่รายการทัวร์โปรดตรวจสอบ "_s;
    QTest::newRow("F4") << int(Qt::Key_F4) << u"ไม่มีการป้อนเลขที่รายการทัวร์โปรดตรวจสอบ "_s;
    QTest::newRow("F5") << int(Qt::Key_F5) << u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;
    QTest::newRow("F2 without price") << int(Qt::Key_F2) << u"ไม่มีการป้อนข้อมูลรายละเอียดราคาขายโปรดตรวจสอบ "_s;
    QTest::newRow("F3 of unknown tour") << int(Qt::Key_F3) << u"ไม่มีข้อมูลโปรดตรวจสอบ"_s;
    QTest::newRow("F4 of unknown tour") << int(Qt::Key_F4) << u"ไม่พบข้อมูลโปรดตรวจสอบ "_s;
}

void TourScreensTest::blankScreenCommandsWarn() {
    QFETCH(int, key);
    QFETCH(QString, warning);
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    auto* screen = qobject_cast<tours::TourListScreen*>(gui.openByMenu(u"M100"_s));
    QVERIFY(screen);
    // The data tag chooses the setup: a tag containing "tour" or "price" types the code XX1, and
    // one containing "unknown" also fills a price row. This lets F3 and F4 reach the search for a
    // missing tour, while "F2 without price" stops at the empty price list.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (row.contains(u"tour") || row.contains(u"price"))
        test::typeInto(screen, u"EdTourcode"_s, u"XX1"_s);
    if (row.contains(u"unknown"))
        screen->set(TourList::Price)->setValue(0, u"Recvcode", u"ADT"_s);
    test::pressKey(screen, key);
    QCOMPARE(gui.messages().lastNotice(), warning);
    // No row, whatever its warning, stores a tour.
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Tourlistmain"_s), 0.0);
}

void TourScreensTest::tourLookupModesAndFilter() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // EU02 departs today and the other two 30 days later; only EU01 has status Y.
    for (const QString& code : {u"EU01"_s, u"EU02"_s, u"TEU01"_s}) {
        tours::Tour t = test::sampleTour(code);
        t.head.begin = gui.session().today().addDays(code == u"EU02" ? 0 : 30);
        t.head.status = code == u"EU01" ? u"Y"_s : u"N"_s;
        QVERIFY(tours::saveNewTour(gui.db(), t).ok());
    }
    auto* lookup = qobject_cast<tours::TourLookup*>(gui.window().openScreen(u"Frm_seektourlist"_s));
    QVERIFY(lookup);
    // The lookup opens in the second mode with the date field hidden.
    QVERIFY(test::child<QRadioButton>(lookup, u"RadioButton2"_s)->isChecked());
    QVERIFY(!test::child<QWidget>(lookup, u"EdBeginDate"_s)->isVisible());

    test::child<QRadioButton>(lookup, u"RadioButton3"_s)->click();
    test::typeInto(lookup, u"EdSeek"_s, u"EU"_s);
    test::pressKey(lookup, Qt::Key_F7);
    // The third mode with "EU" finds EU01 and EU02 but not TEU01, so it matches from the start of
    // the code.
    QCOMPARE(lookup->rowCount(), 2); // not TEU01

    // Closed tours only: the filter stays on for the next search.
    test::child<QComboBox>(lookup, u"ComboTourstatus"_s)->setCurrentIndex(2);
    test::child<QPushButton>(lookup, u"BtnFilter"_s)->click();
    // Status index 2 leaves only EU01, the one with status Y.
    QCOMPARE(lookup->rowCount(), 1);
    test::child<QRadioButton>(lookup, u"RadioButton2"_s)->click();
    test::pressKey(lookup, Qt::Key_F7);
    QCOMPARE(lookup->rowCount(), 1);
    test::child<QComboBox>(lookup, u"ComboTourstatus"_s)->setCurrentIndex(0);
    test::child<QPushButton>(lookup, u"BtnFilter"_s)->click();
    // Index 0 lifts the filter, so all three tours show.
    QCOMPARE(lookup->rowCount(), 3);

    // Date mode starts at today: the tours departing today.
    test::child<QRadioButton>(lookup, u"RadioButton1"_s)->click();
    QVERIFY(test::child<QWidget>(lookup, u"EdBeginDate"_s)->isVisible());
    test::pressKey(lookup, Qt::Key_F7);
    // Only EU02 departs today.
    QCOMPARE(lookup->rowCount(), 1);

    test::pressKey(lookup, Qt::Key_F6);
    // F6 empties the list, and choosing with nothing listed raises a notice instead of returning a
    // row.
    QCOMPARE(lookup->rowCount(), 0);
    gui.messages().clear();
    lookup->choose();
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลที่ต้องการเลือก"_s);
}

void TourScreensTest::tourLookupFillsFieldCallers() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QVERIFY(tours::saveNewTour(gui.db(), test::sampleTour()).ok());
    // A document screen that takes the tour into the head fields it declared.
    QWidget* sale = gui.window().openScreen(u"Frm_saletour"_s);
    QVERIFY(sale);
    auto* type = test::child<kit::SelectorCombo>(sale, u"ComboTourtype"_s);
    // The tour type is set before the lookup, so the check below shows that choosing a tour leaves
    // it at code "1".
    type->setCurrentIndex(1);

    auto* lookup = qobject_cast<tours::TourLookup*>(
        kit::openLookup(gui.window(), u"Frm_seektourlist"_s, sale, u"Frm_saletour"_s));
    QVERIFY(lookup);
    lookup->search();
    lookup->choose();
    QCOMPARE(test::child<QLineEdit>(sale, u"EdTourcode"_s)->text(), u"EU01"_s);
    QCOMPARE(test::child<kit::NumericEdit>(sale, u"EdTourremain"_s)->number(), 40.0);
    QCOMPARE(type->code(), u"1"_s);
    QCOMPARE(test::child<kit::DateEdit>(sale, u"EdBeginday"_s)->date(), test::sampleTour().head.begin);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(sale, u"EdTourcode"_s));
}

void TourScreensTest::priceLookupWithoutTourHasNothingToChoose() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QVERIFY(tours::saveNewTour(gui.db(), test::sampleTour()).ok());
    auto* prices = qobject_cast<tours::TourPriceLookup*>(gui.window().openScreen(u"Frm_seektourlistprice"_s));
    QVERIFY(prices);
    // With an empty tour code nothing is listed, so choose raises a notice; the lower-case "eu01"
    // then still lists the sample tour's two price rows.
    prices->fillFor(QString());
    QCOMPARE(prices->rowCount(), 0);
    prices->choose();
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลที่ต้องการเลือก"_s);
    prices->fillFor(u"eu01"_s);
    QCOMPARE(prices->rowCount(), 2);
}

QTEST_MAIN(TourScreensTest)
#include "test_tourscreens.moc"
