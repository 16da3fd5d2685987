#pragma once
// A main window on a fresh database, logged in, with helpers that open
// screens by their menu item and drive controls by object name.

#include "dbfixture.h"
#include "scriptedmessages.h"

#include "kit/session.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace mer::kit {
class Grid;
class LookupDialog;
} // namespace mer::kit

namespace mer::test {

class GuiFixture {
public:
    // Opens the main window on `backend` and waits for the login window.
    explicit GuiFixture(const QString& backend);
    ~GuiFixture();

    bool ok() const { return m_ok; }
    QString skipReason() const { return m_skip; }

    kit::Session& session() { return *m_session; }
    shell::MainWindow& window() { return *m_window; }
    db::Database& db() { return m_session->database(); }
    ScriptedMessages& messages() { return m_messages; }

    // Logs in through the login window; true when it was accepted.
    bool login(const QString& selectorText, const QString& password);
    bool loginAsMaintainer() { return login(QStringLiteral("kestrune"), QStringLiteral("463529")); }

    // Triggers the menu item `objectName` (M000, Package1, ...) and returns
    // the screen that is active afterwards.
    QWidget* openByMenu(const QString& objectName);
    QAction* menuAction(const QString& objectName) const;

    // How a document screen numbers what it stores: as the seed left it, or
    // typed by hand so that the number typed is the number stored.
    enum class Numbering { AsSeeded, ByHand };
    // Seeds the database, sets the numbering, logs in as the maintainer and
    // opens the menu item `menu`: its screen, or nullptr when a step failed.
    template <typename Screen>
    Screen* openSeeded(const QString& menu, const std::function<void(const db::Database&)>& seed,
                       Numbering numbering = Numbering::AsSeeded) {
        return qobject_cast<Screen*>(openSeededScreen(menu, seed, numbering));
    }

private:
    QWidget* openSeededScreen(const QString& menu, const std::function<void(const db::Database&)>& seed,
                              Numbering numbering);

    std::unique_ptr<FreshDatabase> m_fixture;
    std::unique_ptr<kit::Session> m_session;
    std::unique_ptr<shell::MainWindow> m_window;
    ScriptedMessages m_messages;
    bool m_ok = false;
    QString m_skip;
};

template <typename T = QWidget> T* child(QWidget* root, const QString& name) {
    return root ? root->findChild<T*>(name) : nullptr;
}

// Types into a line edit as a user would: focus, select all, type.
void typeInto(QWidget* root, const QString& name, const QString& text);
// Shows the tab page that holds `w`.
void showTabOf(QWidget* w);
// Types text and keys where the focus is, as the keyboard sends them.
void typeKeys(const QString& text);
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types into a grid's cell through its editor and commits with Enter, as the
// user does; the grid's tab is brought forward first. A drop-down cell takes
// the item that starts with `text`.
void typeCell(kit::Grid* grid, int row, const QString& column, const QString& text);
// Sends a key to whichever widget has the focus inside `root`'s window.
void pressKey(QWidget* root, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types into a field and leaves it with Enter, which runs its exit action.
void typeAndLeave(QWidget* root, const QString& name, const QString& text);
// The text a line edit of `root` shows.
QString fieldText(QWidget* root, const QString& name);

// The lookup screen `name` (Frm_seek...) open in the main window, or nullptr.
kit::LookupDialog* findLookup(GuiFixture& gui, const QString& name);
// Searches the lookup as the clerk does: picks the criterion RadioButton<n>,
// puts `text` into the search field and presses F7.
void searchLookup(kit::LookupDialog* lookup, int criterion, const QString& text);
// Enter on the lookup's list: the current row goes to the screen that asked.
void takeFromLookup(kit::LookupDialog* lookup);

} // namespace mer::test

// The main window on the current row's back end (the column "backend"),
// skipping the row when that back end is not available.
#define MER_GUI(var)                                                                                         \
    QFETCH(QString, backend);                                                                                \
    mer::test::GuiFixture var(backend);                                                                      \
    if (!var.ok())                                                                                           \
    QSKIP(qPrintable(var.skipReason()))

// The main window on SQLite, which is always there.
#define MER_SQLITE_GUI(var)                                                                                  \
    mer::test::GuiFixture var(QStringLiteral("sqlite"));                                                     \
    QVERIFY2(var.ok(), qPrintable(var.skipReason()))
