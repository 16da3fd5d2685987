#pragma once
// The lookup family: a search window that lists the rows of one table matching
// what the user typed and hands the chosen row back to the screen that opened it.
//
// How a screen uses a lookup:
//
//     kit::openLookup(host(), u"Frm_seekdepartcode"_s, this);           // tag = this screen's name
//     kit::openLookup(host(), u"Frm_seekcountrycode"_s, this, u"Frm_reparhistory"_s);
//
// The lookup holds the caller by a guarded pointer, with the tag. When the user
// picks a row, the lookup finds the tag among the callers its descriptor (LookupDef) knows and
// hands the row over:
// - to the caller's LookupTarget::lookupChosen() when the caller implements it
//   (screens with grids, or that do more than copy values);
// - otherwise into the caller's controls named by the descriptor (writeLookupFields).
// A caller that was closed meanwhile, or a tag the descriptor does not know, receives
// nothing; the lookup just closes. Opening the lookup again from another screen
// replaces the caller: the row goes to whichever screen asked last.

#include "core/result.h"
#include "db/database.h"
#include "kit/screen.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace mer::kit {

class DateEdit;
class ScreenHost;

// One column of the result grid. Money and other fractional numbers print
// with `decimals` decimals, dates as dd/MM/yyyy.
struct LookupColumn {
    QString column; // key of the row
    QString caption;
    int decimals = 2;
};

// A screen the lookup knows how to serve, and where each column of the row goes.
struct LookupCaller {
    enum class Target {
        Fields, // controls of the caller, by object name
        Grid    // columns of the focused row of the caller's grid; needs a LookupTarget
    };
    QString tag;
    Target target = Target::Fields;
    QList<QPair<QString, QString>> assignments; // row column → control or grid column
    // The control focused after the write; empty: the first assigned control.
    QString focus;
};

struct LookupChoice {
    QString lookup;      // "Frm_seekdepartcode"
    QString tag;         // "Frm_personcode"
    QVariantMap row;     // every column of the chosen row
    LookupCaller caller; // where the lookup's descriptor sends the columns for this tag
};

// Implemented by screens that take a lookup's row themselves.
class LookupTarget {
public:
    virtual ~LookupTarget() = default;
    virtual void lookupChosen(const LookupChoice& choice) = 0;
};

using LookupRows = QList<QVariantMap>;

// What the user asked for: the mode (0-based, in the order of
// LookupDef::modes), the search text, and for a date mode the range, both
// ends included.
struct LookupQuery {
    int mode = 0;
    QString text{};
    QDate from{};
    QDate to{};
};
using LookupSearch = std::function<Result<LookupRows>(const db::Database& db, const LookupQuery& query)>;

struct LookupDef {
    QString screen;  // "Frm_seekdepartcode"
    QString caption; // "ค้นหารหัสแผนก"
    QStringList modes = defaultModes();
    QList<LookupColumn> columns;
    QString maintenance; // the screen "ปรับ (F2)" opens; none: no such button
    QList<LookupCaller> callers;
    LookupSearch search;
    // Modes that search a date range: choosing one shows "ตั้งแต่วันที่" and
    // "ถึงวันที่" (both today) instead of the search text, and choosing another
    // mode shows the search text emptied.
    QList<int> dateModes{};
    int firstMode = 0; // checked when the lookup opens and on F6
    // F6 also empties the list and sets the dates to today (the tour lookups).
    // Otherwise it only checks the first mode and empties the search text.
    bool clearEmptiesList = false;

    // The four modes of the code lookups: from the front, from the back, anywhere, by code.
    static QStringList defaultModes();
    const LookupCaller* findCaller(const QString& tag) const;
};

// Copies the row into the caller's controls as `choice.caller` names them: a numeric
// field takes the number, a drop-down the text, a line edit the text; then focuses
// the caller and its focus control. Missing controls are skipped. False when the
// caller's targets are not fields.
bool writeLookupFields(QWidget* caller, const LookupChoice& choice);

// Brings `w`'s window frame forward and gives `w` the focus.
void focusInScreen(QWidget* w);

// Hands `choice` to `caller` as the lookup family does: nothing when the caller is
// gone or its tag is not among `callers`; else to its LookupTarget, or into its
// controls. Fills choice.caller. True when something was handed over. For lookups
// of their own make that are not LookupDialogs.
bool handOver(QObject* caller, const QList<LookupCaller>& callers, LookupChoice choice);

class LookupModel;

class LookupDialog : public Screen {
    Q_OBJECT
public:
    LookupDialog(ScreenHost& host, LookupDef desc);
    ~LookupDialog() override;

    const LookupDef& desc() const { return m_desc; }

    // Who receives the next pick. An empty tag stands for the caller's object name.
    Q_INVOKABLE void setCaller(QObject* caller, const QString& tag = {});
    QString callerTag() const;
    QObject* caller() const { return m_caller; }

    // Rows listed (after the row filter).
    int rowCount() const;
    QTableView* grid() const { return m_grid; }

    void search();          // F7
    virtual void clear();   // F6
    void openMaintenance(); // F2
    // Returns the current row to the caller and closes (double click, Enter on the grid).
    void choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Hands the chosen row over; by default as the family does (handOver with
    // the descriptor's callers).
    virtual void deliver(LookupChoice choice);
    // The grid of search fields, for members with controls of their own.
    QGridLayout* form() const { return m_form; }
    // Lists only the found rows `keep` accepts, for this and later searches;
    // an empty function lists them all.
    void setRowFilter(std::function<bool(const QVariantMap&)> keep);

private:
    int mode() const;
    bool isDateMode(int mode) const;
    // Shows the search text or the date range, as the checked mode needs.
    void showMode();

    LookupDef m_desc;
    QPointer<QObject> m_caller;
    QLineEdit* m_src = nullptr;
    QLabel* m_seekLabel = nullptr;
    QLineEdit* m_seek = nullptr;
    QList<QRadioButton*> m_modes;
    QList<QWidget*> m_dateWidgets;
    DateEdit* m_from = nullptr;
    DateEdit* m_to = nullptr;
    QGridLayout* m_form = nullptr;
    QTableView* m_grid = nullptr;
    LookupModel* m_model = nullptr;
    bool m_searched = false;
};

// Opens (or brings forward) the lookup `screen` through the host and points it at
// `caller`. nullptr when the host refused it or it is not a lookup.
LookupDialog* openLookup(ScreenHost& host, const QString& screen, QObject* caller, const QString& tag = {});

} // namespace mer::kit
