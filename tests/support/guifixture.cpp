/*
 * Drives the main window against a fresh database, as a user would, for the GUI tests. GuiFixture
 * builds the database, then a Session and MainWindow that reach it through their own connection,
 * and waits for the window to report it started. After a login, menu actions open screens as MDI
 * subwindows. The free helpers find widgets by object name under a root and feed them keys through
 * QTest, processing events so that editors, delegates and lookups react before the test reads the
 * result.
 */
#include "guifixture.h"

#include "app/registration.h"
#include "kit/grid.h"
#include "kit/lookupdialog.h"
#include "kit/modules.h"
#include "seed.h"
#include "shell/loginwindow.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace mer::test {

// Print targets and the module search path are set up before any window exists; every constructor
// call runs them.
GuiFixture::GuiFixture(const QString& backend) {
    // As the program does at start: every screen's F5 runs its print target by name.
    app::registerPrintTargets();
    // The modules are built beside the programs, not beside the tests.
    kit::modules::lookFirstIn(QStringLiteral(MERIDANE_MODULE_BUILD_DIR));
    m_fixture = std::make_unique<FreshDatabase>(backend);
    if (!m_fixture->ok()) {
        m_skip = m_fixture->skipReason();
        return;
    }
    // The window opens its own connection to the same database.
    const db::Settings settings = m_fixture->settingsIn(m_fixture->dataDir());
    // The session is built from settings pointing at the fixture's database, so the window works
    // on the same data the test seeds.
    m_session = std::make_unique<kit::Session>(m_fixture->dataDir(), settings);
    m_window = std::make_unique<shell::MainWindow>(*m_session);
    QSignalSpy started(m_window.get(), &shell::MainWindow::started);
    m_window->resize(1280, 900);
    m_window->show();
    // Waits up to 10 seconds for started. The first argument of its first emission must be true,
    // otherwise the run is skipped.
    if (!started.wait(10000) || !started.first().first().toBool()) {
        m_skip = u"the main window did not start"_s;
        return;
    }
    // A started window is usable only when it shows the login window.
    m_ok = m_window->loginWindow() != nullptr;
}

// The window goes before the session it was built on. The database fixture is destroyed only after
// this body ends, so both are gone before its database is dropped.
GuiFixture::~GuiFixture() {
    if (m_window) {
        m_window->close();
        m_window.reset();
    }
    m_session.reset();
}

// Fills the login window's user selector and password, clicks OK, and lets one round of events
// run. Success is read from the session, not from the dialog.
bool GuiFixture::login(const QString& selectorText, const QString& password) {
    shell::LoginWindow* login = m_window->loginWindow();
    if (!login)
        return false;
    auto* user = login->findChild<QComboBox*>(u"ComboUser"_s);
    auto* pass = login->findChild<QLineEdit*>(u"EdPass"_s);
    user->setCurrentText(selectorText);
    pass->setText(password);
    login->findChild<QPushButton*>(u"ButtonOK"_s)->click();
    QCoreApplication::processEvents();
    return m_session->loggedIn();
}

QAction* GuiFixture::menuAction(const QString& objectName) const {
    return m_window->menuBar()->findChild<QAction*>(objectName);
}

// Returns null when the action is missing or hidden. Otherwise it triggers the action and returns
// the widget of whichever subwindow is then active.
QWidget* GuiFixture::openByMenu(const QString& objectName) {
    QAction* a = menuAction(objectName);
    if (!a || !a->isVisible())
        return nullptr;
    a->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* active = m_window->clientArea()->activeSubWindow();
    return active ? active->widget() : nullptr;
}

QWidget* GuiFixture::openSeededScreen(const QString& menu,
                                      const std::function<void(const db::Database&)>& seed,
                                      Numbering numbering) {
    // Rows go in before login. A failed QVERIFY inside seed or numberByHand stops here instead of
    // opening a screen on bad data.
    if (seed)
        seed(db());
    if (numbering == Numbering::ByHand)
        numberByHand(db());
    if (QTest::currentTestFailed())
        return nullptr;
    // The session read the company's row when the window opened.
    m_session->reloadCompany();
    if (!loginAsMaintainer())
        return nullptr;
    return openByMenu(menu);
}

void typeInto(QWidget* root, const QString& name, const QString& text) {
    auto* edit = child<QLineEdit>(root, name);
    if (!edit)
        return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A tab page's parent is the tab widget's internal stack, so a QTabWidget is two levels up.
// Walking to the top selects every enclosing tab, nested ones too.
void showTabOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* tabs =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
}

void typeKeys(const QString& text) {
    // One at a time: the first key may open an editor that takes the rest.
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QCoreApplication::processEvents();
}

void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}

void typeCell(kit::Grid* grid, int row, const QString& column, const QString& text) {
    showTabOf(grid);
    QTableView* view = grid->view();
    const QModelIndex index = grid->set()->index(row, grid->columnOf(column));
    view->setFocus();
    view->setCurrentIndex(index); // opens the cell's editor, as any edit trigger does
    // When setCurrentIndex did not move focus into an editor, edit() opens one. The check below
    // fails with the column name if there is still none.
    if (QApplication::focusWidget() == view)
        view->edit(index);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY2(editor && editor != view, qPrintable(column));
    // A combo box takes the first item that starts with the text; if none does, findText gives -1
    // and the selection is cleared.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text, Qt::MatchStartsWith));
    else {
        // Selecting all first makes the typed text replace what the cell held.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        QTest::keyClicks(editor, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits, the grid re-sorts, on later turns
    QCoreApplication::processEvents();
}

void pressKey(QWidget* root, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // Without a focus widget in root's window, the key goes to root itself.
    if (!target || !root->window()->isAncestorOf(target))
        target = root;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void typeAndLeave(QWidget* root, const QString& name, const QString& text) {
    typeInto(root, name, text);
    pressKey(root, Qt::Key_Return);
}

QString fieldText(QWidget* root, const QString& name) {
    auto* edit = child<QLineEdit>(root, name);
    // A missing field yields a text that names it, so a comparison fails showing which field was
    // absent.
    return edit ? edit->text() : u"<no field %1>"_s.arg(name);
}

kit::LookupDialog* findLookup(GuiFixture& gui, const QString& name) {
    return qobject_cast<kit::LookupDialog*>(gui.window().findScreen(name));
}

void searchLookup(kit::LookupDialog* lookup, int criterion, const QString& text) {
    QVERIFY(lookup);
    // The criterion number picks the radio button named "RadioButton<n>".
    child<QRadioButton>(lookup, u"RadioButton%1"_s.arg(criterion))->setChecked(true);
    // Thai is typed through the input method, not as key codes.
    child<QLineEdit>(lookup, u"EdSeek"_s)->setText(text);
    pressKey(lookup, Qt::Key_F7);
}

void takeFromLookup(kit::LookupDialog* lookup) {
    QVERIFY(lookup);
    lookup->grid()->setFocus();
    // Return on the lookup's grid takes its current row.
    QTest::keyClick(lookup->grid(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace mer::test
