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
// picks a row, the lookup finds the tag among the callers its descriptor (LookupSpec) knows and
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

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QAbstractTableModel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace mer::kit {

class ScreenHost;

// One column of the result grid. Money values print with two decimals.
struct LookupColumn {
    QString column; // key of the row
    QString caption;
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
// mode is 0-based in the order of LookupSpec::modes.
using LookupSearch = std::function<Result<LookupRows>(const db::Database& db, int mode, const QString& text)>;

struct LookupSpec {
    QString screen;  // "Frm_seekdepartcode"
    QString caption; // "ค้นหารหัสแผนก"
    QStringList modes = defaultModes();
    QList<LookupColumn> columns;
    QString maintenance; // the screen "ปรับ (F2)" opens
    QList<LookupCaller> callers;
    LookupSearch search;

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

class LookupDialog : public Screen {
    Q_OBJECT
public:
    LookupDialog(ScreenHost& host, LookupSpec spec);
    ~LookupDialog() override;

    const LookupSpec& spec() const { return m_spec; }

    // Who receives the next pick. An empty tag stands for the caller's object name.
    Q_INVOKABLE void setCaller(QObject* caller, const QString& tag = {});
    QString callerTag() const;
    QObject* caller() const { return m_caller; }

    int rowCount() const;

    void search();          // F7
    void clear();           // F6
    void openMaintenance(); // F2
    // Returns the current row to the caller and closes (double click, Enter on the grid).
    void choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int mode() const;

    LookupSpec m_spec;
    QPointer<QObject> m_caller;
    QLineEdit* m_src = nullptr;
    QLineEdit* m_seek = nullptr;
    QList<QRadioButton*> m_modes;
    QTableView* m_grid = nullptr;
    QAbstractTableModel* m_model = nullptr;
    bool m_searched = false;
};

// Opens (or brings forward) the lookup `screen` through the host and points it at
// `caller`. nullptr when the host refused it or it is not a lookup.
LookupDialog* openLookup(ScreenHost& host, const QString& screen, QObject* caller, const QString& tag = {});

} // namespace mer::kit
