// The customer, supplier and staff screens as a user drives them from the
// keyboard: add, find again through the lookups, change, print and delete.

#include "support/guifixture.h"
#include "support/seed.h"

#include "codes/codescreens.h"
#include "core/password.h"
#include "db/sql.h"
#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "kit/lookupdialog.h"
#include "kit/messages.h"
#include "kit/workingset.h"
#include "parties/partylookup.h"
#include "parties/partyscreen.h"
#include "parties/partyscreens.h"
#include "parties/pictureview.h"
#include "parties/services/parties.h"
#include "parties/sheets/partysheets.h"
#include "printing/layout.h"
#include "printtargets/printtargets.h"
#include "shell/services/loginservice.h"
#include "tours/registration.h"
#include "tours/saletour/saletourscreens.h"
#include "tours/tourlistscreen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::parties;

namespace {

// What a print showed: the laid-out sheet.
struct PrintedSheets {
    // One laid-out document for each print the presenter received, in order; texts() and
    // pictures() read the last one by default.
    QList<printing::Document> documents;
    QStringList texts(int i = -1) const {
        QStringList out;
        // An index below zero means the last document; callers use this only after at least one
        // print.
        const printing::Document& d = documents.at(i < 0 ? documents.size() - 1 : i);
        // Collects text items page by page in layout order; picture and other item kinds are
        // skipped.
        for (const printing::Page& p : d.pages)
            for (const printing::PageItem& item : p.items)
                if (item.kind == printing::PageItem::Kind::Text)
                    out << item.text;
        return out;
    }
    // Counts picture items on the last document only; each comparison adds 0 or 1.
    int pictures() const {
        int n = 0;
        for (const printing::Page& p : documents.last().pages)
            for (const printing::PageItem& item : p.items)
                n += item.kind == printing::PageItem::Kind::Picture;
        return n;
    }
};

// Types as a user would, Thai included (QTest's key clicks know only ASCII).
void type(QWidget* root, const QString& name, const QString& text) {
    auto* edit = test::child<QLineEdit>(root, name);
    // QVERIFY2 returns only from this helper; the failure is still recorded for the calling test.
    QVERIFY2(edit, qPrintable(name));
    // Focus and select-all make the typed text replace what the field held; for empty text, Delete
    // removes the selection, because sending no events would leave the old text.
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    for (const QChar ch : text) {
        // Each character is sent as a press and release with Key_unknown and the character as
        // text, so the edit inserts it as typed input and any per-keystroke handling the screen
        // attaches runs, as the upper-casing of EdArcode below relies on.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

// Searches a lookup in mode `mode` for `text` and picks the first row with Enter.
void pickInLookup(test::GuiFixture& gui, const QString& name, int mode, const QString& text) {
    // The lookup is found among the open screens by object name, and RadioButton<mode> selects its
    // search mode.
    QWidget* lookup = gui.window().findScreen(name);
    QVERIFY2(lookup, qPrintable(name));
    test::child<QRadioButton>(lookup, u"RadioButton%1"_s.arg(mode))->click();
    // A null text leaves EdSeek untouched, which the birthday mode needs because that mode hides
    // EdSeek and searches by the day and month combos.
    if (!text.isNull())
        type(lookup, u"EdSeek"_s, text);
    // F7 runs the search; at least one row must match before the first row is picked with Return,
    // as a user would.
    test::pressKey(lookup, Qt::Key_F7);
    auto* grid = test::child<QTableView>(lookup, u"GridSeek"_s);
    QVERIFY(grid->model()->rowCount() > 0);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    // Let the closed lookup go, as the event loop would before the next key.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Then runs whatever else is queued before the test reads the caller's fields.
    QCoreApplication::processEvents();
}

// Returns the working set behind the PartyScreen list for table, or nullptr when the screen is no
// PartyScreen or has no such list; callers dereference the result directly.
kit::WorkingSet* listOf(QWidget* screen, const QString& table) {
    auto* s = qobject_cast<PartyScreen*>(screen);
    return s && s->list(table) ? s->list(table)->set() : nullptr;
}

// Types into a cell as the grid's editor would commit it.
void setCell(kit::WorkingSet* set, int row, const QString& column, const QVariant& value) {
    // Writes through the model index found by column name, the way a committed cell edit reaches
    // the set.
    set->setData(set->index(row, set->columnIndex(column)), value);
}

QString text(QWidget* screen, const QString& name) {
    auto* e = test::child<QLineEdit>(screen, name);
    // "<missing>" makes a field that does not exist fail a comparison with an empty expected value
    // instead of passing it.
    return e ? e->text() : u"<missing>"_s;
}

} // namespace

class PartyScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after every test: the presenters capture locals such as printed and prints, which are
    // gone once the test returns.
    void cleanup() { kit::setPrintPresenter({}); }
    // The tests with _data rows run once per backend row the helpers add; the others fix SQLite
    // through MER_SQLITE_GUI.
    void customerFromTheKeyboard_data() { test::addBackendColumn(), test::addBackendRows(); }
    void customerFromTheKeyboard();
    void customerLookupModes();
    void supplierWithItsCity();
    void employeeLogsInWithHisPassword_data() { test::addBackendColumn(), test::addBackendRows(); }
    void employeeLogsInWithHisPassword();
    void missingPictureIsHiddenQuietly();
    void unsavedCustomerAsksBeforeClosing();
    void lookupsServeTheirOtherCallers();
    void printTargets_data();
    void printTargets();

private:
    // Temporary folder holding the generated face picture; used as the picture folder in settings
    // and in the print targets.
    QTemporaryDir m_pictures;
    // The bare file name with an upper-case extension; stored picture paths are compared against
    // this name, not a full path.
    QString m_face;
};

void PartyScreensTest::initTestCase() {
    // Registered once for all tests; the tour screens are needed where the party lookups serve
    // tour lists and the tour sale.
    parties::registerPartyScreens();
    codes::registerCodeScreens();
    tours::registerTourScreens();
    tours::registerSaleTourScreens();
    // A solid 40×60 image saved as PNG gives PictureView a real file to load.
    QImage face(40, 60, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    m_face = u"face.PNG"_s;
    QVERIFY(face.save(m_pictures.filePath(m_face), "PNG"));
}

void PartyScreensTest::customerFromTheKeyboard() {
    MER_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // The settings are copied, changed and set back, so the screen resolves Arpictpath against
    // m_pictures.
    db::Settings settings = gui.session().settings();
    settings.pictureFolder = m_pictures.path();
    gui.session().setSettings(settings);
    // Code tables are seeded so typed codes resolve to descriptions: position MGR, options A to C,
    // and customer group VIP.
    test::seedCodeTable(gui.db(), "Positioncode", {{u"MGR"_s, u"ผู้จัดการ"_s}});
    test::seedCodeTable(gui.db(), "optioncode",
                        {{u"A"_s, u"รายละเอียด A"_s}, {u"B"_s, u"รายละเอียด B"_s}, {u"C"_s, u"รายละเอียด C"_s}});
    test::seedCodeTable(gui.db(), "Argroupcode", {{u"VIP"_s, u"ลูกค้าพิเศษ"_s}});
    PrintedSheets printed;
    // The presenter lays each job out instead of showing it, and a failed layout fails the test
    // with its error.
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) {
        auto doc = printing::layoutReport(job);
        QVERIFY2(doc.ok(), qPrintable(doc.error()));
        printed.documents << *doc;
    });

    QWidget* screen = gui.openByMenu(u"M008"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"Frm_arcode"_s);
    QStringList labels;
    for (const QLabel* l : screen->findChildren<QLabel*>())
        labels << l->text();
    QVERIFY(labels.contains(u"Title"_s) && labels.contains(u"Marital Status"_s));
    // A new customer screen starts with 9 blank contact rows and 19 blank option rows.
    QCOMPARE(listOf(screen, u"Arcontact"_s)->rowCount(), 9);
    QCOMPARE(listOf(screen, u"Aroption"_s)->rowCount(), 19);
    // Ins and Del work inside the list; the screen's keys stay out of their way.
    kit::Grid* contactGrid = qobject_cast<PartyScreen*>(screen)->list(u"Arcontact"_s);
    contactGrid->view()->setFocus();
    contactGrid->setCurrentCell(8, u"Arcontactname"_s);
    // Insert on row 8 adds a tenth row and Delete on row 9 removes it again; neither key reaches
    // the screen's own shortcuts.
    QTest::keyClick(contactGrid->view(), Qt::Key_Insert);
    QCOMPARE(listOf(screen, u"Arcontact"_s)->rowCount(), 10);
    contactGrid->setCurrentCell(9, u"Arcontactname"_s);
    QTest::keyClick(contactGrid->view(), Qt::Key_Delete);
    QCOMPARE(listOf(screen, u"Arcontact"_s)->rowCount(), 9);
    type(screen, u"EdArcode"_s, u"c001"_s);
    // The code is upper-cased as it is typed.
    QCOMPARE(text(screen, u"EdArcode"_s), u"C001"_s);
    type(screen, u"EdArtitle"_s, u"คุณ"_s);
    type(screen, u"EdArname"_s, u"สมศรี มีสุข"_s);
    type(screen, u"EdArcallname"_s, u"ศรี"_s);
    type(screen, u"EdAraddr1"_s, u"1 ถนนสุขุมวิท"_s);
    type(screen, u"EdArpictpath"_s, m_face);
    // Return after the picture name loads it from the picture folder.
    test::pressKey(screen, Qt::Key_Return);
    QVERIFY(test::child<PictureView>(screen, u"ImageArpict"_s)->hasPicture());
    type(screen, u"EdArgroupcode"_s, u"vip"_s);
    // The lower-case vip still resolves to the VIP group and fills its description.
    test::pressKey(screen, Qt::Key_Return);
    QCOMPARE(text(screen, u"EdArgroupdes"_s), u"ลูกค้าพิเศษ"_s);
    // Btncopy copies the address into the contact address fields.
    test::child<QPushButton>(screen, u"Btncopy"_s)->click();
    QCOMPARE(text(screen, u"EdArcntaddr1"_s), u"1 ถนนสุขุมวิท"_s);
    // The birthday is typed as eight digits, day, month, year; it is stored as 05/03/1980.
    type(screen, u"EdArbirthday"_s, u"05031980"_s);

    // Two contacts, one position by the code typed and one through the position lookup.
    kit::WorkingSet* contacts = listOf(screen, u"Arcontact"_s);
    // Typing the position code MGR fills the position description of the same row.
    setCell(contacts, 0, u"Arcontacttitle"_s, u"นาย"_s);
    setCell(contacts, 0, u"Arcontactname"_s, u"สมชาย"_s);
    setCell(contacts, 0, u"Arcontactpositioncode"_s, u"MGR"_s);
    QCOMPARE(contacts->text(0, u"Arcontactposition"_s), u"ผู้จัดการ"_s);
    setCell(contacts, 1, u"Arcontactname"_s, u"สมหญิง"_s);
    // Kept rows need a title or a name, so two contacts are stored from these three rows.
    setCell(contacts, 2, u"Arcontacttel"_s, u"02-000"_s); // no title, no name: not kept
    contactGrid->view()->setFocus();
    contactGrid->setCurrentCell(1, u"Arcontactpositioncode"_s);
    // F7 on the focused position cell opens the position lookup for row 1; mode 4 searches by
    // code.
    test::pressKey(screen, Qt::Key_F7);
    pickInLookup(gui, u"Frm_seekpositioncode"_s, 4, u"MGR"_s);
    QCOMPARE(contacts->text(1, u"Arcontactpositioncode"_s), u"MGR"_s);
    QCOMPARE(contacts->text(1, u"Arcontactposition"_s), u"ผู้จัดการ"_s);

    kit::WorkingSet* options = listOf(screen, u"Aroption"_s);
    for (int i = 0; i < 3; ++i)
        setCell(options, i, u"Optioncode"_s, QStringList{u"a"_s, u"B"_s, u"C"_s}.at(i));
    QCOMPARE(options->text(0, u"Optiondes"_s), u"รายละเอียด A"_s);
    setCell(options, 3, u"Optioncomments"_s, u"no code, not kept"_s);

    // Passport dates: leaving the issue date sets the expiry; 29 February gives 28 February.
    auto* issue = test::child<QDateEdit>(screen, u"EdPassportissue"_s);
    // Switches to the fourth tab, where the passport dates sit, before focusing the issue date.
    qobject_cast<QTabWidget*>(test::child<QTabWidget>(screen, u"PageControl1"_s))->setCurrentIndex(3);
    issue->setFocus();
    // Five years after 29 February 2024 would be 29 February 2029, which does not exist, so the
    // expiry becomes 28 February 2029.
    issue->setDate(QDate(2024, 2, 29));
    test::pressKey(screen, Qt::Key_Return);
    QCOMPARE(test::child<QDateEdit>(screen, u"EdPassportexpire"_s)->date(), QDate(2029, 2, 28));
    // The Christian-era dialog puts its date into the field it was opened for.
    test::child<QPushButton>(screen, u"BtnPassportexpire"_s)->click();
    QWidget* calyear = gui.window().findScreen(u"Frm_calyear"_s);
    QVERIFY(calyear);
    // The dialog shows the current expiry as dd/MM/yyyy; the typed 01032029 becomes 1 March 2029.
    QCOMPARE(text(calyear, u"EdDays"_s), u"28/02/2029"_s);
    type(calyear, u"EdDays"_s, u"01032029"_s);
    test::child<QPushButton>(calyear, u"BtnOK"_s)->click();
    QCOMPARE(test::child<QDateEdit>(screen, u"EdPassportexpire"_s)->date(), QDate(2029, 3, 1));

    gui.messages().clear();
    // F2 asks one confirmation question; no notices means the add raised no error.
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), QStringList{u"ต้องการบันทึกข้อมูลนี้หรือไม่?"_s});
    QCOMPARE(gui.messages().notices(), QStringList());
    // The outer result reports whether the query ran, the inner optional whether C001 was found.
    auto stored = loadParty(gui.db(), Party::Customer, u"C001"_s);
    QVERIFY(stored.ok() && stored->has_value());
    // Only the bare picture name is stored, not the folder.
    QCOMPARE((*stored)->head.text(u"Arpictpath"_s), m_face);
    QCOMPARE((*stored)->head.text(u"Arbirthday"_s), u"05/03/1980"_s);
    QCOMPARE((*stored)->head.text(u"Argroupdes"_s), u"ลูกค้าพิเศษ"_s);
    QCOMPARE((*stored)->head.date(u"Passportissue"_s), QDate(2024, 2, 29));
    QCOMPARE((*stored)->head.date(u"Passportexpire"_s), QDate(2029, 3, 1));
    QCOMPARE((*stored)->contacts.size(), 2);
    QCOMPARE((*stored)->options.size(), 3);
    // The screen keeps the customer, so a second add is a duplicate.
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), u"ข้อมูลซ้ำโปรดตรวจสอบ"_s);

    // Found again through the lookup, the screen shows the stored lists without blank rows.
    test::pressKey(screen, Qt::Key_F6);
    QCOMPARE(text(screen, u"EdArname"_s), QString());
    QCOMPARE(text(screen, u"EdArbirthday"_s), gui.session().todayText());
    // By name, call name, birthday and code, each recall fills the whole screen.
    for (int mode = 1; mode <= 4; ++mode) {
        test::pressKey(screen, Qt::Key_F6);
        test::child<QPushButton>(screen, u"BtnSeek"_s)->click();
        QWidget* lookup = gui.window().findScreen(u"Frm_seekarcode"_s);
        test::child<QComboBox>(lookup, u"ComboDay"_s)->setCurrentText(u"05"_s);
        test::child<QComboBox>(lookup, u"ComboMonth"_s)->setCurrentText(u"03"_s);
        const QStringList texts{u"สมศรี"_s, u"ศร"_s, QString(), u"c001"_s};
        pickInLookup(gui, u"Frm_seekarcode"_s, mode, texts.at(mode - 1));
        QCOMPARE(text(screen, u"EdArname"_s), u"สมศรี มีสุข"_s);
    }
    // After the recalls the lists hold only the stored rows: 2 contacts and 3 options, no blank
    // rows.
    QCOMPARE(contacts->rowCount(), 2);
    QCOMPARE(options->rowCount(), 3);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboPricetype"_s)->currentText(), u"A"_s);
    QVERIFY(test::child<PictureView>(screen, u"ImageArpict"_s)->hasPicture());

    type(screen, u"EdArname"_s, u"สมศรี ใหม่"_s);
    // F3 stores the new name; the only customer holds it, so the unfiltered SELECT reads it back.
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(gui.messages().lastNotice(), u"ข้อมูลซ้ำโปรดตรวจสอบ"_s); // nothing new
    QCOMPARE(text(screen, u"EdArcode"_s), QString());              // cleared after the change
    QCOMPARE(db::scalar(gui.db(), u"SELECT Arname FROM Arcode"_s).value().toString(), u"สมศรี ใหม่"_s);

    // The code is typed again because the change cleared the screen; F5 prints the customer named
    // in EdArcode.
    type(screen, u"EdArcode"_s, u"C001"_s);
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed.documents.size(), 1);
    QVERIFY(printed.texts().contains(u"รายละเอียดประวัติลูกค้า"_s));
    // The sheet shows the title and the new name joined with no space.
    QVERIFY(printed.texts().contains(u"คุณสมศรี ใหม่"_s));
    QCOMPARE(printed.pictures(), 1); // the photo; the map has no file
    QVERIFY(printed.documents.last().warnings.isEmpty());

    gui.messages().clear();
    // F4 asks once, then removes the head row and both lists of the customer.
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(gui.messages().questions(), QStringList{u"ต้องการลบข้อมูลนี้หรือไม่?"_s});
    for (const QString& table : {u"Arcode"_s, u"Arcontact"_s, u"Aroption"_s})
        QCOMPARE(db::scalar(gui.db(), u"SELECT COUNT(*) FROM "_s + table).value().toInt(), 0);
    type(screen, u"EdArcode"_s, u"C001"_s);
    test::pressKey(screen, Qt::Key_F5);
    // Printing the deleted code gives this notice, with its trailing space, and adds no document.
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
    QCOMPARE(printed.documents.size(), 1);
}

void PartyScreensTest::customerLookupModes() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // Birthdays chosen so day 05 matches C1 and C2, month 07 matches C2 and C3, and both together
    // match only C2.
    for (const auto& [code, name, birthday] :
         {std::tuple{u"C1"_s, u"Somsri"_s, u"05/03/1980"_s}, std::tuple{u"C2"_s, u"Anan"_s, u"05/07/1990"_s},
          std::tuple{u"C3"_s, u"Anong"_s, u"12/07/1985"_s}}) {
        PartyRecord rec;
        rec.head.set(u"Arcode"_s, code);
        rec.head.set(u"Arname"_s, name);
        rec.head.set(u"Arbirthday"_s, birthday);
        Row c;
        c.set(u"Arcontactname"_s, QString(u"contact "_s + name));
        rec.contacts << c;
        QVERIFY(addParty(gui.db(), Party::Customer, rec).ok());
    }
    QWidget* screen = gui.openByMenu(u"M008"_s);
    test::child<QPushButton>(screen, u"BtnSeek"_s)->click();
    auto* lookup = qobject_cast<PartyLookup*>(gui.window().findScreen(u"Frm_seekarcode"_s));
    QVERIFY(lookup);
    auto* day = test::child<QComboBox>(lookup, u"ComboDay"_s);
    auto* month = test::child<QComboBox>(lookup, u"ComboMonth"_s);
    // The day and month combos show only in birthday mode (RadioButton3), where EdSeek is hidden.
    QVERIFY(!day->isVisibleTo(lookup));
    test::child<QRadioButton>(lookup, u"RadioButton3"_s)->click();
    QVERIFY(day->isVisibleTo(lookup));
    QVERIFY(!test::child<QLineEdit>(lookup, u"EdSeek"_s)->isVisibleTo(lookup));

    struct Case {
        QString day, month;
        int customers;
    };
    // A first combo text used on its own, as in the first case, leaves that part unfiltered,
    // giving all 3 customers; the other cases narrow to 2, 2 and 1.
    for (const Case& c : {Case{u"ทั้งหมด"_s, u"ทั้งหมด"_s, 3}, Case{u"05"_s, u"ทั้งหมด"_s, 2},
                          Case{u"ทั้งหมด"_s, u"07"_s, 2}, Case{u"05"_s, u"07"_s, 1}}) {
        day->setCurrentText(c.day);
        month->setCurrentText(c.month);
        test::pressKey(lookup, Qt::Key_F7);
        QCOMPARE(lookup->partyCount(), c.customers);
    }
    // The two lists follow each other.
    lookup->selectContact(0);
    QCOMPARE(lookup->partyCount(), 1);
    test::child<QRadioButton>(lookup, u"RadioButton1"_s)->click();
    // zzz matches no name, so choose() has nothing to pick and shows its notice.
    type(lookup, u"EdSeek"_s, u"zzz"_s);
    test::pressKey(lookup, Qt::Key_F7);
    gui.messages().clear();
    lookup->choose();
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลที่ต้องการเลือก"_s);
    // A caller the lookup does not serve gets nothing; the lookup just closes.
    QPointer<PartyLookup> guard = lookup;
    QLineEdit stranger;
    stranger.setObjectName(u"EdArcode"_s);
    // The stranger edit has the customer code field's name but an unknown caller screen, so
    // choose() fills nothing.
    lookup->setCaller(&stranger, u"Frm_unknown"_s);
    type(lookup, u"EdSeek"_s, u"A"_s);
    test::pressKey(lookup, Qt::Key_F7);
    lookup->choose();
    // QTRY_VERIFY runs the event loop until the lookup's deferred delete has happened.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(stranger.text(), QString());
}

void PartyScreensTest::supplierWithItsCity() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // Two cities, each with its country and continent codes and descriptions.
    test::seedRows(gui.db(),
                   test::cityRows({{u"BKK"_s, u"Bangkok"_s, u"TH"_s, u"Thailand"_s, u"AS"_s, u"Asia"_s},
                                   {u"PAR"_s, u"Paris"_s, u"FR"_s, u"France"_s, u"EU"_s, u"Europe"_s}}));
    // Numbering with width 4 and the supplier counter for AP at 7; reloadCompany makes the session
    // see both.
    test::setNumbering(gui.db(), u"Y"_s, 4);
    test::setCounter(gui.db(), numbering::Kind::Supplier, u"AP"_s, 7);
    gui.session().reloadCompany();
    int prints = 0;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) {
        ++prints;
        QVERIFY(printing::layoutReport(job).ok());
    });

    QWidget* screen = gui.openByMenu(u"M012"_s);
    QCOMPARE(screen->objectName(), u"Frm_apcode"_s);
    test::child<QPushButton>(screen, u"BtnRunning"_s)->click();
    // BtnRunning proposes the next number: 7 + 1 = 8, padded to four digits, gives AP0008.
    QCOMPARE(text(screen, u"EdApcode"_s), u"AP0008"_s);
    type(screen, u"EdApname"_s, u"โรงแรมริมน้ำ"_s);
    type(screen, u"EdApcallname"_s, u"ริมน้ำ"_s);
    // The city lookup fills city, country and continent.
    test::child<QPushButton>(screen, u"BtnSeekcity"_s)->click();
    // Mode 1 text Bang matches Bangkok; picking it fills city, country and continent.
    pickInLookup(gui, u"Frm_seekcitycode"_s, 1, u"Bang"_s);
    // Edcountdes receives the continent description.
    QCOMPARE(text(screen, u"Edcountdes"_s), u"Asia"_s);
    QCOMPARE(text(screen, u"Edcountrycode"_s), u"TH"_s);
    kit::WorkingSet* contacts = listOf(screen, u"Apcontact"_s);
    setCell(contacts, 0, u"Apcontactname"_s, u"Front desk"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    // Saving AP0008 advances the stored counter to 8.
    QCOMPARE(db::scalar(gui.db(), u"SELECT Apcoderun FROM Docno"_s).value().toInt(), 8);

    // A second supplier in Paris; recalling the first shows its own city again.
    test::pressKey(screen, Qt::Key_F6);
    // A code typed by hand, so the counter is not used.
    type(screen, u"EdApcode"_s, u"AP9"_s);
    type(screen, u"EdApname"_s, u"Hotel Paris"_s);
    type(screen, u"Edcitycode"_s, u"par"_s);
    test::pressKey(screen, Qt::Key_Return);
    QCOMPARE(text(screen, u"Edcountrydes"_s), u"France"_s);
    // An unknown city code empties all six city, country and continent fields.
    type(screen, u"Edcitycode"_s, u"XXX"_s);
    test::pressKey(screen, Qt::Key_Return);
    QCOMPARE(text(screen, u"Edcitycode"_s), QString()); // an unknown city empties all six
    QCOMPARE(text(screen, u"Edcountrydes"_s), QString());
    type(screen, u"Edcitycode"_s, u"PAR"_s);
    test::pressKey(screen, Qt::Key_Return);
    test::pressKey(screen, Qt::Key_F2);

    // Mode 1 and 2 texts match only the first supplier; in mode 3 both match, and AP0008 comes
    // first because '0' sorts before '9'.
    for (int mode = 1; mode <= 4; ++mode) {
        test::pressKey(screen, Qt::Key_F6);
        test::child<QPushButton>(screen, u"BtnSeek"_s)->click();
        // Both suppliers were founded today, as the cleared screen proposes; the list is in code order.
        const QStringList texts{u"โรงแรม"_s, u"ริม"_s, QString(), u"ap0008"_s};
        pickInLookup(gui, u"Frm_seekapcode"_s, mode, texts.at(mode - 1));
        QCOMPARE(text(screen, u"EdApcode"_s), u"AP0008"_s);
    }
    // The recalled supplier shows its own city, Bangkok, not the Paris typed last.
    QCOMPARE(text(screen, u"Edcitydes"_s), u"Bangkok"_s);
    QCOMPARE(listOf(screen, u"Apcontact"_s)->rowCount(), 1);
    type(screen, u"EdApcallname"_s, u"ริมโขง"_s);
    test::pressKey(screen, Qt::Key_F3);
    QCOMPARE(db::scalar(gui.db(), u"SELECT Apcallname FROM Apcode WHERE Apcode = ?"_s, {u"AP0008"_s})
                 .value()
                 .toString(),
             u"ริมโขง"_s);
    type(screen, u"EdApcode"_s, u"AP0008"_s);
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(prints, 1);
    // F4 deletes AP0008 and its contact; AP9 had no contacts and remains the one supplier.
    test::pressKey(screen, Qt::Key_F4);
    QCOMPARE(db::scalar(gui.db(), u"SELECT COUNT(*) FROM Apcontact"_s).value().toInt(), 0);
    QCOMPARE(db::scalar(gui.db(), u"SELECT COUNT(*) FROM Apcode"_s).value().toInt(), 1);
}

void PartyScreensTest::employeeLogsInWithHisPassword() {
    MER_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    test::seedCodeTable(gui.db(), "Departcode", {{u"SALE"_s, u"ฝ่ายขาย"_s}});
    test::seedCodeTable(gui.db(), "Positioncode", {{u"MGR"_s, u"ผู้จัดการ"_s}});
    PrintedSheets printed;
    kit::setPrintPresenter([&](QWidget*, const printing::PrintJob& job) {
        auto doc = printing::layoutReport(job);
        QVERIFY(doc.ok());
        printed.documents << *doc;
    });
    // Logs in with the code and name joined by a colon, as the login identifier, and reports
    // whether the password was accepted.
    auto login = [&](const QString& password) {
        auto r = shell::tryLogin(gui.db(), gui.session().settings(), u"P001:สมชาย"_s, password);
        return r.ok() && r->accepted;
    };

    QWidget* screen = gui.openByMenu(u"M002"_s);
    QCOMPARE(screen->objectName(), u"Frm_personcode"_s);
    type(screen, u"EdPersoncode"_s, u"p001"_s);
    type(screen, u"EdPersonname"_s, u"สมชาย"_s);
    // Empty text clears the department code before F7 opens the department lookup from that field.
    type(screen, u"EdDepartcode"_s, {});
    test::pressKey(screen, Qt::Key_F7);
    pickInLookup(gui, u"Frm_seekdepartcode"_s, 1, u"ฝ่าย"_s);
    QCOMPARE(text(screen, u"EdDepartcode"_s), u"SALE"_s);
    QCOMPARE(text(screen, u"EdDepartdes"_s), u"ฝ่ายขาย"_s);
    test::child<QPushButton>(screen, u"BtnSeekposition"_s)->click();
    pickInLookup(gui, u"Frm_seekpositioncode"_s, 4, u"MGR"_s);
    QCOMPARE(text(screen, u"EdPositiondes"_s), u"ผู้จัดการ"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboPrguser"_s)->currentText(), u"Y"_s);
    type(screen, u"EdPassword"_s, u"first"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().notices(), QStringList());
    QCOMPARE(text(screen, u"EdPersoncode"_s), QString()); // the staff screen clears after an add
    // The password typed at the add is the one that logs in.
    QVERIFY(login(u"first"_s));

    // Recalled, the password field stays empty; saving it empty keeps the password.
    test::child<QPushButton>(screen, u"BtnSeekperson"_s)->click();
    pickInLookup(gui, u"Frm_seekpersoncode"_s, 1, u"สม"_s);
    QCOMPARE(text(screen, u"EdPositioncode"_s), u"MGR"_s);
    QCOMPARE(text(screen, u"EdPassword"_s), QString());
    type(screen, u"EdPersonnickname"_s, u"ชาย"_s);
    test::pressKey(screen, Qt::Key_F3);
    QVERIFY(login(u"first"_s));

    // F7 from the code field opens the same lookup; mode 4 searches by code.
    type(screen, u"EdPersoncode"_s, u"P001"_s);
    test::pressKey(screen, Qt::Key_F7);
    pickInLookup(gui, u"Frm_seekpersoncode"_s, 4, u"P001"_s);
    type(screen, u"EdPassword"_s, u"second"_s);
    test::pressKey(screen, Qt::Key_F3);
    // Only the newly typed password works after the change.
    QVERIFY(!login(u"first"_s));
    QVERIFY(login(u"second"_s));

    // The staff sheet lists every employee, never the password.
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(printed.documents.size(), 1);
    const QStringList texts = printed.texts();
    // The staff sheet shows the department code and description joined by " - " and the nickname.
    QVERIFY(texts.contains(u"SALE - ฝ่ายขาย"_s));
    QVERIFY(texts.contains(u"ชาย"_s));
    // The value stored in Password must appear in no text of the sheet, nor the plain password.
    const QString hash = db::scalar(gui.db(), u"SELECT Password FROM Personcode"_s).value().toString();
    for (const QString& t : texts)
        QVERIFY(!t.contains(hash) && !t.contains(u"second"_s));

    type(screen, u"EdPersoncode"_s, u"P001"_s);
    test::pressKey(screen, Qt::Key_F4);
    // After the delete the login fails and printing finds nobody.
    QVERIFY(!login(u"second"_s));
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
}

void PartyScreensTest::missingPictureIsHiddenQuietly() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    db::Settings settings = gui.session().settings();
    settings.pictureFolder = m_pictures.path();
    gui.session().setSettings(settings);
    // A file that is not an image, and one that is gone.
    QFile fake(m_pictures.filePath(u"fake.jpg"_s));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture");
    fake.close();
    QWidget* screen = gui.openByMenu(u"M002"_s);
    auto* view = test::child<PictureView>(screen, u"ImagePersonpict"_s);
    // Codes are the first four letters upper-cased: FAKE, GONE and FACE; recall is given the
    // lower-case form.
    for (const QString& name : {u"fake.jpg"_s, u"gone.jpg"_s, m_face}) {
        PartyRecord rec;
        rec.head.set(u"Personcode"_s, name.left(4).toUpper());
        rec.head.set(u"Personname"_s, name);
        rec.head.set(u"Personpictpath"_s, name);
        QVERIFY(addParty(gui.db(), Party::Employee, rec).ok());
        gui.messages().clear();
        QVERIFY(qobject_cast<PartyScreen*>(screen)->recall(name.left(4)));
        // Only the real image shows; the fake and the missing file hide the view and raise no
        // notice.
        QCOMPARE(view->hasPicture(), name == m_face);
        QCOMPARE(gui.messages().notices(), QStringList());
    }
    // The file dialog's choice is stored by its name in the pictures folder.
    setPictureChooser([&](QWidget*, const QString& folder) { return QDir(folder).filePath(m_face); });
    test::child<QPushButton>(screen, u"ButtonOpenpicture"_s)->click();
    // Reset so no later test gets the stub.
    setPictureChooser({});
    QCOMPARE(text(screen, u"EdPersonpictpath"_s), m_face);
    QVERIFY(view->hasPicture());
}

void PartyScreensTest::lookupsServeTheirOtherCallers() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // One supplier, one employee and one customer for the lookups to find.
    PartyRecord hotel;
    hotel.head.set(u"Apcode"_s, u"H1"_s);
    hotel.head.set(u"Apname"_s, u"Riverside"_s);
    hotel.head.set(u"Apaddr1"_s, u"1 River Road"_s);
    hotel.head.set(u"Aptel"_s, u"02-111"_s);
    QVERIFY(addParty(gui.db(), Party::Supplier, hotel).ok());
    PartyRecord guide;
    guide.head.set(u"Personcode"_s, u"G1"_s);
    guide.head.set(u"Persontitle"_s, u"นาย"_s);
    guide.head.set(u"Personname"_s, u"Guide"_s);
    QVERIFY(addParty(gui.db(), Party::Employee, guide).ok());
    PartyRecord customer;
    customer.head.set(u"Arcode"_s, u"C1"_s);
    customer.head.set(u"Arname"_s, u"Anan"_s);
    customer.head.set(u"Aremail"_s, u"anan@example.com"_s);
    QVERIFY(addParty(gui.db(), Party::Customer, customer).ok());

    // The tour programme's lists take a supplier and a tour leader into their focused row.
    auto* tour = qobject_cast<tours::TourListScreen*>(gui.openByMenu(u"M100"_s));
    QVERIFY(tour);
    // Each entry: the tour list, the column that asks for a lookup, the lookup screen, its search
    // text, a column the pick fills and the value expected there.
    const struct {
        tours::TourList list;
        const char16_t* column;
        const char16_t* lookup;
        const char16_t* text;
        const char16_t* filled;
        const char16_t* expected;
    } lists[] = {
        {tours::TourList::Hotel, u"HotelApcode", u"Frm_seekapcode", u"River", u"HotelApname", u"Riverside"},
        {tours::TourList::Agency, u"AgencyApcode", u"Frm_seekapcode", u"River", u"AgencyAptel", u"02-111"},
        {tours::TourList::Reader, u"Personcode", u"Frm_seekpersoncode", u"Gu", u"Personname", u"Guide"},
    };
    for (const auto& l : lists) {
        kit::Grid* grid = tour->grid(l.list);
        grid->setCurrentCell(1, QString::fromUtf16(l.column));
        // The signal is emitted as the grid would for row 1; only that row is filled, and row 0
        // stays empty.
        emit grid->lookupRequested(1, QString::fromUtf16(l.column));
        pickInLookup(gui, QString::fromUtf16(l.lookup), 1, QString::fromUtf16(l.text));
        QCOMPARE(grid->set()->text(1, QString::fromUtf16(l.filled)), QString::fromUtf16(l.expected));
        QCOMPARE(grid->set()->text(0, QString::fromUtf16(l.filled)), QString());
    }

    // The tour sale takes the customer into its head fields.
    QWidget* sale = gui.window().openScreen(u"Frm_saletour"_s);
    QVERIFY(sale);
    QVERIFY(kit::openLookup(gui.window(), u"Frm_seekarcode"_s, sale));
    pickInLookup(gui, u"Frm_seekarcode"_s, 4, u"C1"_s);
    QCOMPARE(text(sale, u"EdArname"_s), u"Anan"_s);
    // The customer's Aremail lands in the sale's EdArmail.
    QCOMPARE(text(sale, u"EdArmail"_s), u"anan@example.com"_s);
}

void PartyScreensTest::printTargets_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("printed"); // empty: nothing to print
    QTest::newRow("customer") << u"arcode"_s << u"c1"_s << u"คุณสมศรี"_s;
    QTest::newRow("unknown customer") << u"arcode"_s << u"C9"_s << QString();
    QTest::newRow("supplier") << u"apcode"_s << u"S1"_s << u"โรงแรม"_s;
    // No key is given for staff; the sheet shows the department as "N1 - " followed by its
    // description.
    QTest::newRow("staff") << u"personcode"_s << QString() << u"N1 - ไม่มีสิทธิ์"_s;
}

void PartyScreensTest::printTargets() {
    QFETCH(QString, target);
    QFETCH(QString, key);
    QFETCH(QString, printed);
    // Each row uses its own fresh SQLite database, with no screens.
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    registerPartyPrintTargets();
    PartyRecord customer;
    customer.head.set(u"Arcode"_s, u"C1"_s);
    customer.head.set(u"Artitle"_s, u"คุณ"_s);
    customer.head.set(u"Arname"_s, u"สมศรี"_s);
    customer.head.set(u"Arpictpath"_s, m_face);
    QVERIFY(addParty(fx.db(), Party::Customer, customer).ok());
    PartyRecord supplier;
    supplier.head.set(u"Apcode"_s, u"S1"_s);
    supplier.head.set(u"Apname"_s, u"โรงแรม"_s);
    // The supplier's map file does not exist, which should give one layout warning.
    supplier.head.set(u"Apmappath"_s, u"gone.gif"_s);
    QVERIFY(addParty(fx.db(), Party::Supplier, supplier).ok());
    PartyRecord employee;
    employee.head.set(u"Personcode"_s, u"E1"_s);
    employee.head.set(u"Departcode"_s, u"N1"_s);
    employee.head.set(u"Departdes"_s, u"ไม่มีสิทธิ์"_s);
    employee.head.set(u"Password"_s, u"secret"_s);
    QVERIFY(addParty(fx.db(), Party::Employee, employee).ok());

    const printing::PrintTarget* print = printing::PrintTargets::instance().find(target);
    QVERIFY(print);
    // The fourth value is the company text every sheet must show, the fifth the folder that
    // picture names resolve from.
    auto outcome = (*print)({fx.db(), key, 0, u"บริษัท"_s, m_pictures.path(), {}});
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    // An empty expected text means no job, only the nothing-to-print message.
    if (printed.isEmpty()) {
        QVERIFY(!outcome->job);
        QCOMPARE(outcome->nothingToPrint, u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
        return;
    }
    QVERIFY(outcome->job);
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    PrintedSheets sheets;
    sheets.documents << *doc;
    QVERIFY(sheets.texts().contains(printed));
    QVERIFY(sheets.texts().contains(u"บริษัท"_s));
    // A picture that is there prints; one that is gone is left out with a note, not a failure.
    QCOMPARE(sheets.pictures(), target == u"arcode" ? 1 : 0);
    QCOMPARE(doc->warnings.size(), target == u"apcode" ? 1 : 0);
}

// A customer typed and not stored: closing asks; "cancel" keeps the screen
// as typed, "save" adds the customer. A customer shown as stored and left
// unchanged closes without a question.
void PartyScreensTest::unsavedCustomerAsksBeforeClosing() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // The QPointer shows whether closing deleted the screen.
    QPointer<QWidget> screen = gui.openByMenu(u"M008"_s);
    QVERIFY(screen);
    type(screen, u"EdArcode"_s, u"c009"_s);
    type(screen, u"EdArname"_s, u"สมศรี มีสุข"_s);
    gui.messages().clear();
    // Queued answers: the first close gets Cancel, the second Save.
    gui.messages().answerSave({kit::SaveAnswer::Cancel, kit::SaveAnswer::Save});
    // The screen lives in a parent frame; closing the frame asks the question.
    auto* frame = screen->parentWidget();
    frame->close();
    QCOMPARE(gui.messages().questions(), QStringList{kit::messages::unsavedChanges});
    QVERIFY(screen);
    QCOMPARE(text(screen, u"EdArname"_s), u"สมศรี มีสุข"_s);
    // The second close saves the typed customer under the upper-cased code C009 and, once deferred
    // deletes run, removes the screen.
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(screen.isNull());
    QCOMPARE(db::scalar(gui.db(), u"SELECT Arname FROM Arcode WHERE Arcode = 'C009'"_s)->toString(),
             u"สมศรี มีสุข"_s);

    screen = gui.openByMenu(u"M008"_s);
    // A recalled and unchanged customer closes with no question.
    QVERIFY(qobject_cast<PartyScreen*>(screen.data())->recall(u"C009"_s));
    gui.messages().clear();
    screen->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(screen.isNull());
    QCOMPARE(gui.messages().questions(), QStringList());
}

// A full application main, since the tests create widgets.
QTEST_MAIN(PartyScreensTest)
#include "test_partyscreens.moc"
