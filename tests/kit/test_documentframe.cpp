// The document frame as the next document screen will use it: a small screen
// that declares a head, one list and its stores, driven by keys and scripted
// answers; and the fields and grid it is made of.

#include "support/scriptedmessages.h"

#include "db/catalogue.h"
#include "kit/dateedit.h"
#include "kit/documentscreen.h"
#include "kit/example/sampledocument.h"
#include "kit/grid.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// A ScreenHost that gives the screen a real Session kept in a temporary directory, and opens or
// finds no other screen (both return null), so the screen under test stands alone.
class FakeHost final : public kit::ScreenHost {
public:
    FakeHost()
        : m_session(m_dir.path(), db::Settings{}) {}
    kit::Session& session() override { return m_session; }
    QWidget* openScreen(const QString&) override { return nullptr; }
    QWidget* findScreen(const QString&) const override { return nullptr; }

private:
    // Declared before m_session on purpose: members are built in declaration order, so the
    // directory exists when the session constructor reads its path, and it outlives the session on
    // destruction.
    QTemporaryDir m_dir;
    kit::Session m_session;
};

using SampleDocument = kit::SampleDocument;

// One shown, active document screen per test. The host and scripted messages are declared first,
// so the screen, which takes the host, is built after them and destroyed before them. The
// constructor waits for the window to become active because key clicks and focus checks need it.
struct Frame {
    FakeHost host;
    test::ScriptedMessages messages;
    SampleDocument screen{host};
    Frame() {
        kit::Screen::installKeyPreview();
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }
};

} // namespace

// Each slot with a _data partner runs once per row of that table; the rest run once.
class DocumentFrameTest : public QObject {
    Q_OBJECT
private slots:
    void commandShapes_data();
    void commandShapes();
    void clearResetsHeadAndLists();
    void numericFieldTyping_data();
    void numericFieldTyping();
    void gridKeysNamesAndSums();
    void workingSetCommitsOnlyUserEdits();
    void headReadsAndShowsOneRow();
    void moneyCellsStayExact_data();
    void moneyCellsStayExact();
    void lookupRowsLoadOrFillFields();
    void gridTakesTheKeyboardAsASpreadsheet();
    void gridCodeCellsOpenTheirLookup();
    void dateFieldTyping_data();
    void dateFieldTyping();
    void anEmptyStoredDateStaysEmpty();
    void aSaveSaysWhatItStored();
    void closingWithUnsavedChangesAsks_data();
    void closingWithUnsavedChangesAsks();
    void f7InACodeFieldPressesItsLookupButton();
};

// One row per function key and answer. The test expects these calls: F2 gives "new" then "after",
// F3 "change", F4 "delete" and F5 "print". "cleared" says whether the amount field is reset to
// zero afterwards.
void DocumentFrameTest::commandShapes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("validation");
    QTest::addColumn<int>("outcome"); // mer::Outcome<>::Kind
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("cleared");

    // The outcome column holds the kind as an int, and commandShapes turns it back into an
    // Outcome. A row marked warned is built as a refused outcome.
    const int done = int(mer::Outcome<>::Kind::Done), warned = int(mer::Outcome<>::Kind::Refused),
              failed = int(mer::Outcome<>::Kind::Failed);
    // A No to the confirmation means nothing is called and nothing is said.
    QTest::newRow("F2 answered No") << int(Qt::Key_F2) << false << u"D1"_s << QString() << done
                                    << QStringList() << QString() << false;
    QTest::newRow("F2 without number") << int(Qt::Key_F2) << true << QString() << QString() << done
                                       << QStringList() << kit::documentText::noNumber << false;
    // A non-empty validation text stops the command and is shown as the notice itself.
    QTest::newRow("F2 screen's check") << int(Qt::Key_F2) << true << u"D1"_s << u"ไม่มีรายการ"_s << done
                                       << QStringList() << u"ไม่มีรายการ"_s << false;
    QTest::newRow("F2 stored") << int(Qt::Key_F2) << true << u"D1"_s << QString() << done
                               << QStringList{u"new"_s, u"after"_s} << QString() << false;
    // When "new" is refused, "after" is not called and the screen keeps its fields.
    QTest::newRow("F2 duplicate") << int(Qt::Key_F2) << true << u"D1"_s << QString() << warned
                                  << QStringList{u"new"_s} << kit::documentText::duplicate << false;
    QTest::newRow("F3 stored") << int(Qt::Key_F3) << true << u"D1"_s << QString() << done
                               << QStringList{u"change"_s} << QString() << true;
    QTest::newRow("F3 database refused") << int(Qt::Key_F3) << true << u"D1"_s << QString() << failed
                                         << QStringList{u"change"_s} << kit::documentText::duplicate << false;
    QTest::newRow("F4 answered No") << int(Qt::Key_F4) << false << u"D1"_s << QString() << done
                                    << QStringList() << QString() << false;
    // A number of only a space counts as no number, so the number is judged after trimming.
    QTest::newRow("F4 without number") << int(Qt::Key_F4) << true << u" "_s << QString() << done
                                       << QStringList() << kit::documentText::noNumber << false;
    QTest::newRow("F4 deleted") << int(Qt::Key_F4) << true << u"D1"_s << QString() << done
                                << QStringList{u"delete"_s} << QString() << true;
    // F5 calls "print", and the refused outcome's text comes back as a warning.
    QTest::newRow("F5 nothing stored") << int(Qt::Key_F5) << true << u"D1"_s << QString() << warned
                                       << QStringList{u"print"_s} << kit::documentText::duplicate << false;
}

void DocumentFrameTest::commandShapes() {
    QFETCH(int, key);
    QFETCH(bool, answer);
    QFETCH(QString, number);
    QFETCH(QString, validation);
    QFETCH(int, outcome);
    QFETCH(QStringList, calls);
    QFETCH(QString, notice);
    QFETCH(bool, cleared);
    Frame f;
    SampleDocument& s = f.screen;
    s.docno->setText(number);
    s.amount->setNumber(12.5);
    s.validation = validation;
    // Maps the int back: Done gives a plain Outcome, Refused gives refused(duplicate), and
    // anything else gives failed(duplicate). The notice for those rows is therefore the duplicate
    // text.
    s.outcome = outcome == int(mer::Outcome<>::Kind::Done) ? mer::Outcome<>()
                : outcome == int(mer::Outcome<>::Kind::Refused)
                    ? mer::Outcome<>::refused(kit::documentText::duplicate)
                    : mer::Outcome<>::failed(kit::documentText::duplicate);
    // The answer is queued before the key, because the confirmation is asked while the key is
    // handled.
    f.messages.answer({answer});
    // The key works from any field, a grid cell included.
    s.lines->view()->setFocus();
    // The key goes to whichever widget the grid gave focus to, not to a chosen field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QCOMPARE(s.calls, calls);
    QCOMPARE(f.messages.lastNotice(), notice);
    // The message kind is checked only when a notice was expected. With no notice, shown() may be
    // empty and last() could not be used.
    if (!notice.isEmpty())
        QCOMPARE(f.messages.shown().last().kind, outcome == int(mer::Outcome<>::Kind::Failed)
                                                     ? kit::MessageKind::Error
                                                     : kit::MessageKind::Warning);
    QCOMPARE(s.amount->number(), cleared ? 0.0 : 12.5);
}

void DocumentFrameTest::clearResetsHeadAndLists() {
    Frame f;
    SampleDocument& s = f.screen;
    s.docno->setText(u"D9"_s);
    s.amount->setNumber(99);
    s.day->setDate(QDate(2020, 1, 1));
    s.tax->setCurrentIndex(2);
    s.lines->set()->reopenEmpty();
    // The row names its column "recvcode" and holds "adt", yet it reads back as "ADT" under
    // "Recvcode": column names match without regard to case, and codes are upper-cased.
    s.lines->set()->assignRows({{{u"recvcode"_s, u"adt"_s}, {u"TOURPRICE"_s, 10.0}}});
    QCOMPARE(s.lines->set()->text(0, u"Recvcode"), u"ADT"_s);
    QTest::keyClick(s.docno, Qt::Key_F6);
    QCOMPARE(s.docno->text(), QString());
    // After F6 the amount reads "0.00", not an empty text.
    QCOMPARE(s.amount->text(), u"0.00"_s);
    // The date returns to the session's today, and not to the 2020 date set above.
    QCOMPARE(s.day->date(), f.host.session().today());
    // The tax selector returns to code "1", whatever index it held.
    QCOMPARE(s.tax->code(), u"1"_s);
    // Clearing leaves four blank rows, though only one row was assigned before it.
    QCOMPARE(s.lines->set()->rowCount(), 4);
    QCOMPARE(s.lines->set()->text(3, u"Recvcode"), QString());
    // Focus returns to the document number field.
    QCOMPARE(QApplication::focusWidget(), s.docno);
}

// Each row gives the text as it stands while typing and after focus leaves. For "half away from
// zero", 2.675 is expected to become 2.68, although the nearest double to 2.675 lies just below
// it.
void DocumentFrameTest::numericFieldTyping_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // while typing
    QTest::addColumn<QString>("leaving"); // after the field is left
    QTest::newRow("digits replace the selected zero") << 2 << u"1234.5"_s << u"1234.5"_s << u"1,234.50"_s;
    // Letters are dropped as they are typed; "123" is padded to two decimals on leaving.
    QTest::newRow("letters refused") << 2 << u"12ab3"_s << u"123"_s << u"123.00"_s;
    QTest::newRow("second point refused") << 2 << u"1.2.5"_s << u"1.25"_s << u"1.25"_s;
    // A minus is taken only as the first character, so "5-1" keeps only "51".
    QTest::newRow("minus only first") << 2 << u"5-1"_s << u"51"_s << u"51.00"_s;
    QTest::newRow("leading minus") << 2 << u"-7.5"_s << u"-7.5"_s << u"-7.50"_s;
    QTest::newRow("half away from zero") << 2 << u"2.675"_s << u"2.675"_s << u"2.68"_s;
    // With zero decimals the point itself is refused, so "4.5" becomes 45, with no decimals shown.
    QTest::newRow("whole numbers take no point") << 0 << u"4.5"_s << u"45"_s << u"45"_s;
}

// A bare window with the field and a plain line edit, so focus can be moved away to trigger the
// leaving format.
void DocumentFrameTest::numericFieldTyping() {
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, leaving);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new kit::NumericEdit(&window, decimals);
    auto* next = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy left(field, &kit::NumericEdit::left);
    field->setFocus();
    // QTRY waits for the selection, which may come after a turn of the event loop. The typed text
    // then replaces the selected zero instead of adding to it.
    QTRY_VERIFY(field->hasSelectedText()); // entering selects the whole text
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
    next->setFocus();
    // Grouping and padding are applied only once focus leaves, and the left signal fires exactly
    // once.
    QCOMPARE(field->text(), leaving);
    QCOMPARE(left.count(), 1);
}

void DocumentFrameTest::gridKeysNamesAndSums() {
    Frame f;
    SampleDocument& s = f.screen;
    kit::Grid* g = s.lines;
    // The view names each column "Gv" plus the set's column name, and columnOf maps that name to
    // the same index as the set's plain name.
    QCOMPARE(g->view()->property("columnNames").toStringList(),
             (QStringList{u"GvRecvcode"_s, u"GvRecvdes"_s, u"GvTourprice"_s}));
    QCOMPARE(g->columnOf(u"GvTourprice"), g->set()->columnIndex(u"Tourprice"));
    QCOMPARE(g->set()->headerData(g->columnOf(u"GvRecvdes"), Qt::Horizontal).toString(), u"รายละเอียด"_s);

    // 1070.0 + 0.5 = 1070.5, which the footer label SumTourprice shows as "1,070.50".
    g->set()->setValue(0, u"Tourprice", 1070.0);
    g->set()->setValue(1, u"Tourprice", 0.5);
    auto* sum = g->findChild<QLabel*>(u"SumTourprice"_s);
    QVERIFY(sum);
    QCOMPARE(sum->text(), u"1,070.50"_s);

    g->view()->setFocus();
    g->setCurrentCell(1, u"Tourprice");
    // Delete removes current row 1, the one holding 0.5, so four rows become three and the sum
    // drops to 1,070.00. The grid therefore starts with four rows.
    QTest::keyClick(g->view(), Qt::Key_Delete);
    QCOMPARE(g->set()->rowCount(), 3);
    QCOMPARE(sum->text(), u"1,070.00"_s);
    // Insert adds a row, 3 becomes 4, and the new row, index 3, becomes current.
    QTest::keyClick(g->view(), Qt::Key_Insert);
    QCOMPARE(g->set()->rowCount(), 4);
    QCOMPARE(g->currentRow(), 3);
    // Deleting every row leaves an empty list.
    for (int i = 0; i < 4; ++i) {
        // Row 0 is made current before each Delete, because the current row moves as rows go.
        g->setCurrentCell(0, u"Recvcode");
        QTest::keyClick(g->view(), Qt::Key_Delete);
    }
    // No blank row is put back once the last row is deleted.
    QCOMPARE(g->set()->rowCount(), 0);
    // F11 leaves the grid for the amount field, even when the grid is empty.
    QTest::keyClick(g->view(), Qt::Key_F11);
    QCOMPARE(QApplication::focusWidget(), s.amount);
}

// A working set over the Tourlisthotel table definition. Its blank-row filler numbers Item as row
// + 1, so the three appended rows hold 1, 2 and 3.
void DocumentFrameTest::workingSetCommitsOnlyUserEdits() {
    kit::WorkingSet set(*db::findTable(u"Tourlisthotel"));
    set.setBlankRow([](kit::WorkingSet& s, int row) { s.setValue(row, u"Item", row + 1); });
    QSignalSpy committed(&set, &kit::WorkingSet::committed);
    set.appendBlankRows(3);
    set.setValue(1, u"HotelApcode", u"ap03"_s);
    QCOMPARE(committed.count(), 0);
    QCOMPARE(set.text(1, u"HotelApcode"), u"AP03"_s); // codes are kept in upper case
    // The lowercase column name still resolves, and the signal carries the column's own spelling,
    // "HotelApcode", as its second argument.
    QVERIFY(set.setData(set.index(2, set.columnIndex(u"hotelapcode")), u"x1"_s));
    QCOMPARE(committed.count(), 1);
    QCOMPARE(committed.first().at(1).toString(), u"HotelApcode"_s);
    // Typed values take the column's type: a room count is a number, a date a date.
    set.setData(set.index(0, set.columnIndex(u"Twin")), u"3"_s);
    QCOMPARE(set.value(0, u"Twin").typeId(), QMetaType::Double);
    // ISO date text is stored as a QDate and displayed as dd/MM/yyyy.
    set.setData(set.index(0, set.columnIndex(u"Chkinday")), u"2024-03-01"_s);
    QCOMPARE(set.value(0, u"Chkinday").toDate(), QDate(2024, 3, 1));
    QCOMPARE(set.index(0, set.columnIndex(u"Chkinday")).data().toString(), u"01/03/2024"_s);

    // Items were 1, 2 and 3. After row 0 goes they are 2 and 3, and renumbering makes them 1 and
    // 2, so row 1 reads 2 (it would read 3 without it).
    set.removeRowAt(0);
    set.renumber(u"Item");
    QCOMPARE(set.value(1, u"Item").toInt(), 2);
    QCOMPARE(set.rows().size(), 2);
    // ObjectNameRole gives the view-side name of a column, "Gv" plus its name.
    QCOMPARE(set.headerData(set.columnIndex(u"Single"), Qt::Horizontal, kit::WorkingSet::ObjectNameRole)
                 .toString(),
             u"GvSingle"_s);
}

// Keys in any case ("DOCNO", "days") reach their fields, and head() returns them in the columns'
// own spelling.
void DocumentFrameTest::headReadsAndShowsOneRow() {
    Frame f;
    SampleDocument& s = f.screen;
    // Totalamount is given as a 17-digit decimal string, which a double cannot hold exactly.
    s.showHead({{u"DOCNO"_s, u"D7"_s},
                {u"days"_s, QDate(2026, 2, 28)},
                {u"Taxtype"_s, u"2"_s},
                {u"Totalamount"_s, u"1234567890123.4567"_s}});
    const QVariantMap head = s.head();
    QCOMPARE(head.value(u"Docno"_s).toString(), u"D7"_s);
    QCOMPARE(head.value(u"Days"_s).toDate(), QDate(2026, 2, 28));
    QCOMPARE(head.value(u"Taxtype"_s).toString(), u"2"_s);
    // A field shows two decimals; what it holds is rounded to them, exactly.
    QCOMPARE(head.value(u"Totalamount"_s).value<Money>().toDecimalString(), u"1234567890123.4600"_s);
    // A row that names only some fields leaves the others alone.
    s.showHead({{u"Taxtype"_s, u"3"_s}});
    // A later partial showHead sets only Taxtype and leaves Docno as it was.
    QCOMPARE(s.head().value(u"Docno"_s).toString(), u"D7"_s);
    QCOMPARE(s.tax->code(), u"3"_s);
}

// Money counts units of 0.0001. For example, fromUnits(12345678901234567) is 1234567890123.4567,
// and fromUnits(2000) is 0.2.
void DocumentFrameTest::moneyCellsStayExact_data() {
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("shown");
    // Seventeen digits: more than a double holds.
    QTest::newRow("decimal text") << QVariant(u"1234567890123.4567"_s) << u"1234567890123.4567"_s
                                  << u"1,234,567,890,123.46"_s;
    QTest::newRow("money") << QVariant::fromValue(Money::fromUnits(12345678901234567))
                           << u"1234567890123.4567"_s << u"1,234,567,890,123.46"_s;
    // 0.1 as a double is stored as exactly 0.1000, and an empty value as zero.
    QTest::newRow("a number") << QVariant(0.1) << u"0.1000"_s << u"0.10"_s;
    QTest::newRow("nothing") << QVariant() << u"0.0000"_s << u"0.00"_s;
}

void DocumentFrameTest::moneyCellsStayExact() {
    QFETCH(QVariant, typed);
    QFETCH(QString, decimal);
    QFETCH(QString, shown);
    kit::WorkingSet set(*db::findTable(u"Saletourpay"));
    set.appendBlankRows(3);
    set.setValue(0, u"Paymoney", typed);
    // The stored amount keeps all four decimals, while the display rounds to two with grouping:
    // .4567 shows as .46.
    QCOMPARE(set.money(0, u"Paymoney").toDecimalString(), decimal);
    QCOMPARE(set.index(0, set.columnIndex(u"Paymoney")).data().toString(), shown);
    // Rows handed to a service carry the exact amount, and so does a footer sum.
    QCOMPARE(set.rows().first().value(u"Paymoney"_s).value<Money>().toDecimalString(), decimal);
    // Row 1 holds 0.2, that is 2000 units, and blank row 2 adds nothing, so the sum equals row 0
    // plus 2000 units.
    set.setValue(1, u"Paymoney", u"0.2"_s);
    QCOMPARE(set.sumMoney(u"Paymoney"), set.money(0, u"Paymoney") + Money::fromUnits(2000));
}

// A row chosen from Frm_seeksample with tag Frm_sample makes the screen load the document named in
// the row's docno, so the only call is "load D7".
void DocumentFrameTest::lookupRowsLoadOrFillFields() {
    Frame f;
    SampleDocument& s = f.screen;
    kit::LookupChoice choice;
    choice.lookup = u"Frm_seeksample"_s;
    choice.tag = u"Frm_sample"_s;
    choice.row = {{u"docno"_s, u"D7"_s}, {u"Totalamount"_s, 5.0}};
    s.lookupChosen(choice);
    QCOMPARE(s.calls, QStringList{u"load D7"_s});

    // Another lookup's row goes into the fields the screen declared for it;
    // a tag it declared nothing for changes nothing.
    choice.lookup = u"Frm_seekother"_s;
    // A tag the screen declared no fields for leaves the amount at 0.
    choice.tag = u"Frm_sample9"_s;
    s.lookupChosen(choice);
    QCOMPARE(s.amount->number(), 0.0);
    // From another lookup but under tag Frm_sample, the row fills the amount from Totalamount
    // (5.0) and loads nothing, so the calls stay at one.
    choice.tag = u"Frm_sample"_s;
    s.lookupChosen(choice);
    QCOMPARE(s.amount->number(), 5.0);
    QCOMPARE(s.calls.size(), 1);
}

namespace {

// Takes a Gv view name such as GvRecvcode and finds the set's cell through columnOf.
QModelIndex cell(kit::Grid* g, int row, const QString& column) {
    return g->set()->index(row, g->columnOf(column));
}

// A cell's editor has the focus.
bool editing(kit::Grid* g) {
    // An editor is a focused child of the view; focus on the view itself means no cell is open.
    QWidget* focus = QApplication::focusWidget();
    return focus && focus != g->view() && g->view()->isAncestorOf(focus);
}

// Keys go where the focus is, as the keyboard sends them.
void keys(const QString& text) {
    // The focus widget is looked up again for each character, because the first key may open an
    // editor that takes the focus.
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
}

// A double click as the window system delivers it: a click, then the
// second press as a double click.
void doubleClick(QWidget* w, QPoint at) {
    // Sends press and release, then a double-click event for the second press, then its release.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &twice);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

} // namespace

void DocumentFrameTest::gridTakesTheKeyboardAsASpreadsheet() {
    Frame f;
    SampleDocument& s = f.screen;
    kit::Grid* g = s.lines;
    kit::WorkingSet* set = g->set();
    g->view()->setFocus();
    // Focusing the view makes the first cell of the first row current.
    QCOMPARE(g->view()->currentIndex(), cell(g, 0, u"GvRecvcode"_s)); // entering takes the first cell

    // A whole row typed by keys alone: typing opens the cell, Enter stores
    // it and moves along the row, then to the next row.
    keys(u"adt"_s);
    QVERIFY(editing(g));
    key(Qt::Key_Return);
    keys(u"Adult"_s);
    key(Qt::Key_Return);
    keys(u"1500"_s);
    key(Qt::Key_Return);
    // Each Enter stores the open cell and moves right. The code is upper-cased, and 1500 is
    // 15000000 units.
    QCOMPARE(set->text(0, u"Recvcode"), u"ADT"_s);
    QCOMPARE(set->text(0, u"Recvdes"), u"Adult"_s);
    QCOMPARE(set->money(0, u"Tourprice"), Money::fromUnits(15000000));
    // Enter in the last column moves to the next row's first cell and leaves it closed.
    QCOMPARE(g->view()->currentIndex(), cell(g, 1, u"GvRecvcode"_s));
    QVERIFY(!editing(g));

    // Arrows move between cells without opening them; what is typed then
    // lands in the cell the arrows reached.
    key(Qt::Key_Right);
    // Two steps right from the code column reach Tourprice in row 1.
    key(Qt::Key_Right);
    QVERIFY(!editing(g));
    // Typing into a closed cell opens it with the typed text. Tab stores the 20000 and, from the
    // last column, moves to the next row's first cell.
    keys(u"20000"_s);
    key(Qt::Key_Tab);
    QCOMPARE(set->money(1, u"Tourprice"), Money::fromUnits(200000000));
    QCOMPARE(set->text(1, u"Recvdes"), QString());
    QCOMPARE(g->view()->currentIndex(), cell(g, 2, u"GvRecvcode"_s));

    // Up and Down in an open cell store it and move; Esc drops an edit.
    keys(u"chd"_s);
    // Up stores CHD in row 2 before moving to row 1 in the same column.
    key(Qt::Key_Up);
    QCOMPARE(set->text(2, u"Recvcode"), u"CHD"_s);
    QCOMPARE(g->view()->currentIndex(), cell(g, 1, u"GvRecvcode"_s));
    keys(u"x"_s);
    // Escape drops the "x", so row 1's code stays empty.
    key(Qt::Key_Escape);
    QCOMPARE(set->text(1, u"Recvcode"), QString());
    QVERIFY(!editing(g));

    // Tab and Shift+Tab leave the grid only at its ends.
    g->setCurrentCell(0, u"GvRecvcode");
    // Shift+Tab in the very first cell moves focus out of the grid, but not out of the screen.
    key(Qt::Key_Backtab);
    QVERIFY(QApplication::focusWidget() != g->view());
    QVERIFY(s.isAncestorOf(QApplication::focusWidget()));
    g->view()->setFocus();
    // In the last cell, Tab stores the 7 (70000 units) before leaving the grid.
    g->setCurrentCell(set->rowCount() - 1, u"GvTourprice");
    keys(u"7"_s);
    key(Qt::Key_Tab);
    QCOMPARE(set->money(set->rowCount() - 1, u"Tourprice"), Money::fromUnits(70000));
    QVERIFY(QApplication::focusWidget() != g->view());
    QVERIFY(s.isAncestorOf(QApplication::focusWidget()));
}

// lookupRequested carries the row and the set's column name, without the Gv prefix.
void DocumentFrameTest::gridCodeCellsOpenTheirLookup() {
    Frame f;
    kit::Grid* g = f.screen.lines;
    QSignalSpy asked(g, &kit::Grid::lookupRequested);
    QWidget* viewport = g->view()->viewport();
    // The code cell shows its "…" button; a click on it opens the lookup.
    const QRect button = g->lookupButtonRect(cell(g, 1, u"GvRecvcode"_s));
    // Clicking the code cell's button asks for a lookup once, for row 1 and Recvcode, and opens no
    // editor.
    QVERIFY(!button.isEmpty());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, button.center());
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.last().at(0).toInt(), 1);
    QCOMPARE(asked.last().at(1).toString(), u"Recvcode"_s);
    QVERIFY(!editing(g));
    // A double click on the code cell opens it too; on another cell it edits in place.
    doubleClick(viewport, g->view()->visualRect(cell(g, 2, u"GvRecvcode"_s)).center());
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.last().at(0).toInt(), 2);
    QVERIFY(g->lookupButtonRect(cell(g, 2, u"GvRecvdes"_s)).isEmpty());
    doubleClick(viewport, g->view()->visualRect(cell(g, 2, u"GvRecvdes"_s)).center());
    QCOMPARE(asked.count(), 2);
    QVERIFY(editing(g));
    // F7 in the cell opens it as well.
    key(Qt::Key_Escape);
    // After Escape closes the editor, F7 on row 3's code cell asks for a third lookup.
    g->setCurrentCell(3, u"GvRecvcode");
    key(Qt::Key_F7);
    QCOMPARE(asked.count(), 3);
}

// A four-digit year of 2569 is read as Buddhist era, 2569 - 543 = 2026, and eight bare digits are
// read as ddMMyyyy. Incomplete text and 31 February (31022569) both leave the date set before
// typing.
void DocumentFrameTest::dateFieldTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    const QDate before(2020, 1, 2);
    QTest::newRow("digits, Buddhist era") << u"15032569"_s << QDate(2026, 3, 15);
    QTest::newRow("slashes, Buddhist era") << u"15/03/2569"_s << QDate(2026, 3, 15);
    QTest::newRow("Christian era, short day") << u"5/3/2026"_s << QDate(2026, 3, 5);
    QTest::newRow("half a date keeps the old one") << u"1503"_s << before;
    QTest::newRow("no such day keeps the old one") << u"31022569"_s << before;
}

void DocumentFrameTest::dateFieldTyping() {
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* field = new kit::DateEdit(&window);
    auto* next = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(field);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setDate(QDate(2020, 1, 2));
    // One click selects the whole date; what is typed replaces it.
    first->setFocus();
    // Focus starts elsewhere, so this click is the one that enters the field. QTRY waits for the
    // whole text to be selected.
    QTest::mouseClick(field->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(8, 5));
    QTRY_COMPARE(field->findChild<QLineEdit*>()->selectedText(), u"02/01/2020"_s);
    QTest::keyClicks(field, typed);
    // Tab leaves the field at once, not its day for its month.
    QTest::keyClick(field, Qt::Key_Tab);
    // Tab moves straight to the next widget, not to the date's next section.
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(field->date(), date);
    // The text is always shown in Christian-era dd/MM/yyyy, even when typed in the Buddhist era.
    QCOMPARE(field->text(), date.toString(u"dd/MM/yyyy"_s));
}

void DocumentFrameTest::anEmptyStoredDateStaysEmpty() {
    Frame f;
    SampleDocument& s = f.screen;
    // A date stored as NULL shows empty and reads as no date, not as today.
    s.showHead({{u"Docno"_s, u"D7"_s}, {u"Days"_s, QVariant()}});
    // A null Days shows as an empty field, and head() then gives an invalid date.
    QVERIFY(s.day->isEmpty());
    QCOMPARE(s.day->text().trimmed(), QString());
    QVERIFY(!s.head().value(u"Days"_s).toDate().isValid());
    // Saving it so: the screen's own warning, nothing stored.
    f.messages.answer({true});
    // F3 with an empty date, even with Yes queued, shows noDate with the field's label and calls
    // nothing.
    QTest::keyClick(s.docno, Qt::Key_F3);
    QCOMPARE(f.messages.lastNotice(), kit::documentText::noDate.arg(u"วันที่"_s));
    QCOMPARE(s.calls, QStringList());
    // Typed, it is a date again.
    s.day->setFocus();
    // The date is read while the field still has focus, with no need to leave it.
    QTest::keyClicks(s.day, u"01022569"_s);
    QCOMPARE(s.head().value(u"Days"_s).toDate(), QDate(2026, 2, 1));
    // An empty date in a grid cell stays empty when the cell is only passed through.
    kit::Grid* pays = s.payments;
    // Tab 1 is selected so that the payments grid is shown and can take focus. Opening the null
    // cell and pressing Enter without typing must still store no date.
    pays->set()->setValue(0, u"Daypay", QVariant());
    f.screen.tabs()->setCurrentIndex(1);
    pays->view()->setFocus();
    pays->setCurrentCell(0, u"GvDaypay");
    pays->view()->edit(cell(pays, 0, u"GvDaypay"_s));
    QVERIFY(editing(pays));
    key(Qt::Key_Return);
    QVERIFY(!pays->set()->value(0, u"Daypay").toDate().isValid());
}

// A successful F2 puts storedAs with the key in the status line and remembers D1 as the stored
// key. F3 then uses changesStored.
void DocumentFrameTest::aSaveSaysWhatItStored() {
    Frame f;
    SampleDocument& s = f.screen;
    s.docno->setText(u"D1"_s);
    QTest::keyClick(s.docno, Qt::Key_F2);
    QCOMPARE(s.calls, (QStringList{u"new"_s, u"after"_s}));
    QCOMPARE(s.statusLine()->text(), kit::documentText::storedAs.arg(u"D1"_s));
    QCOMPARE(s.storedKey(), u"D1"_s);
    // F3 stores the changes and says so.
    QTest::keyClick(s.docno, Qt::Key_F3);
    QCOMPARE(s.calls.last(), u"change"_s);
    QCOMPARE(s.statusLine()->text(), kit::documentText::changesStored.arg(u"D1"_s));
}

// An answer of -1 means the screen is left untouched, so no question is expected.
void DocumentFrameTest::closingWithUnsavedChangesAsks_data() {
    QTest::addColumn<int>("answer"); // kit::SaveAnswer, -1: nothing changed
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("nothing changed") << -1 << true << QStringList();
    QTest::newRow("save") << int(kit::SaveAnswer::Save) << true << QStringList{u"new"_s, u"after"_s};
    QTest::newRow("don't save") << int(kit::SaveAnswer::Discard) << true << QStringList();
    QTest::newRow("cancel") << int(kit::SaveAnswer::Cancel) << false << QStringList();
}

void DocumentFrameTest::closingWithUnsavedChangesAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QStringList, calls);
    Frame f;
    SampleDocument& s = f.screen;
    s.setAttribute(Qt::WA_DeleteOnClose, false); // the fixture owns it
    // Editing the number and a grid cell marks the screen changed. The save answer is queued
    // before F9 asks for it.
    if (answer >= 0) {
        s.docno->setText(u"D5"_s);
        s.lines->set()->setValue(0, u"Recvcode", u"ADT"_s);
        f.messages.answerSave({kit::SaveAnswer(answer)});
    }
    // A freshly shown screen has no unsaved changes.
    QVERIFY(s.hasUnsavedChanges() == (answer >= 0));
    // F9 closes the screen. Save stores the document (new, then after) first; Discard closes
    // without calls; Cancel keeps it open.
    QTest::keyClick(s.docno, Qt::Key_F9);
    QCOMPARE(!s.isVisible(), closed);
    QCOMPARE(f.messages.questions(),
             answer >= 0 ? QStringList{kit::messages::unsavedChanges} : QStringList());
    QCOMPARE(s.calls, calls);
}

// A bare Screen laid out by FormPlacer, without the sample document.
void DocumentFrameTest::f7InACodeFieldPressesItsLookupButton() {
    FakeHost host;
    kit::Screen screen(host, u"Frm_f7"_s, u"F7"_s);
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    kit::Screen::installKeyPreview();
    auto* form = new QGridLayout(&screen);
    kit::FormPlacer at(&screen, form);
    auto* code = new QLineEdit(&screen);
    auto* other = new QLineEdit(&screen);
    auto* seek = new QToolButton(&screen);
    // The button is marked, and placing it beside the code field links the two, which
    // lookupButtonOf confirms.
    kit::markLookupButton(seek);
    QSignalSpy pressed(seek, &QToolButton::clicked);
    at.place(u"รหัส"_s, code, {seek});
    at.place(u"ชื่อ"_s, other);
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(kit::lookupButtonOf(code), seek);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_F7);
    // F7 in a field with no linked button presses nothing; in the code field it clicks the button
    // once.
    QCOMPARE(pressed.count(), 0);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_F7);
    QCOMPARE(pressed.count(), 1);
}

// Creates the application and runs each private slot, with its data rows, in order.
QTEST_MAIN(DocumentFrameTest)
#include "test_documentframe.moc"
