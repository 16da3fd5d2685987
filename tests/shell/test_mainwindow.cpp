// The main window as a user meets it: login, menus, rights, the side bar.

#include "support/guifixture.h"
#include "support/seed.h"

#include "app/registration.h"
#include "core/commands.h"
#include "core/password.h"
#include "db/sql.h"
#include "kit/messages.h"
#include "shell/loginwindow.h"
#include "shell/placeholderscreen.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The real screens, as the program registers them.
    void initTestCase() { app::registerScreens(); }
    // The comma operator runs both helpers in order: first the backend column, then one row per
    // backend. QtTest then runs beforeLoginOnlyQuitIsReachable once for each row.
    void beforeLoginOnlyQuitIsReachable_data() { test::addBackendColumn(), test::addBackendRows(); }
    void beforeLoginOnlyQuitIsReachable();
    void everyMenuItemOpensItsScreenOnce();
    // Same backend rows as above, so the rights test runs once per backend.
    void rightsHideItemsAndLockQuickMenus_data() { test::addBackendColumn(), test::addBackendRows(); }
    void rightsHideItemsAndLockQuickMenus();
    void thirdWrongPasswordEndsTheProgram();
    void quittingAsksOnceForEveryUnsavedScreen();
    void aWrongPasswordIsClearedForTheNextTry();
    void passwordFieldsTakeTheSameLength();
};

// Before any login, the groups NX0 to NX3 are found as QMenu children of the menu bar and must
// have hidden menu actions. NX4 must stay visible, the side bar dock must be hidden, and the title
// must be the bare program name with no user part.
void MainWindowTest::beforeLoginOnlyQuitIsReachable() {
    MER_GUI(gui);
    for (const char* group : {"NX0", "NX1", "NX2", "NX3"})
        QVERIFY(!gui.window()
                     .menuBar()
                     ->findChild<QMenu*>(QString::fromLatin1(group))
                     ->menuAction()
                     ->isVisible());
    QVERIFY(gui.menuAction(u"NX4"_s)->isVisible());
    QVERIFY(!gui.window().findChild<QDockWidget*>(u"dxSideBar"_s)->isVisible());
    QCOMPARE(gui.window().windowTitle(), u"Kestrune Meridane"_s);
    // Nothing opens before a login, whatever the route.
    QCOMPARE(gui.window().openScreen(u"Frm_saletour"_s), nullptr);
}

// Walks every item of mainMenu() whose kind is Screen and skips every other kind. Each item must
// open a registered screen whose object name equals item.screen and whose title is not empty. The
// test then moves the screen's frame to (40, 40) and chooses the item again. The same widget must
// come back with its frame at (0, 0): a repeated choice reuses and repositions the screen instead
// of making a copy.
void MainWindowTest::everyMenuItemOpensItsScreenOnce() {
    MER_SQLITE_GUI(gui);
    QVERIFY(gui.loginAsMaintainer());
    // After login the title takes the form "program : code - name", as the P1 case in the rights
    // test also shows.
    QCOMPARE(gui.window().windowTitle(), u"Kestrune Meridane : Admin - Kestrune"_s);
    for (const MenuGroup& group : mainMenu()) {
        for (const MenuItem& item : group.items) {
            if (item.kind != CommandKind::Screen)
                continue;
            const QString name = QString::fromLatin1(item.objectName);
            QWidget* first = gui.openByMenu(name);
            QVERIFY2(first, item.objectName);
            QCOMPARE(first->objectName(), QString::fromLatin1(item.screen));
            QVERIFY(!first->windowTitle().isEmpty());
            // A real screen, not the stand-in for one that is not registered.
            QVERIFY2(!qobject_cast<shell::PlaceholderScreen*>(first), item.objectName);
            // A second choice brings the same screen forward at the top-left corner.
            first->parentWidget()->move(40, 40);
            QWidget* second = gui.openByMenu(name);
            QCOMPARE(second, first);
            QCOMPARE(first->parentWidget()->pos(), QPoint(0, 0));
        }
    }
    // Closing a screen frees it; the next choice makes a new one.
    QPointer<QWidget> tour = gui.openByMenu(u"M100"_s);
    qobject_cast<QMdiSubWindow*>(tour->parentWidget())->close();
    QTRY_VERIFY(tour.isNull());
    QVERIFY(gui.openByMenu(u"M100"_s));
}

void MainWindowTest::rightsHideItemsAndLockQuickMenus() {
    MER_GUI(gui);
    // The Menucode values act as positions, not action names. M108 hides the action named M105
    // (position 8), M020 hides Package3, and the action actually named M020 stays visible. M101 is
    // hidden under its own name, and M100, which is not listed, stays visible.
    test::addStaff(gui.db(), u"P1"_s, u"สมชาย"_s, hashPassword(u"pw"_s));
    test::seedRows(gui.db(), {"Usercode",
                              {u"Usercode"_s, u"Username"_s, u"Menucode"_s, u"Menudes"_s},
                              {{u"P1"_s, u"สมชาย"_s, u"M101"_s, u"-"_s},
                               {u"P1"_s, u"สมชาย"_s, u"M108"_s, u"-"_s},
                               {u"P1"_s, u"สมชาย"_s, u"M020"_s, u"-"_s}}});
    // P1 was added after the fixture built the login window. Without this reload, "P1:สมชาย" would
    // not be among the login choices.
    gui.window().loginWindow()->start(); // reload the user list with the new employee
    QVERIFY(gui.login(u"P1:สมชาย"_s, u"pw"_s));
    QCOMPARE(gui.window().windowTitle(), u"Kestrune Meridane : P1 - สมชาย"_s);

    QVERIFY(!gui.menuAction(u"M101"_s)->isVisible());
    QVERIFY(!gui.menuAction(u"M105"_s)->isVisible()); // the item at position 8
    QVERIFY(!gui.menuAction(u"Package3"_s)->isVisible());
    QVERIFY(gui.menuAction(u"M020"_s)->isVisible());
    QVERIFY(gui.menuAction(u"M100"_s)->isVisible());

    auto* quick = gui.window().findChild<QListWidget*>(u"QuickMenus"_s);
    QVERIFY(quick->isVisible());
    // The lambda requires exactly one list item with that caption. It emits itemClicked directly,
    // so the slot runs without any mouse position or geometry.
    auto click = [&](const QString& caption) {
        const auto items = quick->findItems(caption, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        emit quick->itemClicked(items.first());
    };
    // Each click is preceded by a clear, so lastNotice and notices() reflect only that one click.
    gui.messages().clear();
    click(u"ขายทัวร์"_s);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่สามารถใช้งานเมนูนี้ได้"_s);
    QVERIFY(!gui.window().findScreen(u"Frm_saletour"_s));
    // The other-goods item locks with its menu item.
    gui.messages().clear();
    click(u"ขายสินค้าอื่นๆ"_s);
    QCOMPARE(gui.messages().lastNotice(), u"ไม่สามารถใช้งานเมนูนี้ได้"_s);
    gui.messages().clear();
    click(u"รายการทัวร์"_s);
    QVERIFY(gui.messages().notices().isEmpty());
    QVERIFY(gui.window().findScreen(u"Frm_tourlist"_s));
    // The gate refuses every route, not only the menu.
    QCOMPARE(gui.window().openScreen(u"Frm_packagepricecode"_s), nullptr);
}

// Ending the program with typed and unsaved work on two screens asks one
// question naming both: "cancel" keeps everything open as it was, "save"
// stores each screen, "don't save" closes without asking again.
void MainWindowTest::quittingAsksOnceForEveryUnsavedScreen() {
    // Each answer gets a fresh SQLite fixture, so rows saved or a window closed in one pass cannot
    // affect the next. Two screens get typed input; M103 is opened untouched. close() must return
    // false only for Cancel.
    for (const kit::SaveAnswer answer :
         {kit::SaveAnswer::Cancel, kit::SaveAnswer::Save, kit::SaveAnswer::Discard}) {
        test::GuiFixture gui(u"sqlite"_s);
        QVERIFY2(gui.ok(), qPrintable(gui.skipReason()));
        QVERIFY(gui.loginAsMaintainer());
        QPointer<QWidget> depart = gui.openByMenu(u"M000"_s);
        test::typeInto(depart, u"EdDepartcode"_s, u"D1"_s);
        test::child<QLineEdit>(depart, u"EdDepartdes"_s)->setText(u"ฝ่ายขาย"_s);
        QPointer<QWidget> city = gui.openByMenu(u"M016"_s);
        QPointer<QWidget> rooms = gui.openByMenu(u"M103"_s); // nothing typed: not named
        QVERIFY(depart && city && rooms);
        test::typeInto(city, u"Edcitycode"_s, u"BKK"_s);
        // The file name is read while the connection is still open, because closing the window
        // closes that connection. The later check reopens the file under its own connection name.
        const QString file = gui.db().sql().databaseName();
        gui.messages().clear();
        gui.messages().answerSave({answer});
        QVERIFY(gui.window().close() == (answer != kit::SaveAnswer::Cancel));
        // Flushing deferred deletes makes the QPointers of closed screens null before they are
        // tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList asked = gui.messages().questions();
        QCOMPARE(asked.size(), 1);
        // Exactly two "\n- " lines prove the untouched M103 screen is left out of the question.
        QVERIFY2(asked.first().contains(u"\n- บันทึกรหัสแผนก\n"_s) &&
                     asked.first().contains(u"\n- บันทึกรหัสเมือง\n"_s) && asked.first().count(u"\n- "_s) == 2,
                 qPrintable(asked.first()));
        if (answer == kit::SaveAnswer::Cancel) {
            QVERIFY(depart && city);
            QCOMPARE(test::child<QLineEdit>(depart, u"EdDepartdes"_s)->text(), u"ฝ่ายขาย"_s);
            continue;
        }
        // Save stores one row in each table, 1 + 1 = 2; Discard stores none, 0 + 0 = 0.
        QVERIFY(depart.isNull() && city.isNull());
        auto after = db::Database::openSqliteFile(file, u"afterQuit"_s, false); // the window closed its own
        QVERIFY(after.ok());
        const int stored = db::scalar(*after, u"SELECT COUNT(*) FROM Departcode"_s)->toInt() +
                           db::scalar(*after, u"SELECT COUNT(*) FROM citycode"_s)->toInt();
        after->close();
        QCOMPARE(stored, answer == kit::SaveAnswer::Save ? 2 : 0);
    }
}

// The first two wrong passwords each add the same notice and leave the window shown. The third
// hides the window; that happens after login() returns, so it is polled.
void MainWindowTest::thirdWrongPasswordEndsTheProgram() {
    MER_SQLITE_GUI(gui);
    QPointer<shell::LoginWindow> login = gui.window().loginWindow();
    QVERIFY(!gui.login(u"kestrune"_s, u"1"_s));
    QVERIFY(!gui.login(u"kestrune"_s, u"2"_s));
    QVERIFY(gui.window().isVisible());
    QCOMPARE(gui.messages().notices(), QStringList(2, u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ "_s));
    QVERIFY(!gui.login(u"kestrune"_s, u"3"_s));
    QTRY_VERIFY(!gui.window().isVisible());
}

// After Enter with the wrong password, the field must be empty. Otherwise the next keyClicks would
// append to the old text and the right password would never match.
void MainWindowTest::aWrongPasswordIsClearedForTheNextTry() {
    MER_SQLITE_GUI(gui);
    shell::LoginWindow* login = gui.window().loginWindow();
    auto* pass = login->findChild<QLineEdit*>(u"EdPass"_s);
    login->findChild<QComboBox*>(u"ComboUser"_s)->setCurrentText(u"kestrune"_s);
    // Typed as a user types: the wrong password, Enter, then the right one.
    pass->setFocus();
    QTest::keyClicks(pass, u"463528"_s);
    QTest::keyClick(pass, Qt::Key_Return);
    QCOMPARE(gui.messages().notices(), QStringList{u"รหัสผ่านไม่ถูกต้องโปรดตรวจสอบ "_s});
    QCOMPARE(pass->text(), QString());
    // In a headless run no widget may hold focus at all, so a null focus widget is accepted as
    // well.
    QVERIFY(pass->hasFocus() || QApplication::focusWidget() == nullptr);
    QTest::keyClicks(pass, u"463529"_s);
    QTest::keyClick(pass, Qt::Key_Return);
    QVERIFY(gui.session().loggedIn());
}

void MainWindowTest::passwordFieldsTakeTheSameLength() {
    // A password the staff screen can set can be typed at login and on the
    // rights screen.
    MER_SQLITE_GUI(gui);
    // The length is read while the login window is up, before the maintainer logs in.
    const int atLogin = gui.window().loginWindow()->findChild<QLineEdit*>(u"EdPass"_s)->maxLength();
    QVERIFY(gui.loginAsMaintainer());
    QWidget* staff = gui.window().openScreen(u"Frm_personcode"_s);
    QVERIFY(staff);
    auto* staffPassword = test::child<QLineEdit>(staff, u"EdPassword"_s);
    QCOMPARE(staffPassword->maxLength(), atLogin);
    QCOMPARE(staffPassword->placeholderText(), u"เว้นว่างไว้หากไม่เปลี่ยนรหัสผ่าน"_s);
    QWidget* rights = gui.window().openScreen(u"Frm_usercode"_s);
    QVERIFY(rights);
    QCOMPARE(test::child<QLineEdit>(rights, u"EdPass"_s)->maxLength(), atLogin);
    // Pinning the value to 15 catches a change made to all three fields alike, which the equality
    // checks above would miss.
    QCOMPARE(atLogin, 15);
}

// QTEST_MAIN creates the application object and runs each private slot in turn. The .moc include
// provides the meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
