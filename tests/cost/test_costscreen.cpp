// The tour cost sheet screen and its lookup driven as a user would: by
// object names, typed text, function keys and scripted answers.

#include "costfixture.h"
#include "support/guifixture.h"

#include "codes/codescreens.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/lookupdialog.h"
#include "printing/layout.h"
#include "printing/pagedump.h"
#include "printing/printjob.h"
#include "tours/cost/costscreen.h"
#include "tours/cost/costscreens.h"
#include "tours/registration.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace mer;
using tours::cost::CostScreen;

namespace {

using test::fieldText;
using test::typeAndLeave;

kit::Grid* grid(QWidget* screen, const QString& name) {
    return test::child<kit::Grid>(screen, name);
}

// Reads the first value of a one-value query as an integer; the query has to return a row.
int stored(const db::Database& db, const QString& sql) {
    return db::scalar(db, sql)->toInt();
}

// Opens the cost screen under the code M102 on a database seeded by seedCostTour.
CostScreen* openScreen(test::GuiFixture& gui) {
    return gui.openSeeded<CostScreen>(u"M102"_s, test::seedCostTour);
}

// Checks each field's displayed text in turn, naming the field and what it showed when one
// differs.
void compareFields(QWidget* screen, const QList<QPair<QString, QString>>& expected) {
    for (const auto& [field, text] : expected)
        QVERIFY2(fieldText(screen, field) == text,
                 qPrintable(field + u" shows "_s + fieldText(screen, field)));
}

} // namespace

class CostScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The cost, tour and code screens are registered once, so the lookups the cost screen opens
    // can be found by name.
    void initTestCase() {
        tours::cost::registerCostScreens();
        tours::registerTourScreens();
        codes::registerCodeScreens();
    }
    // A test that captures printing installs its own presenter; resetting it after each test keeps
    // a later test from calling into a lambda whose captured list is gone.
    void cleanup() { kit::setPrintPresenter({}); }
    // Only this test takes the back end rows; the others open with MER_SQLITE_GUI.
    void costingATourFromTheKeyboard_data() { test::addBackendColumn(), test::addBackendRows(); }
    void costingATourFromTheKeyboard();
    void aTourNotSoldIsRefused();
    void linesAndTotalsFollowTheGrids();
    void lookupsWriteIntoTheScreen();
    void aCostLineTypedByKeysAlone();
};

void CostScreenTest::costingATourFromTheKeyboard() {
    MER_GUI(gui);
    CostScreen* screen = openScreen(gui);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"บันทึกการคิดต้นทุนรายการทัวร์"_s);
    kit::Grid* costs = grid(screen, u"CostdetailGrid"_s);
    kit::Grid* revenue = grid(screen, u"PricedetailGrid"_s);
    // A fresh sheet shows nine blank cost lines, typed T by default as the last one shows, and
    // fifteen blank revenue lines.
    QCOMPARE(costs->set()->rowCount(), 9);
    QCOMPARE(costs->set()->text(8, u"Costtype"), u"T"_s);
    QCOMPARE(revenue->set()->rowCount(), 15);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdDocno"_s));

    // The tour is picked from its sales: every sale's seats are travellers.
    test::typeInto(screen, u"EdDocno"_s, u"c1"_s);
    typeAndLeave(screen, u"EdTourcode"_s, u"eu01"_s);
    QCOMPARE(gui.messages().notices(), QStringList());
    compareFields(screen, {{u"EdTourname"_s, u"ยุโรปตะวันตก 8 วัน"_s},
                           {u"EdRealquan"_s, u"12.00"_s},
                           {u"EdTourquan"_s, u"30.00"_s},
                           {u"EdTotalday"_s, u"8.00"_s}});
    // Tour type "2" shows at the combo's index 1; emptying the tour in aTourNotSoldIsRefused puts
    // it back to index 0.
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentIndex(), 1);
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdBeginday"_s)->date(), QDate(2027, 3, 1));

    // F8 pulls the revenue, its discounts and payments.
    test::pressKey(screen, Qt::Key_F8);
    // One pulled line for code A: 2 × 1000 from S1 plus 3 × 1200 from the cancelled S2 gives 5,600
    // over 5 units, 1,120 each, and the grid keeps its 15 rows.
    QCOMPARE(revenue->set()->text(0, u"Recvcode"), u"A"_s);
    QCOMPARE(revenue->set()->number(0, u"Pricequan"), 5.0);
    QCOMPARE(revenue->set()->money(0, u"Price"), test::money("1120"));
    QCOMPARE(revenue->set()->rowCount(), 15);
    // Totalsale is Sumprice less Sumreduce, 5600 − 100; Totalall is Totalpay less Sumcost, 2000 −
    // 0 before any cost is typed.
    compareFields(screen, {{u"EdSumprice"_s, u"5,600.00"_s},
                           {u"EdSumreduce"_s, u"100.00"_s},
                           {u"EdTotalsale"_s, u"5,500.00"_s},
                           {u"EdTotalpay"_s, u"2,000.00"_s},
                           {u"EdTotalall"_s, u"2,000.00"_s}});

    // Three cost lines typed through their codes.
    test::typeCell(costs, 0, u"GvCostcode"_s, u"air"_s);
    test::typeCell(costs, 0, u"GvCost"_s, u"500"_s);
    test::typeCell(costs, 0, u"GvCostquan"_s, u"2"_s);
    test::typeCell(costs, 0, u"GvApcode"_s, u"s01"_s);
    test::typeCell(costs, 1, u"GvCostcode"_s, u"guide"_s);
    test::typeCell(costs, 1, u"GvAmountcost"_s, u"250"_s);
    test::typeCell(costs, 1, u"GvCosttype"_s, u"C"_s);
    test::typeCell(costs, 2, u"GvCostcode"_s, u"guide"_s);
    test::typeCell(costs, 2, u"GvCost"_s, u"0"_s);
    QCOMPARE(costs->set()->text(0, u"Costdes"), u"ค่าตั๋วเครื่องบิน"_s);
    QCOMPARE(costs->set()->text(0, u"Apname"), u"สายการบินไทย"_s);
    // 500 × 2 = 1,000 once the quantity is typed.
    QCOMPARE(costs->set()->money(0, u"Amountcost"), test::money("1000"));
    QCOMPARE(costs->set()->text(1, u"Costtype"), u"C"_s);
    // SumT takes the T line and SumC the C line, and Totalall falls to 2000 − 1250 = 750; the
    // grid's own footer agrees with Sumcost.
    compareFields(screen, {{u"EdSumT"_s, u"1,000.00"_s},
                           {u"EdSumC"_s, u"250.00"_s},
                           {u"EdSumcost"_s, u"1,250.00"_s},
                           {u"EdTotalall"_s, u"750.00"_s}});
    QCOMPARE(test::child<QLabel>(costs, u"SumAmountcost"_s)->text(), u"1,250.00"_s);

    // F2 stores it and keeps it on screen.
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askSave});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"C1"_s);
    const db::Database& db = gui.db();
    // All three coded lines are stored, the zero one included, but of the fifteen revenue lines
    // only the filled one is stored.
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Costdetail WHERE Docno = 'C1'"_s), 3);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Pricedetail WHERE Docno = 'C1'"_s), 1);

    // Cleared, the tour picked again brings its stored sheet back whole.
    test::pressKey(screen, Qt::Key_F6);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
    typeAndLeave(screen, u"EdTourcode"_s, u"EU01"_s);
    compareFields(screen, {{u"EdDocno"_s, u"C1"_s},
                           {u"EdSumcost"_s, u"1,250.00"_s},
                           {u"EdSumreduce"_s, u"100.00"_s},
                           {u"EdTotalpay"_s, u"2,000.00"_s},
                           {u"EdTotalall"_s, u"750.00"_s}});
    // The reloaded grid holds only the three stored lines, not nine.
    QCOMPARE(costs->set()->rowCount(), 3);

    // F3 stores a change and clears.
    test::typeCell(costs, 2, u"GvCost"_s, u"100"_s);
    test::typeCell(costs, 2, u"GvCostquan"_s, u"1"_s);
    QCOMPARE(fieldText(screen, u"EdTotalall"_s), u"650.00"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
    QCOMPARE(db::money(*db::scalar(db, u"SELECT Totalall FROM Costhead WHERE Docno = 'C1'"_s)),
             test::money("650"));

    // Found again by tour name through the lookup, printed, and deleted.
    test::child<QToolButton>(screen, u"BtnSeekDocno"_s)->click();
    auto* lookup = test::findLookup(gui, u"Frm_seekcost"_s);
    QVERIFY(lookup);
    QCOMPARE(lookup->windowTitle(), u"ค้นหาการคิดต้นทุนรายการทัวร์"_s);
    // Searching column 2 for the name's first letters finds the one sheet; taking it loads C1 and
    // brings the first tab forward.
    test::searchLookup(lookup, 2, u"ยุโรป"_s);
    QCOMPARE(lookup->rowCount(), 1);
    test::takeFromLookup(lookup);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), u"C1"_s);
    QCOMPARE(screen->tabs()->currentIndex(), 0);

    QList<printing::PrintJob> printed;
    // Printing is captured instead of shown, so the job can be laid out and its pages read as
    // text.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) { printed << job; });
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed.size(), 1);
    auto doc = printing::layoutReport(printed.first());
    QVERIFY2(doc, qPrintable(doc.error()));
    const QString pages = printing::dumpPages(*doc);
    QVERIFY2(pages.contains(u"ค่าตั๋วเครื่องบิน"_s) && pages.contains(u"650.00"_s), qPrintable(pages));

    gui.messages().clear();
    // F4 asks once, then removes the head together with its detail lines.
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().questions(), QStringList{kit::documentText::askDelete});
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Costhead"_s), 0);
    QCOMPARE(stored(db, u"SELECT COUNT(*) FROM Costdetail"_s), 0);
    QCOMPARE(fieldText(screen, u"EdDocno"_s), QString());
}

void CostScreenTest::aTourNotSoldIsRefused() {
    MER_SQLITE_GUI(gui);
    CostScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // EU01 first fills the fields, so the refusal of JP01 can be seen to empty what was there.
    typeAndLeave(screen, u"EdTourcode"_s, u"eu01"_s);
    QCOMPARE(fieldText(screen, u"EdRealquan"_s), u"12.00"_s);
    // A tour with no sale yet cannot be costed: its fields are emptied.
    typeAndLeave(screen, u"EdTourcode"_s, u"jp01"_s);
    QCOMPARE(gui.messages().lastNotice(), tours::cost::text::tourNotSold);
    compareFields(screen, {{u"EdTourcode"_s, QString()},
                           {u"EdTourname"_s, QString()},
                           {u"EdRealquan"_s, u"0.00"_s},
                           {u"EdTourquan"_s, u"0.00"_s}});
    QCOMPARE(test::child<QComboBox>(screen, u"ComboTourtype"_s)->currentIndex(), 0);
    // The begin date goes back to the session's date instead of keeping EU01's.
    QCOMPARE(test::child<kit::DateEdit>(screen, u"EdBeginday"_s)->date(), gui.session().today());

    // Without revenue nothing is stored.
    test::typeInto(screen, u"EdDocno"_s, u"C1"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    // With the tour emptied no revenue can be pulled, so F2 refuses the sheet as incomplete and
    // writes no head.
    QCOMPARE(gui.messages().lastNotice(), tours::cost::text::incomplete);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Costhead"_s), 0);
}

void CostScreenTest::linesAndTotalsFollowTheGrids() {
    MER_SQLITE_GUI(gui);
    CostScreen* screen = openScreen(gui);
    QVERIFY(screen);
    kit::Grid* costs = grid(screen, u"CostdetailGrid"_s);
    kit::Grid* revenue = grid(screen, u"PricedetailGrid"_s);
    typeAndLeave(screen, u"EdTourcode"_s, u"eu01"_s);
    test::pressKey(screen, Qt::Key_F8);
    test::typeCell(costs, 0, u"GvCostcode"_s, u"air"_s);
    test::typeCell(costs, 0, u"GvAmountcost"_s, u"1000"_s);
    // An amount without a cost code counts in no sum.
    test::typeCell(costs, 1, u"GvAmountcost"_s, u"500"_s);
    QCOMPARE(fieldText(screen, u"EdSumcost"_s), u"1,000.00"_s);
    QCOMPARE(test::child<QLabel>(costs, u"SumAmountcost"_s)->text(), u"1,000.00"_s);
    // An unknown code empties the code and its description.
    test::typeCell(costs, 0, u"GvCostcode"_s, u"zzz"_s);
    QCOMPARE(costs->set()->text(0, u"Costcode"), QString());
    QCOMPARE(costs->set()->text(0, u"Costdes"), QString());
    QCOMPARE(fieldText(screen, u"EdSumcost"_s), u"0.00"_s);
    test::typeCell(costs, 0, u"GvCostcode"_s, u"air"_s);
    QCOMPARE(fieldText(screen, u"EdSumcost"_s), u"1,000.00"_s);

    // Del removes the focused line of the grid that has the focus, and the
    // totals follow.
    costs->setCurrentCell(0, u"Costdes");
    costs->view()->setFocus();
    QTest::keyClick(costs->view(), Qt::Key_Delete);
    // Only the cost grid loses a row; the next Insert brings the count back to 9 with a line typed
    // T, like the blank ones.
    QCOMPARE(costs->set()->rowCount(), 8);
    QCOMPARE(fieldText(screen, u"EdSumcost"_s), u"0.00"_s);
    QCOMPARE(revenue->set()->rowCount(), 15);
    QTest::keyClick(costs->view(), Qt::Key_Insert);
    QCOMPARE(costs->set()->rowCount(), 9);
    QCOMPARE(costs->set()->text(8, u"Costtype"), u"T"_s);
    revenue->setCurrentCell(0, u"Recvdes");
    revenue->view()->setFocus();
    QTest::keyClick(revenue->view(), Qt::Key_Delete);
    QCOMPARE(revenue->set()->rowCount(), 14);
    QCOMPARE(costs->set()->rowCount(), 9);
    QCOMPARE(fieldText(screen, u"EdSumprice"_s), u"0.00"_s);
    // With no revenue line left, Totalsale is 0 − 100: the discount pulled by F8 stays in the
    // head.
    QCOMPARE(fieldText(screen, u"EdTotalsale"_s), u"-100.00"_s);
    // The revenue grid has no row buttons; a typed price and quantity make the amount.
    QVERIFY(!test::child<QToolButton>(revenue, u"BtnPlus"_s)->isVisibleTo(revenue));
    test::typeCell(revenue, 0, u"GvRecvcode"_s, u"B"_s);
    test::typeCell(revenue, 0, u"GvPrice"_s, u"300"_s);
    test::typeCell(revenue, 0, u"GvPricequan"_s, u"3"_s);
    // 300 × 3 = 900, on a code B that no seeded sale has.
    QCOMPARE(fieldText(screen, u"EdSumprice"_s), u"900.00"_s);
    // Pulling again starts the revenue lines afresh.
    test::child<QPushButton>(screen, u"BtnPull"_s)->click();
    // The pull replaces the revenue lines instead of adding to them: the typed B line is gone and
    // A is back at the top.
    QCOMPARE(revenue->set()->text(0, u"Recvcode"), u"A"_s);
    QCOMPARE(revenue->set()->text(1, u"Recvcode"), QString());
    QCOMPARE(revenue->set()->rowCount(), 15);
    QCOMPARE(fieldText(screen, u"EdSumprice"_s), u"5,600.00"_s);
}

void CostScreenTest::lookupsWriteIntoTheScreen() {
    MER_SQLITE_GUI(gui);
    CostScreen* screen = openScreen(gui);
    QVERIFY(screen);
    // Hands the screen a choice as the lookup dialog would, tagged with the caller name Frm_cost,
    // so the screen places the row by the lookup's name and the grid's current cell.
    const auto pick = [&](const QString& lookup, const db::Row& row) {
        kit::LookupChoice choice;
        choice.lookup = lookup;
        choice.tag = u"Frm_cost"_s;
        choice.row = row;
        screen->lookupChosen(choice);
    };
    // A tour from the tour lookup is picked as if typed: its sales fill the sheet.
    pick(u"Frm_seektourlist"_s, {{u"Tourcode"_s, u"EU01"_s}, {u"Tourname"_s, u"ยุโรป"_s}});
    QCOMPARE(fieldText(screen, u"EdRealquan"_s), u"12.00"_s);
    QCOMPARE(QApplication::focusWidget(), test::child<QWidget>(screen, u"EdTourname"_s));
    kit::Grid* costs = grid(screen, u"CostdetailGrid"_s);
    // Row 3 is the current cell, so the code and its description land there; the supplier pick
    // then fills its name on the same row.
    costs->setCurrentCell(3, u"Costcode");
    pick(u"Frm_seekcostcode"_s, {{u"costcode"_s, u"GUIDE"_s}, {u"costdes"_s, u"ค่ามัคคุเทศก์"_s}});
    costs->setCurrentCell(3, u"Apcode");
    pick(u"Frm_seekapcode"_s, {{u"Apcode"_s, u"S01"_s}, {u"Apname"_s, u"สายการบินไทย"_s}});
    QCOMPARE(costs->set()->text(3, u"Costcode"), u"GUIDE"_s);
    QCOMPARE(costs->set()->text(3, u"Costdes"), u"ค่ามัคคุเทศก์"_s);
    QCOMPARE(costs->set()->text(3, u"Apname"), u"สายการบินไทย"_s);
    // The code cells' buttons open their lookups for this screen.
    emit costs->lookupRequested(3, u"Costcode"_s);
    auto* codeLookup = qobject_cast<kit::Lookup*>(gui.window().findScreen(u"Frm_seekcostcode"_s));
    QVERIFY(codeLookup);
    QCOMPARE(codeLookup->callerTag(), u"Frm_cost"_s);
}

// A cost line typed along its row as in a spreadsheet: typing opens the
// cell, Enter stores it and moves on; the sheet is stored with F2, which
// says under which number; F2 again says why it does not store it twice.
void CostScreenTest::aCostLineTypedByKeysAlone() {
    MER_SQLITE_GUI(gui);
    CostScreen* screen = openScreen(gui);
    QVERIFY(screen);
    test::typeInto(screen, u"EdDocno"_s, u"c1"_s);
    typeAndLeave(screen, u"EdTourcode"_s, u"eu01"_s);
    test::pressKey(screen, Qt::Key_F8); // the revenue
    kit::Grid* costs = grid(screen, u"CostdetailGrid"_s);
    // The grid sits on a tab; bringing that tab forward lets key presses reach its view.
    test::showTabOf(costs);
    costs->view()->setFocus();
    QCOMPARE(costs->view()->currentIndex(), costs->set()->index(0, costs->columnOf(u"GvCostcode")));
    // Code, description (taken from the code), part, cost, quantity, amount,
    // type, supplier, its name: then the next line.
    for (const QString& typed :
         {u"air"_s, QString(), QString(), u"500"_s, u"2"_s, QString(), QString(), u"s01"_s, QString()}) {
        test::typeKeys(typed);
        test::typeKey(Qt::Key_Return);
    }
    const kit::WorkingSet* set = costs->set();
    QCOMPARE(set->text(0, u"Costcode"), u"AIR"_s);
    QCOMPARE(set->text(0, u"Costdes"), u"ค่าตั๋วเครื่องบิน"_s);
    QCOMPARE(set->money(0, u"Cost"), test::money("500"));
    QCOMPARE(set->number(0, u"Costquan"), 2.0);
    // The amount is cost times quantity, 500 × 2.
    QCOMPARE(set->money(0, u"Amountcost"), test::money("1000"));
    QCOMPARE(set->text(0, u"Apname"), u"สายการบินไทย"_s);
    QCOMPARE(costs->view()->currentIndex(), set->index(1, costs->columnOf(u"GvCostcode")));
    // The arrows move without opening a cell; what is typed lands where they stopped.
    test::typeKeys(u"guide"_s);
    test::typeKey(Qt::Key_Return);
    // From the description cell after guide, two Rights pass Part and stop on Cost, so 20000
    // becomes the cost and Part stays empty.
    for (int i = 0; i < 2; ++i)
        test::typeKey(Qt::Key_Right);
    test::typeKeys(u"20000"_s);
    test::typeKey(Qt::Key_Return);
    QCOMPARE(set->money(1, u"Cost"), test::money("20000"));
    QCOMPARE(set->text(1, u"Part"), QString());

    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F2);
    QVERIFY2(gui.messages().notices().isEmpty(), qPrintable(gui.messages().notices().join(u" | ")));
    // The first F2 stores with no notice and reports the number on the status line; the second
    // finds C1 already stored and refuses it as a duplicate, leaving one head.
    QCOMPARE(screen->statusLine()->text(), kit::documentText::storedAs.arg(u"C1"_s));
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), kit::documentText::duplicate);
    QCOMPARE(stored(gui.db(), u"SELECT COUNT(*) FROM Costhead"_s), 1);
    // Stored and unchanged, it closes without a question.
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F9);
    QCOMPARE(gui.messages().questions(), QStringList());
}

QTEST_MAIN(CostScreenTest)
#include "test_costscreen.moc"
