#pragma once
// The one report screen class: the window of a ReportScreenDef. "พิมพ์ (F5)"
// runs the chosen report into the preview, "ล้าง (F6)" resets the criteria,
// "ออก (F9)" closes. The radio buttons of "เลือกชนิดรายงาน" choose the report
// and show its criteria; code fields open their lookups (the button beside
// them, or F7) and are checked when left. Showing the screen resets it.
//
// The screen builds no SQL: it reads its controls into a Criteria and asks
// reports::reportJob for the job, as `meridane-cli report` does.

#include "kit/fields.h"
#include "kit/lookupfills.h"
#include "kit/screen.h"
#include "reports/services/reportfamily.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace mer::reports {

class ReportScreen : public kit::Screen, public kit::LookupTarget {
    Q_OBJECT
public:
    // `extra`: commands of the screen's own, placed after "พิมพ์ (F5)".
    ReportScreen(kit::ScreenHost& host, const ReportScreenDef& def,
                 const QList<kit::CommandSpec>& extra = {});
    ~ReportScreen() override;

    const ReportScreenDef& def() const { return m_def; }

    // The chosen report, from 0.
    int choice() const;
    // As a click on the report's radio button: shows its criteria, hides the
    // others and empties the fields the screen names.
    void choose(int choice);
    // "ล้าง (F6)": the first report, dates today, the screen's fields emptied.
    void reset();
    // "พิมพ์ (F5)": the chosen report into the preview, or the warning.
    void run();
    // Opens the lookup of the code criterion `name` (its button, or F7 in it).
    void seek(const QString& name);

    // What the controls hold now.
    Criteria criteria() const;

    void lookupChosen(const kit::LookupChoice& choice) override;

protected:
    void firstShown() override;

private:
    struct Row {
        const Criterion* criterion = nullptr;
        QLabel* label = nullptr;
        QWidget* control = nullptr;
        QWidget* line = nullptr; // the control with its buttons and name
        QLineEdit* name = nullptr;
    };

    Row* rowOf(QWidget* control);
    void checkTypedCode(QWidget* field);
    void empty(const Row& row);
    void resetControl(const Row& row);

    ReportScreenDef m_def;
    QList<QRadioButton*> m_radios;
    QList<Row> m_rows;
    kit::LookupFills m_fills;
};

} // namespace mer::reports
