#pragma once
// The lookup family's contract. A lookup is a search window that lists rows
// and hands the chosen one back to the screen that opened it:
//
//     kit::openLookup(host(), u"Frm_seekdepartcode"_s, this);            // tag = this screen's name
//     kit::openLookup(host(), u"Frm_seekapcode"_s, this, u"Frm_tourlist1"_s);
//
// The lookup holds the caller by a guarded pointer, with the tag. When the
// user picks a row, the caller's LookupTarget::lookupChosen() receives the
// lookup's name, the tag and the whole row; the caller decides which of its
// fields or grid cells take which columns (usually by a LookupFills it
// declared). A caller that was closed meanwhile receives nothing; opening the
// lookup again from another screen replaces the caller: the row goes to
// whichever screen asked last.
//
// A lookup is modal to the screen that opened it: that screen takes no
// input until the lookup closes (with a row, F9 or Esc), and then has the
// focus back where it was. The lookup takes the keyboard as it opens: its
// search field, or its first row.

#include "kit/lookupmodel.h"
#include "kit/screen.h"

#include <QPointer>
#include <functional>

class QAbstractItemModel;
class QLineEdit;
class QTableView;
class QVBoxLayout;

namespace mer::kit {

struct LookupChoice {
    QString lookup; // "Frm_seekdepartcode"
    QString tag;    // "Frm_personcode": tells the caller which field or grid is meant
    LookupRow row;  // every column of the chosen row
};

// Implemented by every screen that opens lookups.
class LookupTarget {
public:
    virtual ~LookupTarget() = default;
    virtual void lookupChosen(const LookupChoice& choice) = 0;
};

class Lookup : public Screen {
    Q_OBJECT
public:
    Lookup(ScreenHost& host, const QString& objectName, const QString& caption);
    ~Lookup() override;

    // Who receives the next pick. An empty tag stands for the caller's object name.
    virtual void setCaller(QObject* caller, const QString& tag = {});
    QString callerTag() const;
    QObject* caller() const { return m_caller; }

    // Lookups whose rows belong to one record of the caller (the prices of a
    // tour) list those of `key`, right after opening; others ignore it.
    virtual void fillFor(const QString& key) { Q_UNUSED(key); }

    // Hands the current row to the caller and closes (double click, Enter on the list).
    virtual void choose() = 0;

    // Where the focus goes back to in the caller's screen when the lookup
    // closes (the field it was opened from).
    void returnFocusTo(QWidget* field);

    // Brings the lookup forward with the focus in its search field when it
    // shows one, else on the current (or first) row of its first list.
    void takeKeyboard();

protected:
    // Gives `row` to the caller, when it is still open and takes rows.
    void deliver(LookupRow row);
    // A read-only list named `name` over `model`, its columns fitted to what
    // they show; Enter or a double click on it choose.
    QTableView* resultList(QWidget* parent, const QString& name, QAbstractItemModel* model);
    // "ปรับ (F2)" and F2: opens `screen` through the rights gate, as from the main menu.
    QPushButton* maintenanceButton(const QString& screen);
    // The bar a lookup opens with, added to `layout`: the button of the
    // `maintenance` screen (when named), "ล้าง (F6)" running `clear`, with
    // `seek` "ค้น (F7)" running it, and "ออก (F9)"; the keys work anywhere on
    // the lookup.
    void addCommandBar(QVBoxLayout* layout, const QString& maintenance, const std::function<void()>& clear,
                       const std::function<void()>& seek = {});

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Gives the caller's screen its input back (and, with `refocus`, the focus).
    void releaseCaller(bool refocus);
    // An input event (key, click, focus) for the caller's screen while this
    // lookup is open: it does not reach the caller.
    bool inputForCaller(QObject* watched, QEvent* event) const;

    QPointer<QObject> m_caller;
    QPointer<Screen> m_blocked;
    QPointer<QWidget> m_callerFocus;
    QPointer<QWidget> m_ownFocus; // where the focus was in the lookup
    QLineEdit* m_src = nullptr;
    QList<QTableView*> m_lists;
};

// Opens (or brings forward) the lookup `screen` through the host and points it
// at `caller`. nullptr when the host refused it or it is not a lookup.
Lookup* openLookup(ScreenHost& host, const QString& screen, QObject* caller, const QString& tag = {});

// Brings `w`'s window frame forward and gives `w` the focus.
void focusInScreen(QWidget* w);

// A read-only list named `name` over `model` whose rows are picked whole, one
// at a time, its columns fitted to what they show.
QTableView* rowList(QWidget* parent, const QString& name, QAbstractItemModel* model);

} // namespace mer::kit
