#pragma once
// Base of every child screen: object name and caption, function keys that
// work anywhere on the screen (key preview), and Enter/Down/Up moving the
// focus to the next or previous control.

#include <QHash>
#include <QMultiHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QPushButton;
class QToolButton;

namespace mer::kit {

class ScreenHost;
class Session;
struct HistoryRecord;

// A toolbar or search button: named, with its hint, and out of the
// Enter/Up/Down walk through the fields (function keys reach it instead).
QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint);
// A small button beside a field or a list ("…", "R", "+"), out of the walk too.
QToolButton* smallButton(QWidget* parent, const QString& name, const QString& text, const QString& hint);
// The "…" button (hint "ค้นหา") beside a code field that opens its lookup.
QToolButton* seekButton(QWidget* parent, const QString& name);

// A code field's lookup button. F7 in `field` presses `button`, on every
// screen: the lookup is reached from the keyboard wherever it has a button.
void linkLookupButton(QWidget* field, QAbstractButton* button);
// Marks `button` as opening a lookup; FormPlacer links it to the field it is
// placed beside.
void markLookupButton(QAbstractButton* button);
bool isLookupButton(const QWidget* button);
// The lookup button linked to `field`, or nullptr.
QAbstractButton* lookupButtonOf(const QWidget* field);

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(ScreenHost& host, const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    ScreenHost& host() const { return m_host; }
    Session& session() const;

    // Closes the screen and the frame that holds it.
    void closeScreen();

    // Binds a function key (F2 … F9, or any key) to an action for the whole screen.
    void bindKey(int key, std::function<void()> action);

    // Called by the application-wide key preview before the focused control
    // sees the key; true when the screen handled it.
    bool previewKey(QWidget* focus, int key, Qt::KeyboardModifiers modifiers);

    // The screen that contains `w`, if any.
    static Screen* of(QWidget* w);

    // Installs the key preview on the application (once).
    static void installKeyPreview();

    // Moves the focus to the next (or previous) control of this screen.
    void moveFocus(QWidget* from, bool forward);

    // True while a modal dialog outside this screen is running.
    bool isRunningDialog() const;

    // When a field counts as left.
    enum class Leave {
        // The focus moves from the field to another control of this screen.
        // The focus going to another window (a lookup, a message box) and
        // coming back is no leaving.
        ToAnotherControl,
        // Return in the field, or the focus going anywhere (a lookup opening
        // too) after its text was edited.
        AfterEdit,
    };
    // Runs `left` when `field` is left, as `when` says (by default the focus
    // moving to another control): the one way a screen reacts to a field
    // being left (recalling a typed code, above all). A field declared twice
    // runs both, in the order declared.
    void onLeave(QWidget* field, Leave when, std::function<void()> left);
    void onLeave(QWidget* field, std::function<void()> left) {
        onLeave(field, Leave::ToAnotherControl, std::move(left));
    }
    // Takes `field` as the control the focus is in, after a command put the
    // focus there (the screen may not be the active window yet).
    void noteFocus(QWidget* field) { m_lastFocus = field; }

    // Whether the screen holds changes that closing it would lose. A screen
    // that holds any answers true, and closing it asks first (closeEvent).
    virtual bool hasUnsavedChanges() const { return false; }
    // Stores the unsaved changes when the user chose "save" on closing; false
    // when they were not stored (the screen then stays open).
    virtual bool saveUnsavedChanges() { return true; }
    // The next close drops the unsaved changes without asking: the main
    // window asked once for all its screens.
    void discardOnClose() { m_discardOnClose = true; }

    // Whether the screen shows stored records, whose history its toolbar's
    // "ประวัติ (Ctrl+H)" opens (kit/history.h), and the record it shows.
    // Asked while the toolbar is made, so a family answers for its class.
    virtual bool keepsHistory() const;
    virtual HistoryRecord historyRecord() const;

protected:
    // Runs once, when the screen is first shown: the screen sets its fields
    // to how they start.
    virtual void firstShown() {}
    bool shownOnce() const { return m_shownOnce; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab walk the controls of this screen and never leave it.
    bool focusNextPrevChild(bool next) override;

private:
    ScreenHost& m_host;
    QHash<int, std::function<void()>> m_keys;
    QPointer<QWidget> m_lastFocus;
    QMultiHash<QWidget*, std::function<void()>> m_leaving; // Leave::ToAnotherControl
    bool m_watchingFocus = false;
    bool m_discardOnClose = false;
    bool m_shownOnce = false;
};

} // namespace mer::kit
