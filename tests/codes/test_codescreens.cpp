// The code screens and their lookups on the real main window, driven from the
// keyboard by object names as a user would.

#include "codesamples.h"
#include "support/guifixture.h"
#include "support/seed.h"

#include "codes/codescreens.h"
#include "codes/services/codeservice.h"
#include "core/commands.h"
#include "db/sql.h"
#include "kit/documentscreen.h"
#include "kit/lookupdialog.h"
#include "kit/numericedit.h"
#include "kit/screenregistry.h"
#include "printing/printjob.h"
#include "services/codelookup.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// The table descriptors hold their names as Latin-1 C strings.
QString latin(const char* s) {
    return QString::fromLatin1(s);
}

const codes::CodeTable& member(const QString& screen) {
    // Asserts the screen has a code table, so callers pass only registered code screen names.
    const codes::CodeTable* t = codes::findCodeTable(screen);
    Q_ASSERT(t);
    return *t;
}

QWidget* openFromMenu(test::GuiFixture& gui, const QString& screen) {
    // Opens through the screen's menu item, as a user would, and yields nullptr when no menu item
    // leads to the screen.
    const MenuItem* item = itemAt(addressOfScreen(screen));
    return item ? gui.openByMenu(latin(item->objectName)) : nullptr;
}

QString fieldText(QWidget* screen, const char* control) {
    QWidget* w = test::child(screen, latin(control));
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    // A missing control, or one that is neither a combo box nor a line edit, gives a marker naming
    // it, so comparisons fail and say which control it was.
    return u"<missing %1>"_s.arg(latin(control));
}

// What a user types for a value, and what the field shows afterwards.
QString typed(const codes::Field& f, const QVariant& v) {
    switch (f.kind) {
    case codes::FieldKind::Money:
        return v.value<Money>().toDecimalString();
    case codes::FieldKind::EditableChoice:
        // The stored "2" picks the second drop-down entry and any other value the first, e.g.
        // sampleRecord's variant 0 stores "1" and types choices[0].
        return f.choices.at(v.toString() == u"2" ? 1 : 0);
    default:
        return v.toString();
    }
}

// A drop-down shows the entry the user chose, or the stored digit itself once recalled.
QString shown(const codes::Field& f, const QVariant& v, bool recalled = true) {
    switch (f.kind) {
    case codes::FieldKind::EditableChoice:
        // A recalled choice shows the stored digit such as "2"; one still as typed shows the entry
        // text.
        return recalled ? v.toString() : typed(f, v);
    case codes::FieldKind::Money:
        return v.value<Money>().toDisplay();
    case codes::FieldKind::Number:
        // Plain numbers go through Money's display, so 2.5 shows as "2.50".
        return Money::fromDouble(v.toDouble()).toDisplay();
    case codes::FieldKind::Whole:
        // Whole numbers show without grouping or decimals: 7 shows "7".
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

QWidget* focused() {
    return QApplication::focusWidget();
}

// Types into the focused field, then Enter to move on.
void typeAndEnter(QWidget* screen, const QString& text) {
    QWidget* w = focused();
    // The keys go to the focused widget, so it must lie inside this screen or the typing would
    // land elsewhere.
    QVERIFY(w && screen->isAncestorOf(w));
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Selecting first makes the typed text replace a recalled or default value rather than add
        // to it.
        combo->lineEdit()->selectAll();
        test::typeText(combo->lineEdit(), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->selectAll();
        test::typeText(edit, text);
    }
    // Return is sent to the screen, which moves the focus on to the next field.
    test::pressKey(screen, Qt::Key_Return);
}

// Presses `key` with the focus in the lookup's search text.
void inLookup(kit::LookupDialog* lookup, int key) {
    // Keys in the lookup act on the focused control, so the search text takes the focus first.
    kit::focusInScreen(test::child(lookup, u"EdSeek"_s));
    test::pressKey(lookup, key);
}

// Fills every field after the code from `record`, from the keyboard.
void typeRecord(QWidget* screen, const codes::CodeTable& t, const codes::Record& record) {
    // Starts at 1 because field 0 is the code, typed by the caller; every later field is reached
    // only by the Enter of the one before.
    for (size_t i = 1; i < t.fields.size(); ++i) {
        const codes::Field& f = t.fields[i];
        QWidget* expected = test::child(screen, latin(f.control));
        // A drop-down's focus lies on its inner line edit, so a focus inside the expected control
        // also counts.
        QVERIFY2(focused() == expected || (expected && expected->isAncestorOf(focused())), f.control);
        typeAndEnter(screen, typed(f, record.value(latin(f.column))));
    }
}

void verifyShows(QWidget* screen, const codes::CodeTable& t, const codes::Record& record,
                 bool recalled = true) {
    // Checks every field, the code included.
    for (const codes::Field& f : t.fields)
        QCOMPARE(fieldText(screen, f.control), shown(f, record.value(latin(f.column)), recalled));
}

codes::Record stored(db::Database& db, const codes::CodeTable& t, const QString& code) {
    auto r = services::findCode(db, codes::tableDef(t), code);
    // Both a failed lookup and a missing row give an empty record, so isEmpty means the code is
    // not stored.
    return r && r->has_value() ? (*r)->toMap() : codes::Record();
}

void addRow(db::Database& db, const char* screen, const codes::Record& r) {
    // Writes straight through the code service, not the screen, and stops the test with the
    // service's message on failure.
    const mer::Outcome<> o = codes::addCode(db, member(latin(screen)), r);
    QVERIFY2(o.ok(), qPrintable(o.message()));
}

} // namespace

class CodeScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyScreenFromTheKeyboard_data();
    void everyScreenFromTheKeyboard();
    void answeringNoChangesNothing();
    void pickingFromTheLookupFillsTheScreen();
    void lookupServesTheLastCallerOnly();
    void closedCallerReceivesNothing();
    void laterCallers();
    void nothingToChoose();
    void maintenanceGoesThroughTheRightsGate();
    void goodsRunningNumber();
    void cityCopiesCountryAndContinent();
    void commissionTypeSelector();

private:
    // Print jobs caught by the presenter set in initTestCase; cleanup empties it after each test.
    QList<printing::PrintJob> m_printed;
};

void CodeScreensTest::initTestCase() {
    // The code screens must be registered before any test opens one.
    codes::registerCodeScreens();
    // F5 appends its job here instead of presenting it, so the tests can count and read what was
    // printed.
    kit::setPrintPresenter([this](QWidget*, const printing::PrintJob& job) { m_printed.append(job); });
}

void CodeScreensTest::cleanup() {
    m_printed.clear();
}

void CodeScreensTest::everyScreenFromTheKeyboard_data() {
    QTest::addColumn<QString>("screen");
    // One row per code table, named after its screen.
    for (const codes::CodeTable& t : codes::codeTables())
        QTest::newRow(t.screen) << latin(t.screen);
}

void CodeScreensTest::everyScreenFromTheKeyboard() {
    QFETCH(QString, screen);
    const codes::CodeTable& t = member(screen);
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    const codes::Record first = test::sampleRecord(t, u"K1"_s);
    // The same code K1 with every other field different, used to prove a duplicate add and a
    // change.
    const codes::Record second = test::sampleRecord(t, u"K1"_s, 1);
    // Rows that the screen's further code fields name (the city's country and continent).
    for (const codes::Reference& ref : t.references) {
        const codes::CodeTable& other = member(latin(ref.table));
        for (const codes::Record& sample : {first, second}) {
            codes::Record row{{latin(other.codeColumn()), sample.value(latin(ref.codeColumn))}};
            for (const auto& [from, to] : ref.copies)
                row.insert(latin(from), sample.value(latin(to)));
            addRow(gui.db(), other.screen, row);
        }
    }

    QWidget* w = openFromMenu(gui, screen);
    QVERIFY(w);
    QCOMPARE(w->objectName(), screen);
    QCOMPARE(w->windowTitle(), t.caption);
    // Opening puts the focus on the first field, the code.
    QCOMPARE(focused(), test::child(w, latin(t.fields.front().control)));

    // F5 on an empty table gives the "no data" notice and prints nothing.
    test::pressKey(w, Qt::Key_F5);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
    QVERIFY(m_printed.isEmpty());

    // Add: a new code in lower case, every field, F2.
    typeAndEnter(w, u"k1"_s);
    typeRecord(w, t, first);
    // Cleared so only the questions and notices of F2 are counted.
    gui.messages().clear();
    test::pressKey(w, Qt::Key_F2);
    // With no answer queued the question is taken as yes, as the stored row below shows.
    QCOMPARE(gui.messages().questions(), QStringList{u"ต้องการบันทึกข้อมูลนี้หรือไม่?"_s});
    QCOMPARE(gui.messages().notices(), QStringList());
    // The lower-case "k1" is stored as K1.
    QCOMPARE(stored(gui.db(), t, u"K1"_s), first);
    // A successful add empties the code and returns the focus to it.
    QCOMPARE(fieldText(w, t.fields.front().control), QString()); // cleared for the next one
    QCOMPARE(focused(), test::child(w, latin(t.fields.front().control)));

    // Recall by leaving the code field, change everything, and try to add it again.
    typeAndEnter(w, u"k1"_s);
    verifyShows(w, t, first);
    typeRecord(w, t, second);
    // F2 on a stored code gives the duplicate notice and leaves the stored row as it was.
    test::pressKey(w, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), u"ข้อมูลซ้ำโปรดตรวจสอบ "_s);
    QCOMPARE(stored(gui.db(), t, u"K1"_s), first);
    verifyShows(w, t, second, false); // the fields stay as typed

    // Change.
    gui.messages().clear();
    test::pressKey(w, Qt::Key_F3);
    QCOMPARE(gui.messages().questions(), QStringList{u"ต้องการแก้ไขข้อมูลนี้หรือไม่?"_s});
    // F3 after its question replaces the stored row with the second sample.
    QCOMPARE(stored(gui.db(), t, u"K1"_s), second);

    // Print.
    test::pressKey(w, Qt::Key_F5);
    QCOMPARE(m_printed.size(), 1);
    // The job's title variable carries the table's report title, and with one row stored the job
    // is not empty.
    QCOMPARE(m_printed.first().variables.find(u"title")->toString(), t.reportTitle);
    QVERIFY(!m_printed.first().isEmpty());

    // Delete.
    typeAndEnter(w, u"K1"_s);
    gui.messages().clear();
    // The code is recalled first so F4 knows which row to delete.
    test::pressKey(w, Qt::Key_F4);
    QCOMPARE(gui.messages().questions(), QStringList{u"ต้องการลบข้อมูลนี้หรือไม่?"_s});
    QVERIFY(stored(gui.db(), t, u"K1"_s).isEmpty());
    // The delete empties the code field, so a second F4 meets an empty code and shows the table's
    // own message.
    test::pressKey(w, Qt::Key_F4);
    QCOMPARE(gui.messages().lastNotice(), t.emptyCodeMessage);

    // F9 closes the screen.
    QPointer<QWidget> guard(w);
    test::pressKey(w, Qt::Key_F9);
    // The screen is deleted later, not at once, hence the retry until the pointer is null.
    QTRY_VERIFY(guard.isNull());
}

void CodeScreensTest::answeringNoChangesNothing() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    addRow(gui.db(), "Frm_departcode", {{u"Departcode"_s, u"D1"_s}, {u"Departdes"_s, u"บัญชี"_s}});
    QWidget* w = openFromMenu(gui, u"Frm_departcode"_s);
    const codes::CodeTable& t = member(u"Frm_departcode"_s);

    typeAndEnter(w, u"D2"_s);
    typeAndEnter(w, u"ขาย"_s);
    // Queues a no for the question F2 asks, so nothing is stored and the fields stay.
    gui.messages().answer({false});
    test::pressKey(w, Qt::Key_F2);
    QVERIFY(stored(gui.db(), t, u"D2"_s).isEmpty());
    QCOMPARE(fieldText(w, "EdDepartcode"), u"D2"_s); // nothing cleared either

    typeAndEnter(w, u"D1"_s);
    typeAndEnter(w, u"การเงิน"_s);
    // Two refusals, one for the question of F3 and one for that of F4.
    gui.messages().answer({false, false});
    test::pressKey(w, Qt::Key_F3);
    test::pressKey(w, Qt::Key_F4);
    QCOMPARE(stored(gui.db(), t, u"D1"_s).value(u"Departdes"_s).toString(), u"บัญชี"_s);
    QVERIFY(gui.messages().notices().isEmpty());

    // A new code does not carry the description recalled for the previous one.
    typeAndEnter(w, u"D1"_s);
    QCOMPARE(fieldText(w, "EdDepartdes"), u"บัญชี"_s);
    // The focus is put back on the code field by hand so D9 replaces D1.
    test::child<QLineEdit>(w, u"EdDepartcode"_s)->setFocus();
    typeAndEnter(w, u"D9"_s);
    // A code that is not stored empties the description that the recall of D1 filled.
    QCOMPARE(fieldText(w, "EdDepartdes"), QString());
}

void CodeScreensTest::pickingFromTheLookupFillsTheScreen() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    addRow(gui.db(), "Frm_departcode", {{u"Departcode"_s, u"D1"_s}, {u"Departdes"_s, u"ฝ่ายขาย"_s}});
    addRow(gui.db(), "Frm_departcode", {{u"Departcode"_s, u"D2"_s}, {u"Departdes"_s, u"ฝ่ายบัญชี"_s}});
    QWidget* w = openFromMenu(gui, u"Frm_departcode"_s);

    // F7 opens the department lookup because the focus is still on the code field.
    test::pressKey(w, Qt::Key_F7); // in the code field
    auto* lookup = qobject_cast<kit::LookupDialog*>(gui.window().findScreen(u"Frm_seekdepartcode"_s));
    QVERIFY(lookup);
    QCOMPARE(lookup->windowTitle(), u"ค้นหารหัสแผนก"_s);
    // The lookup's sub-window is placed at the top left of the workspace.
    QCOMPARE(lookup->parentWidget()->pos(), QPoint(0, 0));
    // EdSrc holds the name of the calling screen.
    QCOMPARE(test::child<QLineEdit>(lookup, u"EdSrc"_s)->text(), u"Frm_departcode"_s);
    QCOMPARE(lookup->rowCount(), 0); // no search on opening

    // Mode 3, "บัญชี", F7, then Enter on the row found.
    test::child<QRadioButton>(lookup, u"RadioButton3"_s)->setChecked(true);
    kit::focusInScreen(test::child(lookup, u"EdSeek"_s));
    test::typeText(test::child(lookup, u"EdSeek"_s), u"บัญชี"_s);
    test::pressKey(lookup, Qt::Key_F7);
    QCOMPARE(lookup->rowCount(), 1);
    QPointer<kit::LookupDialog> guard(lookup);
    test::pressKey(lookup, Qt::Key_Return);
    // Return chooses the row and closes the lookup, which then fills both fields and returns the
    // focus to the code.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(fieldText(w, "EdDepartcode"), u"D2"_s);
    QCOMPARE(fieldText(w, "EdDepartdes"), u"ฝ่ายบัญชี"_s);
    QCOMPARE(focused(), test::child(w, u"EdDepartcode"_s));

    // The search button opens it too; a double click returns the current row.
    test::child<QPushButton>(w, u"BtnSeek"_s)->click();
    lookup = qobject_cast<kit::LookupDialog*>(gui.window().findScreen(u"Frm_seekdepartcode"_s));
    QVERIFY(lookup);
    inLookup(lookup, Qt::Key_F7); // empty text, mode 1: the whole table
    QCOMPARE(lookup->rowCount(), 2);
    auto* grid = test::child<QTableView>(lookup, u"GridSeek"_s);
    // Row 0 turns out to be D1, as the checks after the double click show.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    guard = lookup;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(fieldText(w, "EdDepartcode"), u"D1"_s);
    QCOMPARE(fieldText(w, "EdDepartdes"), u"ฝ่ายขาย"_s);
}

void CodeScreensTest::lookupServesTheLastCallerOnly() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    addRow(gui.db(), "Frm_countrycode", {{u"countrycode"_s, u"TH"_s}, {u"countrydes"_s, u"ไทย"_s}});
    QWidget* country = openFromMenu(gui, u"Frm_countrycode"_s);
    QWidget* city = openFromMenu(gui, u"Frm_citycode"_s);

    // The country screen opens the lookup first and runs a search in it.
    kit::focusInScreen(test::child(country, u"Edcountrycode"_s));
    test::pressKey(country, Qt::Key_F7);
    auto* lookup = qobject_cast<kit::LookupDialog*>(gui.window().findScreen(u"Frm_seekcountrycode"_s));
    QVERIFY(lookup);
    inLookup(lookup, Qt::Key_F7);

    // The city screen asks the same lookup next: it is the one served.
    kit::focusInScreen(test::child(city, u"Edcountrycode"_s));
    test::pressKey(city, Qt::Key_F7);
    // A second request reuses the same open lookup rather than opening another.
    QCOMPARE(gui.window().findScreen(u"Frm_seekcountrycode"_s), lookup);
    QCOMPARE(lookup->callerTag(), u"Frm_citycode"_s);
    // The rows of the search the country screen started stay in the grid.
    QCOMPARE(lookup->rowCount(), 1); // the earlier search stays
    kit::focusInScreen(test::child(lookup, u"GridSeek"_s));
    test::pressKey(lookup, Qt::Key_Return);
    // The choice goes to the city screen alone; the country screen, the earlier caller, gets
    // nothing.
    QCOMPARE(fieldText(city, "Edcountrycode"), u"TH"_s);
    QCOMPARE(fieldText(city, "Edcountrydes"), u"ไทย"_s);
    QCOMPARE(fieldText(city, "Edcitycode"), QString());
    QCOMPARE(fieldText(country, "Edcountrycode"), QString());
    QCOMPARE(fieldText(country, "Edcountrydes"), QString());
}

void CodeScreensTest::closedCallerReceivesNothing() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    addRow(gui.db(), "Frm_levelcode", {{u"Levelcode"_s, u"L1"_s}, {u"Leveldes"_s, u"ทอง"_s}});
    QPointer<QWidget> level = openFromMenu(gui, u"Frm_levelcode"_s);
    test::pressKey(level, Qt::Key_F7);
    QPointer<kit::LookupDialog> lookup =
        qobject_cast<kit::LookupDialog*>(gui.window().findScreen(u"Frm_seeklevelcode"_s));
    QVERIFY(lookup);
    inLookup(lookup, Qt::Key_F7);

    // Closed through its MDI sub-window, after which the QPointer turns null once the screen is
    // deleted.
    qobject_cast<QMdiSubWindow*>(level->parentWidget())->close();
    QTRY_VERIFY(level.isNull());
    // A screen opened anew under the same name is a new object, not the lookup's caller.
    QWidget* reopened = openFromMenu(gui, u"Frm_levelcode"_s); // a new screen, not the caller
    kit::focusInScreen(test::child(lookup, u"GridSeek"_s));
    // Choosing still closes the lookup, but fills nothing and shows no notice.
    test::pressKey(lookup, Qt::Key_Return);
    QTRY_VERIFY(lookup.isNull());
    QCOMPARE(fieldText(reopened, "EdLevelcode"), QString());
    QVERIFY(gui.messages().notices().isEmpty());
}

namespace {

// A caller that keeps what it is handed, to show what a lookup hands over.
class RecordingCaller final : public kit::Screen, public kit::LookupTarget {
public:
    RecordingCaller(kit::ScreenHost& host)
        : Screen(host, u"Frm_cost"_s, u"ต้นทุน"_s) {}
    // Keeps each choice it is handed, in order.
    void lookupChosen(const kit::LookupChoice& choice) override { chosen.append(choice); }
    QList<kit::LookupChoice> chosen;
};

} // namespace

void CodeScreensTest::laterCallers() {
    // The factory is registered so openScreen can make this screen; the static_cast below relies
    // on it.
    kit::ScreenRegistry::instance().add(u"Frm_cost"_s,
                                        [](kit::ScreenHost& h) { return new RecordingCaller(h); });
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    addRow(gui.db(), "Frm_countrycode", {{u"countrycode"_s, u"TH"_s}, {u"countrydes"_s, u"ไทย"_s}});
    addRow(gui.db(), "Frm_costcode", {{u"costcode"_s, u"T1"_s}, {u"costdes"_s, u"ค่ารถ"_s}});
    // Searches the whole table, chooses the current row and waits until the lookup has closed.
    auto pick = [&](kit::Lookup* opened) {
        auto* lookup = qobject_cast<kit::LookupDialog*>(opened);
        QVERIFY(lookup);
        inLookup(lookup, Qt::Key_F7);
        QPointer<kit::LookupDialog> guard(lookup);
        lookup->choose();
        QTRY_VERIFY(guard.isNull());
    };

    // The row goes to the screen that opened the lookup, into the fields it
    // declared for it, not to the lookup's own maintenance screen.
    QWidget* city = openFromMenu(gui, u"Frm_citycode"_s);
    QWidget* country = openFromMenu(gui, u"Frm_countrycode"_s);
    // A tag the city declared no fields for leaves its fields empty.
    pick(kit::openLookup(gui.window(), u"Frm_seekcountrycode"_s, city, u"Frm_city9"_s));
    QCOMPARE(fieldText(city, "Edcountrycode"), QString()); // a tag it declared nothing for
    // With no tag the city's declared country fields are filled, and no other field or screen is
    // touched.
    pick(kit::openLookup(gui.window(), u"Frm_seekcountrycode"_s, city));
    QCOMPARE(fieldText(city, "Edcountrycode"), u"TH"_s);
    QCOMPARE(fieldText(city, "Edcountrydes"), u"ไทย"_s);
    QCOMPARE(fieldText(city, "Edcitycode"), QString());
    QCOMPARE(fieldText(country, "Edcountrycode"), QString());

    // The caller gets the lookup, its tag and the whole row.
    auto* cost = static_cast<RecordingCaller*>(gui.window().openScreen(u"Frm_cost"_s));
    // A screen that takes lookups itself receives the whole choice through lookupChosen.
    pick(kit::openLookup(gui.window(), u"Frm_seekcostcode"_s, cost, u"Frm_cost9"_s));
    QCOMPARE(cost->chosen.size(), 1);
    const kit::LookupChoice& c = cost->chosen.first();
    QCOMPARE(c.lookup, u"Frm_seekcostcode"_s);
    QCOMPARE(c.tag, u"Frm_cost9"_s);
    QCOMPARE(c.row.value(u"costcode"_s).toString(), u"T1"_s);
    QCOMPARE(c.row.value(u"costdes"_s).toString(), u"ค่ารถ"_s);
}

void CodeScreensTest::nothingToChoose() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QWidget* w = openFromMenu(gui, u"Frm_occcode"_s);
    test::pressKey(w, Qt::Key_F7);
    auto* lookup = qobject_cast<kit::LookupDialog*>(gui.window().findScreen(u"Frm_seekocccode"_s));
    QVERIFY(lookup);
    auto* grid = test::child<QTableView>(lookup, u"GridSeek"_s);
    // A double click before any search shows nothing.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton);
    QVERIFY(gui.messages().notices().isEmpty()); // before any search: nothing at all
    test::typeText(test::child(lookup, u"EdSeek"_s), u"ไม่มี"_s);
    inLookup(lookup, Qt::Key_F7);
    // After a search that finds nothing, a double click gives the "nothing to choose" notice and
    // the lookup stays open.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลที่ต้องการเลือก"_s);
    QCOMPARE(gui.window().findScreen(u"Frm_seekocccode"_s), lookup); // still open

    // F6 goes back to the first mode and empties the text.
    test::child<QRadioButton>(lookup, u"RadioButton4"_s)->setChecked(true);
    // F6 goes back to mode 1 and empties the search text, whichever mode was set.
    inLookup(lookup, Qt::Key_F6);
    QVERIFY(test::child<QRadioButton>(lookup, u"RadioButton1"_s)->isChecked());
    QCOMPARE(test::child<QLineEdit>(lookup, u"EdSeek"_s)->text(), QString());
}

void CodeScreensTest::maintenanceGoesThroughTheRightsGate() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QWidget* w = openFromMenu(gui, u"Frm_citycode"_s);
    kit::focusInScreen(test::child(w, u"Edcountcode"_s));
    test::pressKey(w, Qt::Key_F7); // the continent lookup, from the continent code
    auto* lookup = qobject_cast<kit::LookupDialog*>(gui.window().findScreen(u"Frm_seekcountcode"_s));
    QVERIFY(lookup);

    // With the continent screen denied, F2 in its lookup shows the notice and opens nothing.
    gui.session().setDenied({u"Frm_countcode"_s});
    inLookup(lookup, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่สามารถใช้งานเมนูนี้ได้"_s);
    QVERIFY(!gui.window().findScreen(u"Frm_countcode"_s));

    gui.session().setDenied({});
    // With nothing denied the maintenance button opens the continent screen.
    test::child<QPushButton>(lookup, u"BtnAdj"_s)->click();
    QVERIFY(gui.window().findScreen(u"Frm_countcode"_s));
}

void CodeScreensTest::goodsRunningNumber() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // Numbering on with 4 digits and the goods counter at 41, so the next code is the prefix and
    // 42 padded to four: "ST0042".
    test::setNumbering(gui.db(), u"Y"_s, 4);
    test::setCounter(gui.db(), numbering::Kind::Goods, u"ST"_s, 41);
    auto counter = [&] {
        return db::scalar(gui.db(), u"SELECT Stcoderun FROM Docno"_s)->toInt();
    };
    QWidget* w = openFromMenu(gui, u"Frm_stcode"_s);
    auto* running = test::child<QPushButton>(w, u"BtnRunning"_s);
    QVERIFY(running);
    QCOMPARE(running->text(), u"R"_s);

    running->click();
    QCOMPARE(fieldText(w, "Edstcode"), u"ST0042"_s);
    // The counter is written only by a successful add, so drawing again after F6 gives 42 once
    // more.
    test::pressKey(w, Qt::Key_F6); // clearing forgets the drawn number
    running->click();
    QCOMPARE(fieldText(w, "Edstcode"), u"ST0042"_s);
    test::pressKey(w, Qt::Key_F2);
    // The add writes 42 back, so the next draw gives ST0043.
    QCOMPARE(counter(), 42);
    running->click();
    QCOMPARE(fieldText(w, "Edstcode"), u"ST0043"_s);

    // A duplicate add writes nothing back.
    test::typeInto(w, u"Edstcode"_s, u"ST0042"_s);
    test::pressKey(w, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), u"ข้อมูลซ้ำโปรดตรวจสอบ "_s);
    // The failed add leaves the counter at 42.
    QCOMPARE(counter(), 42);

    // With numbering off the button does nothing.
    test::numberByHand(gui.db());
    test::pressKey(w, Qt::Key_F6);
    running->click();
    QCOMPARE(fieldText(w, "Edstcode"), QString());
}

void CodeScreensTest::cityCopiesCountryAndContinent() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    addRow(gui.db(), "Frm_countrycode", {{u"countrycode"_s, u"JP"_s}, {u"countrydes"_s, u"ญี่ปุ่น"_s}});
    addRow(gui.db(), "Frm_countcode", {{u"countcode"_s, u"AS"_s}, {u"countdes"_s, u"เอเชีย"_s}});
    addRow(gui.db(), "Frm_citycode", {{u"citycode"_s, u"TYO"_s}, {u"citydes"_s, u"โตเกียว"_s}});
    QWidget* w = openFromMenu(gui, u"Frm_citycode"_s);

    // The city NEW is not stored, and no other field is filled or emptied.
    typeAndEnter(w, u"NEW"_s); // an unknown city changes no field
    typeAndEnter(w, u"โอซาก้า"_s);
    // The country code is upper-cased and its description copied in from the stored JP row.
    typeAndEnter(w, u"jp"_s);
    QCOMPARE(fieldText(w, "Edcountrycode"), u"JP"_s);
    QCOMPARE(fieldText(w, "Edcountrydes"), u"ญี่ปุ่น"_s);
    // Return moves on without typing, so XX lands in the continent code.
    test::pressKey(w, Qt::Key_Return);
    // An unknown continent empties both its code and its description.
    typeAndEnter(w, u"XX"_s); // an unknown continent empties both of its fields
    QCOMPARE(fieldText(w, "Edcountcode"), QString());
    QCOMPARE(fieldText(w, "Edcountdes"), QString());
    kit::focusInScreen(test::child(w, u"Edcountcode"_s));
    typeAndEnter(w, u"AS"_s);
    QCOMPARE(fieldText(w, "Edcountdes"), u"เอเชีย"_s);

    kit::focusInScreen(test::child(w, u"Edcitycode"_s));
    // The description here was typed, not recalled, so the unknown code OSA keeps it, unlike D9
    // after a recall.
    typeAndEnter(w, u"OSA"_s);
    QCOMPARE(fieldText(w, "Edcitydes"), u"โอซาก้า"_s);
    // The add stores the copied country and continent descriptions with the city.
    test::pressKey(w, Qt::Key_F2);
    const codes::Record city = stored(gui.db(), member(u"Frm_citycode"_s), u"OSA"_s);
    QCOMPARE(city.value(u"countrydes"_s).toString(), u"ญี่ปุ่น"_s);
    QCOMPARE(city.value(u"countdes"_s).toString(), u"เอเชีย"_s);

    // Recalling a stored city puts its row back, copies included.
    typeAndEnter(w, u"TYO"_s);
    QCOMPARE(fieldText(w, "Edcitydes"), u"โตเกียว"_s);
    // TYO was stored with no country, so its recall empties the country code filled for OSA.
    QCOMPARE(fieldText(w, "Edcountrycode"), QString());
}

void CodeScreensTest::commissionTypeSelector() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    addRow(gui.db(), "Frm_commitcode",
           {{u"commitcode"_s, u"C2"_s},
            {u"committype"_s, u"2"_s},
            {u"commitrate"_s, 5.0},
            {u"commitsale"_s, 1.5}});
    QWidget* w = openFromMenu(gui, u"Frm_commitcode"_s);
    // A new screen shows the first entry of the selector and a rate of 0.00.
    QCOMPARE(fieldText(w, "Combocommittype"), u"1  =  จน.เงิน/หัว"_s);
    QCOMPARE(fieldText(w, "Edcommitrate"), u"0.00"_s);

    typeAndEnter(w, u"C2"_s);
    // A recalled row shows the stored digit in the selector, and its numbers with two places.
    QCOMPARE(fieldText(w, "Combocommittype"), u"2"_s); // the stored digit itself
    QCOMPARE(fieldText(w, "Edcommitrate"), u"5.00"_s);
    QCOMPARE(fieldText(w, "Edcommitsale"), u"1.50"_s);

    kit::focusInScreen(test::child(w, u"Edcommitcode"_s));
    // The code C9 is not stored; only the selector is emptied, and the recalled rates stay.
    typeAndEnter(w, u"C9"_s); // unknown: only the selector is emptied
    QCOMPARE(fieldText(w, "Combocommittype"), QString());
    QCOMPARE(fieldText(w, "Edcommitrate"), u"5.00"_s);

    // F6 puts the first selector entry and the zero rate back.
    test::pressKey(w, Qt::Key_F6);
    QCOMPARE(fieldText(w, "Combocommittype"), u"1  =  จน.เงิน/หัว"_s);
    QCOMPARE(fieldText(w, "Edcommitrate"), u"0.00"_s);
}

QTEST_MAIN(CodeScreensTest)
#include "test_codescreens.moc"
