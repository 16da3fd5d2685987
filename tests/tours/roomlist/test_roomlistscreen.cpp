// The rooming list screen and its lookup driven as a user would: by object
// names, typed text, function keys and scripted answers; and the lists it
// prints.

#include "roomfixture.h"
#include "support/guifixture.h"

#include "db/sql.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/lookupdialog.h"
#include "kit/selectorcombo.h"
#include "parties/partyscreens.h"
#include "printing/layout.h"
#include "printing/printjob.h"
#include "tours/registration.h"
#include "tours/roomlist/roomlistscreen.h"
#include "tours/roomlist/roomlistscreens.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using test::typeAndLeave;
using test::typeCell;
using tours::RoomListScreen;

namespace {

using test::fieldText;

// Returns -1 when the query gives no value, so a missing row fails a comparison with 0. Numbers
// are rounded, so a count or an Itemcode read back as a double still compares as an int.
int stored(const db::Database& db, const QString& sql) {
    auto v = db::scalar(db, sql);
    return v ? qRound(db::number(*v)) : -1;
}

// Reads the Itemcode of every row in the grid's working set, in display order, blank rows
// included; the tests use it to see the line numbers the screen keeps.
QList<qint64> itemcodes(kit::Grid* grid) {
    QList<qint64> out;
    for (int r = 0; r < grid->set()->rowCount(); ++r)
        out << qRound64(grid->set()->number(r, u"Itemcode"));
    return out;
}

// Opens screen M103 over a database seeded with the room codes. By default numbering is by hand,
// so a typed document number is stored as typed; false keeps the seeded numbering, and a save then
// draws RL001.
RoomListScreen* openScreen(test::GuiFixture& gui, bool numberingByHand = true) {
    return gui.openSeeded<RoomListScreen>(u"M103"_s, test::seedRoomCodes,
                                          numberingByHand ? test::GuiFixture::Numbering::ByHand
                                                          : test::GuiFixture::Numbering::AsSeeded);
}

// What the printed page shows of the texts named `name`.
QStringList printedTexts(const printing::PrintJob& job, const QString& name) {
    QStringList out;
    // A layout error comes back as a one-item list holding the error text, so the caller's
    // comparison fails and shows why.
    auto doc = printing::layoutReport(job);
    if (!doc)
        return {doc.error()};
    for (const printing::Page& page : doc->pages)
        for (const printing::PageItem& item : page.items)
            if (item.name == name)
                out << item.text;
    return out;
}

} // namespace

class RoomListScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        parties::registerPartyScreens();
        tours::registerTourScreens();
        tours::registerRoomListScreens();
    }
    // The print presenters installed by the tests capture a local list by reference; resetting the
    // presenter after each test keeps a later print from writing into a list that no longer
    // exists.
    void cleanup() { kit::setPrintPresenter({}); }
    // One row per back end, so the whole keyboard walk-through runs on each database.
    void aListFromTheKeyboard_data() { test::addBackendColumn(), test::addBackendRows(); }
    void aListFromTheKeyboard();
    void linesKeepTheirNumbers();
    void headWithoutTravellers();
    void refusals_data();
    void refusals();
    void codesFillTheirFields();
    void lookupsWriteIntoTheScreen();
};

void RoomListScreenTest::aListFromTheKeyboard() {
    MER_GUI(gui);
    // Seeded numbering is used here so that F2 can be seen replacing the typed number with RL001.
    RoomListScreen* screen = openScreen(gui, false);
    QVERIFY(screen);
    const db::Database& db = gui.db();
    QCOMPARE(screen->windowTitle(), u"บันทึกรายชื่อลูกทัวร์"_s);
    // Shown cleared: ten blank lines numbered 1 to 10, the first tour type.
    kit::Grid* lines = screen->travellers();
    QCOMPARE(itemcodes(lines), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdDocno"_s));
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentText(), u"1 : Group"_s);
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdDays"_s)->date(), gui.session().today());
    auto* thai = test::child<QCheckBox>(screen, u"CheckBoxThai"_s);
    QVERIFY(!thai->isChecked());

    // The head: a typed number, the tour and the agency by their codes.
    test::typeInto(screen, u"EdDocno"_s, u"typed"_s);
    // The code is typed in lower case. Leaving the field fills the tour: 18 travellers is 30 seats
    // minus 12 remaining, and the type switches to "2 : Intensive".
    typeAndLeave(screen, u"EdTourcode"_s, u"eu01"_s);
    QCOMPARE(fieldText(screen, u"EdTourname"_s), u"ยุโรปตะวันตก 8 วัน"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentText(), u"2 : Intensive"_s);
    QCOMPARE(fieldText(screen, u"EdTotalperson"_s), u"18.00"_s);
    QCOMPARE(fieldText(screen, u"EdTotalday"_s), u"8"_s);
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdBeginday"_s)->date(), QDate(2024, 3, 1));
    typeAndLeave(screen, u"EdAdult"_s, u"3"_s);
    test::child<QLineEdit>(screen, u"EdTourreadername"_s)->setText(u"วิไล นำเที่ยว"_s); // Thai: no key codes
    typeAndLeave(screen, u"EdAgencycode"_s, u"ag01"_s);
    QCOMPARE(fieldText(screen, u"EdAgencyname"_s), u"Alpine Partner Travel"_s);
    QCOMPARE(fieldText(screen, u"EdAgencyaddr1"_s), u"Bahnhofstrasse 12"_s);

    // Travellers through the customer lookup (F7 in the code cell), and typed.
    lines->setCurrentCell(0, u"Arcode");
    lines->view()->setFocus();
    // F7 with the focus in a code cell opens the customer lookup, tagged with this screen as its
    // caller.
    test::pressKey(screen, Qt::Key_F7);
    auto* customers = gui.window().findScreen(u"Frm_seekarcode"_s);
    QVERIFY(customers);
    QCOMPARE(qobject_cast<kit::Lookup*>(customers)->callerTag(), u"Frm_roomlist"_s);
    // The choice the customer lookup would send back, a row holding only Arcode; the screen
    // fetches the rest of the customer's columns itself, which the name and expiry checks below
    // confirm.
    kit::LookupChoice chosen{u"Frm_seekarcode"_s, u"Frm_roomlist"_s, {{u"Arcode"_s, u"C001"_s}}};
    screen->lookupChosen(chosen);
    customers->close();
    QCOMPARE(lines->set()->text(0, u"ArnameT"), u"สมชาย ใจดี"_s);
    QCOMPARE(lines->set()->text(0, u"Passportexpire"), u"30/06/2029"_s);
    typeCell(lines, 0, u"GvRoomno"_s, u"101"_s);
    typeCell(lines, 1, u"GvArcode"_s, u"c002"_s);
    typeCell(lines, 1, u"GvRoomno"_s, u"102"_s);
    typeCell(lines, 2, u"GvArcode"_s, u"c003"_s);
    typeCell(lines, 2, u"GvRoomno"_s, u"101"_s);
    // The visa number marks the third line, so the query further down can confirm that it was
    // stored with Itemcode 3.
    typeCell(lines, 2, u"GvVisano"_s, u"V-778"_s);
    QCOMPARE(lines->set()->text(2, u"Arfirstname"), u"FAIKHAM"_s);

    // F2: the number drawn at save time replaces the typed one; the list stays.
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askSave});
    QCOMPARE(gui.messages().notices(), QStringList());
    // The typed number "typed" is gone: with seeded numbering the drawn RL001 is both stored and
    // shown.
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"RL001"_s);
    QCOMPARE(stored(db, u"SELECT Totalperson FROM Roomlisthead WHERE Docno = 'RL001'"_s), 18);
    // Three detail rows: the seven untouched blank lines are not stored.
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Docno = 'RL001'"_s), 3);
    QCOMPARE(stored(db, u"SELECT Itemcode FROM Roomlistdetail WHERE Visano = 'V-778'"_s), 3);
    // The saved list stays on screen with all ten rows, filled or blank.
    QCOMPARE(lines->set()->rowCount(), 10);

    // F5 prints the English list, with "ภาษาไทย" (Space on the box) the Thai one.
    QList<printing::PrintJob> printed;
    // The presenter records each job instead of showing it, so both prints can be inspected.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    test::pressKey(screen, Qt::Key_F5);
    thai->setFocus();
    QTest::keyClick(thai, Qt::Key_Space);
    QVERIFY(thai->isChecked());
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printedTexts(printed.at(0), u"Title"_s), QStringList{u"Rooming list"_s});
    QCOMPARE(printedTexts(printed.at(0), u"BDay"_s), QStringList{u"01/03/2024"_s});
    QCOMPARE(printedTexts(printed.at(1), u"Title"_s), QStringList{u"รายชื่อลูกทัวร์"_s});
    QCOMPARE(printedTexts(printed.at(1), u"Beginday"_s), QStringList{u"01/03/2567"_s});
    // The lines were typed as rooms 101, 102, 101, and they print grouped as 101, 101, 102.
    QCOMPARE(printedTexts(printed.at(1), u"Roomno"_s), (QStringList{u"101"_s, u"101"_s, u"102"_s}));
    QCOMPARE(printed.at(1).documentNumber, u"RL001"_s);

    // F6 clears the list but keeps the choice of language; the list shows its
    // first columns again.
    QVERIFY(lines->view()->horizontalScrollBar()->value() > 0);
    test::pressKey(screen, Qt::Key_F6);
    QCOMPARE(lines->view()->horizontalScrollBar()->value(), 0);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
    QCOMPARE(fieldText(screen, u"EdTourname"_s), QString());
    QCOMPARE(itemcodes(lines).size(), 10);
    QVERIFY(thai->isChecked());

    // Found again: F7 in the number field opens the lookup, Enter on its list loads.
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdDocno"_s));
    test::pressKey(screen, Qt::Key_F7);
    auto* lookup = test::findLookup(gui, u"Frm_seekroomlist"_s);
    QVERIFY(lookup);
    QCOMPARE(lookup->windowTitle(), u"ค้นหารายชื่อลูกทัวร์"_s);
    QVERIFY(test::child<QRadioButton>(lookup, u"RadioButton1"_s)->isChecked());
    // The lookup opens with an empty result, and choosing from it gives a notice rather than
    // loading anything.
    QCOMPARE(lookup->rowCount(), 0);
    gui.messages().clear();
    lookup->choose();
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::nothingToChoose);
    // The fourth search mode with the number typed in lower case finds exactly the one stored
    // list.
    test::child<QRadioButton>(lookup, u"RadioButton4"_s)->setChecked(true);
    test::typeInto(lookup, u"EdSeek"_s, u"rl001"_s);
    test::pressKey(lookup, Qt::Key_F7);
    QCOMPARE(lookup->rowCount(), 1);
    test::takeFromLookup(lookup);
    QVERIFY(!gui.window().findScreen(u"Frm_seekroomlist"_s));
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"RL001"_s);
    QCOMPARE(fieldText(screen, u"EdAgencyname"_s), u"Alpine Partner Travel"_s);
    // The stored adult count comes back shown with two decimals.
    QCOMPARE(fieldText(screen, u"EdAdult"_s), u"3.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentText(), u"2 : Intensive"_s);
    // A loaded list shows only its stored lines, numbered 1 to 3, without padding to ten rows.
    QCOMPARE(itemcodes(lines), (QList<qint64>{1, 2, 3}));
    QCOMPARE(lines->set()->text(1, u"Roomno"), u"102"_s);

    // F3 stores the change and clears.
    typeCell(lines, 1, u"GvRoomno"_s, u"103"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askChange});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Roomlistdetail WHERE Roomno = '103'"_s), 1);
    // Still three detail rows in all: a change replaces the travellers and does not add to them.
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Roomlistdetail"_s), 3);

    // F4 deletes it, head and travellers.
    QVERIFY(screen->loadList(u"rl001"_s));
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askDelete});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Roomlisthead"_s), 0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Roomlistdetail"_s), 0);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
}

// Line numbers are never reused or renumbered: deleting a line leaves a gap, and each new line
// takes the next number after the highest one given so far.
void RoomListScreenTest::linesKeepTheirNumbers() {
    MER_SQLITE_GUI(gui);
    RoomListScreen* screen = openScreen(gui);
    QVERIFY(screen);
    kit::Grid* lines = screen->travellers();
    // Del on the fourth line, then Ins: the new line is 11, not a second 10.
    lines->setCurrentCell(3, u"Arcode");
    lines->view()->setFocus();
    QTest::keyClick(lines->view(), Qt::Key_Delete);
    QCOMPARE(itemcodes(lines), (QList<qint64>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
    QTest::keyClick(lines->view(), Qt::Key_Insert);
    QCOMPARE(itemcodes(lines).last(), 11);
    QCOMPARE(lines->currentRow(), 9);
    // "+" and "-" do the same.
    test::child<QToolButton>(lines, u"BtnPlus"_s)->click();
    QCOMPARE(itemcodes(lines).last(), 12);
    lines->setCurrentCell(0, u"Arcode");
    test::child<QToolButton>(lines, u"BtnMinus"_s)->click();
    QCOMPARE(itemcodes(lines).first(), 2);
    QCOMPARE(lines->set()->rowCount(), 10);

    // Travellers keep their numbers when stored and loaded.
    test::typeInto(screen, u"EdDocno"_s, u"N1"_s);
    typeCell(lines, 9, u"GvArcode"_s, u"C001"_s);
    typeCell(lines, 0, u"GvArcode"_s, u"C002"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    QVERIFY(screen->loadList(u"N1"_s));
    QCOMPARE(itemcodes(lines), (QList<qint64>{2, 12}));
    QCOMPARE(lines->set()->text(1, u"Arcode"), u"C001"_s);
}

// Ten blank lines store a head without travellers; changing it then asks for one.
void RoomListScreenTest::headWithoutTravellers() {
    MER_SQLITE_GUI(gui);
    RoomListScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // The number is typed and the screen uses numbering by hand, so the head is stored under H1.
    test::typeInto(screen, u"EdDocno"_s, u"H1"_s);
    typeAndLeave(screen, u"EdTourcode"_s, u"EU01"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Roomlisthead WHERE Docno = 'H1'"_s), 1);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Roomlistdetail"_s), 0);
    test::pressKey(screen, Qt::Key_F3);
    // F3 refuses when there are no travellers and leaves the screen as it was, number included.
    QCOMPARE(gui.messages().notices(), QStringList{u"ไม่มีการป้อนข้อมูลรายละเอียดโปรดตรวจสอบ "_s});
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"H1"_s);
    // Printed, it has no one to list.
    test::pressKey(screen, Qt::Key_F5);
    // A head stored without travellers is refused for printing with the same notice as a number
    // that is not stored.
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::notStoredForPrint);
}

void RoomListScreenTest::refusals_data() {
    QTest::addColumn<QString>("docno");
    QTest::addColumn<bool>("traveller");      // C001 on the first line
    QTest::addColumn<bool>("removeAllLines"); // Del on every line
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("warning");
    QTest::newRow("F2 without a number")
        << QString() << true << false << int(Qt::Key_F2) << kit::documentText::noNumber;
    QTest::newRow("F2 with every line removed")
        << u"D1"_s << false << true << int(Qt::Key_F2) << u"ไม่มีการป้อนข้อมูลรายละเอียดโปรดตรวจสอบ "_s;
    QTest::newRow("F3 on a blank screen")
        << QString() << false << false << int(Qt::Key_F3) << kit::documentText::noNumber;
    QTest::newRow("F4 on a blank screen")
        << QString() << false << false << int(Qt::Key_F4) << kit::documentText::noNumber;
    QTest::newRow("F5 on a blank screen")
        << QString() << false << false << int(Qt::Key_F5) << kit::documentText::noNumber;
    QTest::newRow("F3 of a number not stored")
        << u"D9"_s << true << false << int(Qt::Key_F3) << kit::documentText::notStoredForChange;
    QTest::newRow("F4 of a number not stored")
        << u"D9"_s << true << false << int(Qt::Key_F4) << kit::documentText::notStoredForDelete;
    QTest::newRow("F5 of a number not stored")
        << u"D9"_s << true << false << int(Qt::Key_F5) << kit::documentText::notStoredForPrint;
}

void RoomListScreenTest::refusals() {
    QFETCH(QString, docno);
    QFETCH(bool, traveller);
    QFETCH(bool, removeAllLines);
    QFETCH(int, key);
    QFETCH(QString, warning);
    MER_SQLITE_GUI(gui);
    RoomListScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QList<printing::PrintJob> printed;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    test::typeInto(screen, u"EdDocno"_s, docno);
    if (traveller)
        typeCell(screen->travellers(), 0, u"GvArcode"_s, u"C001"_s);
    if (removeAllLines) {
        QTableView* view = screen->travellers()->view();
        view->setFocus();
        // Ten presses of Del remove the ten blank lines the screen starts with.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(screen->travellers()->set()->rowCount(), 0);
    }
    gui.messages().clear();
    test::pressKey(screen, key);
    QCOMPARE(gui.messages().notices(), QStringList{warning});
    QVERIFY(printed.isEmpty());
    // No head is stored, so no refused F2 has saved anything.
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Roomlisthead"_s), 0);
}

void RoomListScreenTest::codesFillTheirFields() {
    MER_SQLITE_GUI(gui);
    RoomListScreen* screen = openScreen(gui);
    QVERIFY(screen);
    typeAndLeave(screen, u"EdTourcode"_s, u"EU01"_s);
    typeAndLeave(screen, u"EdAgencycode"_s, u"AG01"_s);
    typeCell(screen->travellers(), 0, u"GvRoomno"_s, u"101"_s);
    typeCell(screen->travellers(), 0, u"GvArcode"_s, u"C001"_s);

    // Unknown codes empty what they fill: the tour back to its cleared state.
    typeAndLeave(screen, u"EdTourcode"_s, u"zz"_s);
    for (const char* f : {"EdTourcode", "EdTourname"})
        QCOMPARE(fieldText(screen, QString::fromLatin1(f)), QString());
    // An unknown tour code resets the tour fields as the clear screen has them: totals of zero,
    // the first tour type, and today as the end day.
    QCOMPARE(fieldText(screen, u"EdTotalperson"_s), u"0.00"_s);
    QCOMPARE(fieldText(screen, u"EdTotalday"_s), u"0"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentIndex(), 0);
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdEndday"_s)->date(), gui.session().today());
    typeAndLeave(screen, u"EdAgencycode"_s, u"zz"_s);
    for (const char* f :
         {"EdAgencycode", "EdAgencyname", "EdAgencyaddr1", "EdAgencyaddr2", "EdAgencytel", "EdAgencyfax"})
        QCOMPARE(fieldText(screen, QString::fromLatin1(f)), QString());
    // An unknown customer empties the ten copied columns; the typed room stays.
    kit::WorkingSet* set = screen->travellers()->set();
    // An unknown customer code clears every column copied from the customer record but leaves the
    // columns typed on the line itself.
    typeCell(screen->travellers(), 0, u"GvArcode"_s, u"nobody"_s);
    for (const char* c : {"Arcode", "ArnameT", "Artitleeng", "Arfirstname", "Arfamilyname", "Nationality",
                          "Dateofbirth", "Placeofbirth", "Passportno", "Passportexpire"})
        QCOMPARE(set->text(0, QString::fromLatin1(c)), QString());
    QCOMPARE(set->text(0, u"Roomno"), u"101"_s);
}

void RoomListScreenTest::lookupsWriteIntoTheScreen() {
    MER_SQLITE_GUI(gui);
    RoomListScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // Hands the screen a choice as if it came from the named lookup for Frm_roomlist.
    auto pick = [&](const QString& lookup, const db::Row& row) {
        screen->lookupChosen({lookup, u"Frm_roomlist"_s, row});
    };
    // The tour lookup's code goes through Pick the tour: the count comes
    // from the seats, whatever the row carried.
    test::pressKey(screen, Qt::Key_Down); // on to the date
    test::pressKey(screen, Qt::Key_Down); // the tour code
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdTourcode"_s));
    test::pressKey(screen, Qt::Key_F7);
    QVERIFY(gui.window().findScreen(u"Frm_seektourlist"_s));
    // The row says "other" but the field shows the stored name: only the code is taken from the
    // choice, and the tour is looked up again from it.
    pick(u"Frm_seektourlist"_s, {{u"Tourcode"_s, u"EU01"_s}, {u"Tourname"_s, u"other"_s}});
    QCOMPARE(fieldText(screen, u"EdTourname"_s), u"ยุโรปตะวันตก 8 วัน"_s);
    QCOMPARE(fieldText(screen, u"EdTotalperson"_s), u"18.00"_s);
    pick(u"Frm_seekapcode"_s, {{u"Apcode"_s, u"AG01"_s}, {u"Apname"_s, u"Alpine Partner Travel"_s}});
    QCOMPARE(fieldText(screen, u"EdAgencytel"_s), u"+41 44 123 45 67"_s);
    // After the agency choice, the focus is in the agency code field.
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdAgencycode"_s));
    // The customer lookup fills the focused line; the ellipsis of a code
    // cell opened it for this screen.
    kit::Grid* lines = screen->travellers();
    // The grid's request for row 4, column Arcode, opens the customer lookup; the chosen customer
    // then fills row 4 only, and row 3 stays empty.
    emit lines->lookupRequested(4, u"Arcode"_s);
    QVERIFY(gui.window().findScreen(u"Frm_seekarcode"_s));
    pick(u"Frm_seekarcode"_s, {{u"Arcode"_s, u"C002"_s}, {u"Arname"_s, u"สมศรี ใจดี"_s}});
    QCOMPARE(lines->set()->text(4, u"Arcode"), u"C002"_s);
    QCOMPARE(lines->set()->text(4, u"Dateofbirth"), u"17/09/1982"_s);
    QCOMPARE(lines->set()->text(3, u"Arcode"), QString());
}

QTEST_MAIN(RoomListScreenTest)
#include "test_roomlistscreen.moc"
