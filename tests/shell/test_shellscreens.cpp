// The company, numbering and rights screens driven as a user would, on the
// real main window.

#include "support/guifixture.h"
#include "support/seed.h"

#include "core/password.h"
#include "db/sql.h"
#include "kit/preview/previewwindow.h"
#include "printing/pagedump.h"
#include "services/numbering.h"
#include "shell/shellscreens.h"

#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace mer;
using numbering::Kind;

// Only the shell screens are registered here: the company, numbering and rights screens reached
// through M300, M301 and M302. The _data slots make the marked tests run once per backend row.
class ShellScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerShellScreens(); }
    void companyChangesCountAtOnce_data() { test::addBackendColumn(), test::addBackendRows(); }
    void companyChangesCountAtOnce();
    void companyWithoutItsRow();
    void setdocSavesPrefixesAndCounters();
    void rightsHideItemsAtTheNextLogin_data() { test::addBackendColumn(), test::addBackendRows(); }
    void rightsHideItemsAtTheNextLogin();
    void rightsMoveButtons();
    void rightsPrint();
    void soundModulePlaysAndStops();
};

namespace {

// The choice is matched by exact text through findText. setCurrentIndex emits the combo's index
// signals as a user's choice would, so the rights screen reloads the chosen user's list and clears
// its password field.
void choose(QWidget* screen, const QString& combo, const QString& text) {
    auto* c = test::child<QComboBox>(screen, combo);
    QVERIFY2(c, qPrintable(combo));
    const int index = c->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    c->setCurrentIndex(index);
}

// A failed proposal comes back as "error: …" text, so it shows in the QCOMPARE output. An empty
// string is a normal result when numbering is switched off, as the rundoc N case expects.
QString proposal(db::Database& db, Kind kind) {
    auto p = numbering::propose(db, kind);
    return p ? p->number : u"error: "_s + p.error();
}

// A missing field yields "<missing name>", so the comparison fails with the field's name visible.
QString text(QWidget* screen, const QString& name) {
    auto* e = test::child<QLineEdit>(screen, name);
    return e ? e->text() : u"<missing %1>"_s.arg(name);
}

// Saves with F2 and waits for the screen to close itself.
void saveAndClose(QWidget* screen) {
    // The screen deletes itself after a successful F2 save. If it asks a question or refuses, it
    // stays alive and this poll times out.
    QPointer<QWidget> guard(screen);
    test::pressKey(screen, Qt::Key_F2);
    QTRY_VERIFY(guard.isNull());
}

// The password is stored through hashPassword, so the plain text can later be typed at login or on
// the rights screen and match.
void addUser(db::Database& db, const QString& code, const QString& name, const QString& password) {
    test::addStaff(db, code, name, hashPassword(password));
}

// Finds an exact match of the code in any cell, then makes column 0 of that row the current cell.
void selectCode(QTableWidget* grid, const QString& code) {
    const auto found = grid->findItems(code, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(code));
    grid->setCurrentCell(found.first()->row(), 0);
}

// Reads column 0 in row order, so comparisons see the screen's own order; storedRights below sorts
// by Menucode instead.
QStringList codes(QTableWidget* grid) {
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->item(row, 0)->text();
    return out;
}

// Returns the user's stored codes sorted by Menucode. The list is empty both when no rows exist
// and when the query fails.
QStringList storedRights(db::Database& db, const QString& user) {
    QStringList out;
    auto q = db::run(db, u"SELECT Menucode FROM Usercode WHERE Usercode = ? ORDER BY Menucode"_s, {user});
    while (q && q->next())
        out << db::text(q->value(0));
    return out;
}

} // namespace

// Starting defaults: tax 7.00, 3 digits, rundoc Y, tax type 1, and customer proposal AR001 (prefix
// AR plus counter 1 padded to 3 digits). After saving 5 digits the same counter gives AR00001 at
// once, with no reload or restart. Rundoc N then turns proposals off, so both come back empty.
void ShellScreensTest::companyChangesCountAtOnce() {
    MER_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());

    QWidget* screen = gui.openByMenu(u"M300"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"Frm_company"_s);
    QCOMPARE(screen->windowTitle(), u"บันทึกการตั้งชื่อกิจการและค่าเริ่มต้นระบบ"_s);
    QCOMPARE(text(screen, u"EdTaxrate"_s), u"7.00"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboRunningdigit"_s)->currentText(), u"3"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboRundoc"_s)->currentText(), u"Y"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboCompanytaxtype"_s)->currentText(), u"1 : รวมใน"_s);
    QCOMPARE(proposal(gui.db(), Kind::Customer), u"AR001"_s);

    // Answering No keeps everything as it was, screen included.
    test::typeInto(screen, u"EdTaxrate"_s, u"10"_s);
    // Queues one No for the save confirmation. Exactly one question must be asked, and the rate
    // and the screen must both stay unchanged.
    gui.messages().answer({false});
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().questions(), QStringList{u"ต้องการบันทึกข้อมูลนี้หรือไม่?"_s});
    QCOMPARE(gui.session().company().taxRate, 7.0);
    QVERIFY(gui.window().findScreen(u"Frm_company"_s));

    test::child<QLineEdit>(screen, u"EdCompanyname"_s)
        ->setText(u"บริษัท ทัวร์ดี จำกัด"_s); // keyClicks is ASCII only
    choose(screen, u"ComboRunningdigit"_s, u"5"_s);
    choose(screen, u"ComboCompanytaxtype"_s, u"2 : แยกนอก"_s);
    // One save must emit companyChanged exactly once. The window title keeps the user part and
    // does not take the new company name.
    QSignalSpy changed(&gui.session(), &kit::Session::companyChanged);
    saveAndClose(screen);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(gui.session().company().taxRate, 10.0);
    QCOMPARE(gui.session().company().runningDigit, 5);
    QCOMPARE(gui.session().company().name, u"บริษัท ทัวร์ดี จำกัด"_s);
    QCOMPARE(gui.session().company().taxType, u"2"_s);
    QCOMPARE(gui.window().windowTitle(), u"Kestrune Meridane : Admin - Kestrune"_s);
    // The next draw is five digits wide, and the counters were not touched.
    QCOMPARE(proposal(gui.db(), Kind::Customer), u"AR00001"_s);
    QCOMPARE(proposal(gui.db(), Kind::TourSale), u"TS00001"_s);

    screen = gui.openByMenu(u"M300"_s);
    // The typed "10" comes back formatted with two decimals, "10.00".
    QCOMPARE(text(screen, u"EdTaxrate"_s), u"10.00"_s);
    choose(screen, u"ComboRundoc"_s, u"N"_s);
    saveAndClose(screen);
    QCOMPARE(gui.session().company().rundoc, u"N"_s);
    QCOMPARE(proposal(gui.db(), Kind::Customer), QString());
    QCOMPARE(proposal(gui.db(), Kind::TourSale), QString());
}

// With no Company row, the screen opens on defaults: empty name, 3 digits, rundoc Y, and no tax
// type chosen (index -1). Saving must insert exactly one row and pass the name on to the session.
void ShellScreensTest::companyWithoutItsRow() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QVERIFY(db::execute(gui.db(), u"DELETE FROM Company"_s).ok());
    QWidget* screen = gui.openByMenu(u"M300"_s);
    QVERIFY(screen);
    QCOMPARE(text(screen, u"EdCompanyname"_s), QString());
    QCOMPARE(test::child<QComboBox>(screen, u"ComboRunningdigit"_s)->currentText(), u"3"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboRundoc"_s)->currentText(), u"Y"_s);
    QCOMPARE(test::child<QComboBox>(screen, u"ComboCompanytaxtype"_s)->currentIndex(), -1);

    test::child<QLineEdit>(screen, u"EdCompanyname"_s)->setText(u"ทัวร์ดี"_s);
    saveAndClose(screen);
    QCOMPARE(db::scalar(gui.db(), u"SELECT COUNT(*) FROM Company"_s)->toInt(), 1);
    QCOMPARE(db::scalar(gui.db(), u"SELECT Companyname FROM Company"_s)->toString(), u"ทัวร์ดี"_s);
    QCOMPARE(gui.session().company().name, u"ทัวร์ดี"_s);
}

void ShellScreensTest::setdocSavesPrefixesAndCounters() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    QWidget* screen = gui.openByMenu(u"M301"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"Frm_setdoc"_s);
    QCOMPARE(screen->windowTitle(), u"บันทึกการตั้งเลขที่เอกสาร"_s);
    // Every numbering kind needs one field named "Ed" plus its prefix column and one named "Ed"
    // plus its counter column. A kind added without both fields fails here.
    for (Kind kind : numbering::allKinds()) {
        const auto& k = numbering::info(kind);
        QVERIFY(test::child<QLineEdit>(screen, u"Ed"_s + QString::fromLatin1(k.prefixColumn)));
        QVERIFY(test::child<QLineEdit>(screen, u"Ed"_s + QString::fromLatin1(k.counterColumn)));
    }
    QStringList labels;
    for (QLabel* l : screen->findChildren<QLabel*>())
        labels << l->text();
    QVERIFY(labels.contains(u"เลขที่รหัสสินค้า "_s));
    QVERIFY(labels.contains(u"เลขที่การจัด Rooming List"_s));
    QCOMPARE(text(screen, u"EdArcoderef"_s), u"AR"_s);
    QCOMPARE(text(screen, u"EdSaletourrun"_s), u"0"_s);

    // Prefixes are upper-cased as typed, so "ar-" becomes "AR-", and "pkg" later becomes "PKG".
    test::typeInto(screen, u"EdArcoderef"_s, u"ar-"_s);
    QCOMPARE(text(screen, u"EdArcoderef"_s), u"AR-"_s);
    test::typeInto(screen, u"EdArcoderun"_s, u"41x"_s); // only digits are taken
    QCOMPARE(text(screen, u"EdArcoderun"_s), u"41"_s);
    test::typeInto(screen, u"EdSalepackRef"_s, u"pkg"_s);
    saveAndClose(screen);
    // The stored counter is 41, so the next number is 42, padded to the default 3 digits: AR-042.
    QCOMPARE(proposal(gui.db(), Kind::Customer), u"AR-042"_s);
    QCOMPARE(proposal(gui.db(), Kind::PackageSale), u"PKG001"_s);
}

// The fixture is built here from the fetched backend name instead of the macro. When that backend
// cannot be used, the test is skipped rather than failed.
void ShellScreensTest::rightsHideItemsAtTheNextLogin() {
    QFETCH(QString, backend);
    auto gui = std::make_unique<test::GuiFixture>(backend);
    if (!gui->ok())
        QSKIP(qPrintable(gui->skipReason()));
    addUser(gui->db(), u"P1"_s, u"สมชาย"_s, u"pw"_s);
    QVERIFY(gui->loginAsMaintainer());
    QWidget* screen = gui->openByMenu(u"M302"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"Frm_usercode"_s);
    auto* menu = test::child<QTableWidget>(screen, u"GridMenu"_s);
    auto* denied = test::child<QTableWidget>(screen, u"GridDenied"_s);
    QVERIFY(menu && denied);
    choose(screen, u"ComboUser"_s, u"P1:สมชาย"_s);
    selectCode(menu, u"M101"_s);
    test::child<QPushButton>(screen, u"BtnAddItem"_s)->click();
    selectCode(menu, u"M020"_s); // position 20 of group 0: the item Package3
    test::child<QPushButton>(screen, u"BtnAddItem"_s)->click();
    QCOMPARE(codes(denied), (QStringList{u"M101"_s, u"M020"_s}));

    // A wrong password saves nothing.
    test::typeInto(screen, u"EdPass"_s, u"PW"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui->messages().lastNotice(), u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ "_s);
    QVERIFY(storedRights(gui->db(), u"P1"_s).isEmpty());

    gui->messages().clear();
    test::typeInto(screen, u"EdPass"_s, u"pw"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui->messages().notices(), QStringList());
    // The stored rows come back sorted (M020, M101), while the grid keeps the order the items were
    // added (M101, M020).
    QCOMPARE(storedRights(gui->db(), u"P1"_s), (QStringList{u"M020"_s, u"M101"_s}));
    QCOMPARE(codes(denied), (QStringList{u"M101"_s, u"M020"_s})); // the screen keeps its contents

    // His next login: a new run of the program on the same database.
    const QString dataDir = gui->session().dataDir();
    const db::Settings settings = gui->session().settings();
    gui->window().close();
    kit::Session session(dataDir, settings);
    shell::MainWindow window(session);
    QSignalSpy started(&window, &shell::MainWindow::started);
    window.show();
    QVERIFY(started.wait(10000));
    QVERIFY(started.first().first().toBool());
    QWidget* login = window.loginWindow();
    QVERIFY(login);
    test::child<QComboBox>(login, u"ComboUser"_s)->setCurrentText(u"P1:สมชาย"_s);
    test::child<QLineEdit>(login, u"EdPass"_s)->setText(u"pw"_s);
    // The login goes through the real OK button. Completion is polled because the session may
    // become logged in only after the click returns.
    test::child<QPushButton>(login, u"ButtonOK"_s)->click();
    QTRY_VERIFY(session.loggedIn());
    auto item = [&](const QString& name) {
        return window.menuBar()->findChild<QAction*>(name);
    };
    QVERIFY(!item(u"M101"_s)->isVisible());
    QVERIFY(!item(u"Package3"_s)->isVisible()); // position 20 of group 0
    QVERIFY(item(u"M100"_s)->isVisible());
    QVERIFY(item(u"M020"_s)->isVisible());
    window.close();
}

void ShellScreensTest::rightsMoveButtons() {
    MER_SQLITE_GUI(gui);
    addUser(gui.db(), u"P1"_s, u"สมชาย"_s, u"pw"_s);
    addUser(gui.db(), u"P2"_s, u"สมหญิง"_s, u"pw2"_s);
    test::seedRows(gui.db(), {"Usercode",
                              {u"Usercode"_s, u"Username"_s, u"Menucode"_s, u"Menudes"_s},
                              {{u"P2"_s, u"สมหญิง"_s, u"M300"_s, u"ตั้งค่า"_s}}});
    QVERIFY(gui.loginAsMaintainer());
    QWidget* screen = gui.openByMenu(u"M302"_s);
    auto* user = test::child<QComboBox>(screen, u"ComboUser"_s);
    auto* menu = test::child<QTableWidget>(screen, u"GridMenu"_s);
    auto* denied = test::child<QTableWidget>(screen, u"GridDenied"_s);
    auto click = [&](const char* button) {
        test::child<QPushButton>(screen, QString::fromLatin1(button))->click();
    };
    // No user is chosen when the screen opens, and the two staff added above are offered.
    QCOMPARE(user->currentIndex(), -1);
    QCOMPARE(user->count(), 2);

    // Nothing moves before a user is chosen.
    click("BtnAddItem");
    QCOMPARE(gui.messages().lastNotice(), u"ไม่มีการป้อนรหัสผู้ใช้โปรดตรวจสอบ "_s);
    QCOMPARE(denied->rowCount(), 0);

    choose(screen, u"ComboUser"_s, u"P1:สมชาย"_s);
    // Add all copies every menu row. Adding M101 again is then refused as a duplicate and leaves
    // the count unchanged.
    click("BtnAddall");
    QCOMPARE(denied->rowCount(), menu->rowCount());
    gui.messages().clear();
    selectCode(menu, u"M101"_s);
    click("BtnAddItem");
    QCOMPARE(gui.messages().lastNotice(), u"ข้อมูลซ้ำโปรดตรวจสอบ"_s);
    QCOMPARE(denied->rowCount(), menu->rowCount());
    // Row 0 holds the first menu code, because Add all keeps the menu's order; removing that row
    // must drop exactly that code.
    denied->setCurrentCell(0, 0);
    click("BtnRemoveitem");
    QCOMPARE(denied->rowCount(), menu->rowCount() - 1);
    QVERIFY(!codes(denied).contains(codes(menu).first()));
    click("BtnRemoveall");
    QCOMPARE(denied->rowCount(), 0);

    // Choosing another user loads his list and empties the password.
    test::typeInto(screen, u"EdPass"_s, u"pw"_s);
    choose(screen, u"ComboUser"_s, u"P2:สมหญิง"_s);
    QCOMPARE(codes(denied), QStringList{u"M300"_s});
    QCOMPARE(text(screen, u"EdPass"_s), QString());

    // An empty list saved leaves the user unrestricted, and says so.
    click("BtnRemoveall");
    test::typeInto(screen, u"EdPass"_s, u"pw2"_s);
    test::pressKey(screen, Qt::Key_F2);
    QCOMPARE(gui.messages().lastNotice(), u"รหัสผู้ใช้นี้ไม่มีการจำกัดการใช้งานโปรแกรม.."_s);
    QVERIFY(storedRights(gui.db(), u"P2"_s).isEmpty());

    // Clear empties everything.
    test::pressKey(screen, Qt::Key_F6);
    QCOMPARE(user->currentIndex(), -1);
    QCOMPARE(text(screen, u"EdPass"_s), QString());
    QCOMPARE(denied->rowCount(), 0);
}

void ShellScreensTest::rightsPrint() {
    MER_SQLITE_GUI(gui);
    addUser(gui.db(), u"P1"_s, u"สมชาย"_s, u"pw"_s);
    addUser(gui.db(), u"P2"_s, u"สมหญิง"_s, u"pw2"_s);
    test::seedRows(gui.db(), {"Usercode",
                              {u"Usercode"_s, u"Username"_s, u"Menucode"_s, u"Menudes"_s},
                              {{u"P1"_s, u"สมชาย"_s, u"M300"_s, u"เมนู M300"_s},
                               {u"P1"_s, u"สมชาย"_s, u"M101"_s, u"เมนู M101"_s}}});
    test::setOneRow(gui.db(), "Company", {{u"Companyname"_s, u"ทัวร์ดี"_s}});
    // setOneRow writes the company name straight to the database, so the session must reload it
    // before printing can show it.
    gui.session().reloadCompany();
    QVERIFY(gui.loginAsMaintainer());
    QWidget* screen = gui.openByMenu(u"M302"_s);

    // Nothing chosen, or a user denied nothing: nothing to print.
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);
    choose(screen, u"ComboUser"_s, u"P2:สมหญิง"_s);
    gui.messages().clear();
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่พบข้อมูลโปรดตรวจสอบ "_s);

    choose(screen, u"ComboUser"_s, u"P1:สมชาย"_s);
    gui.messages().clear();
    QString printed;
    // The zero-delay timer fires inside the modal preview's event loop once F5 opens it. It
    // captures the page text and rejects the dialog so that F5 can return. If no preview is modal,
    // printed stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<kit::PreviewWindow*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        printed = printing::dumpPages(preview->document());
        preview->reject();
    });
    test::pressKey(screen, Qt::Key_F5);
    QCOMPARE(gui.messages().notices(), QStringList());
    QVERIFY2(!printed.isEmpty(), "no preview was shown");
    for (const QString& expected : {u"ทัวร์ดี"_s, u"เมนูที่ไม่อนุญาตให้ใช้งาน"_s, u"รหัสผู้ใช้งาน"_s, u"P1"_s, u"สมชาย"_s,
                                    u"รหัสเมนู"_s, u"เมนู M300"_s})
        QVERIFY2(printed.contains(expected), qPrintable(expected));
    // In command order, whatever order the rows were stored in.
    QVERIFY(printed.indexOf(u"M101"_s) < printed.indexOf(u"M300"_s));
}

// The about box's sound lives in a module loaded when it plays, so that the
// sound libraries do not slow every start; the module must load and play.
void ShellScreensTest::soundModulePlaysAndStops() {
    // 1600 zero bytes at 2 bytes per sample give 800 samples, which at 8000 Hz is 0.1 s. The RIFF
    // size is 36 + 1600 = 1636. The fmt chunk is 16 bytes: PCM format 1, 1 channel, 8000 Hz, byte
    // rate 8000 × 2 = 16000, block align 2, 16 bits.
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"sound.wav"_s);
    {
        // A tenth of a second of silence: 16-bit mono at 8 kHz.
        QByteArray data(1600, '\0');
        QByteArray file;
        QDataStream out(&file, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.writeRawData("RIFF", 4);
        out << quint32(36 + data.size());
        out.writeRawData("WAVEfmt ", 8);
        out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
            << quint16(16);
        out.writeRawData("data", 4);
        out << quint32(data.size());
        out.writeRawData(data.constData(), int(data.size()));
        QFile f(wav);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
    }
    // The module path comes from the build macro. resolve() returns null when the module or the
    // symbol cannot be found, and errorString then explains the failure.
    QLibrary module(QStringLiteral(MERIDANE_SOUND_MODULE));
    using SoundLoop = QObject* (*)(const QString&, QObject*);
    auto start = reinterpret_cast<SoundLoop>(module.resolve("meridaneSoundLoop"));
    QVERIFY2(start, qPrintable(module.errorString()));
    QObject owner;
    // The loop is given owner as its parent. Once it is deleted after 100 ms, owner must hold no
    // children, so the loop leaves nothing else parented to it.
    QPointer<QObject> loop = start(wav, &owner);
    QVERIFY(loop);
    QTest::qWait(100);
    delete loop.data();
    QVERIFY(owner.children().isEmpty());
}

// QTEST_MAIN creates the application and runs each private slot; the .moc include provides this
// .cpp's meta-object code.
QTEST_MAIN(ShellScreensTest)
#include "test_shellscreens.moc"
