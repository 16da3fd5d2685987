#pragma once
// The report screen family as data: the types a member is declared with. A report screen offers a choice of
// reports (one radio button each), the criteria each report uses, and one
// command that runs the chosen report into the preview. A member is a
// ReportScreenDef: its criteria controls, and per choice the radio button's
// caption, the criteria it shows, its statement (fixed lines, `?` for each
// parameter, bound in order from the criteria), its template, an optional
// filler that computes a scratch table from the result, and its variables.
//
// Everything here works without widgets: the screen (reports/reportscreen.h)
// reads its controls into a Criteria and asks reportJob() for the job, and
// `meridane-cli report` builds the same Criteria from its options.

#include "core/outcome.h"
#include "db/database.h"
#include "printing/datasource.h"
#include "printtargets/printtargets.h"
#include "printtargets/sqlsource.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mer::reports {

namespace reportText {
// The run found no rows.
inline const QString nothingToReport = QStringLiteral("ไม่พบข้อมูลที่ต้องการรายงาน");
// A date criterion left blank or not a date; %1 is the control's label.
inline const QString badDate = QStringLiteral("วันที่ไม่ถูกต้องโปรดตรวจสอบ: %1");
// A year criterion that is not a year of the Buddhist era; %1 is the label.
inline const QString badYear = QStringLiteral("ปีไม่ถูกต้องโปรดตรวจสอบ: %1");
} // namespace reportText

enum class CriterionKind {
    Date,   // date editor; a blank or impossible date stops the run with a warning
    Code,   // upper-case code with its lookup button (and a name beside it)
    Choice, // drop-down of fixed items
    Year,   // a year of the Buddhist era, typed as a number
};

// What a drop-down hands to the statement.
enum class ChoicePasses {
    ItemText,              // the item as shown, or the text typed into an editable one ("W/L")
    FirstCharacter,        // "1" of "1 : Group"; "" when no item is chosen
    FirstCharacterPattern, // "N%" of "N : ..." for a LIKE; the empty item gives "%" and matches all
    Code // "Arcode" of "Arcode : รหัสลูกค้า"; "" for an item without a code ("ทั้งหมด")
};

struct Criterion {
    // The control's object name without "Ed" or "Combo", in lower case: the
    // key of its value, the name of its variable and the command line's option.
    QString name;
    QString control; // "EdDaybegin"
    CriterionKind kind = CriterionKind::Code;
    QString label;     // "ตั้งแต่วันที่"
    QString labelName; // object name of the label; empty: "Label" + the control's name without its prefix

    // Choice: the items, whether text may be typed, what is passed, and the
    // item reset selects (-1: none, an editable one empty).
    QStringList items;
    bool editable = false;
    ChoicePasses passes = ChoicePasses::ItemText;
    int resetItem = 0;
    // Reset leaves the value as it was (it is set once, when the screen opens).
    bool keptOnReset = false;

    // Code: at most maxLength characters; its lookup and the button that opens
    // it; the tag the lookup is told (empty: the screen's name; "…2" for the
    // second field of a range); the column of the chosen row it takes.
    int maxLength = 15;
    QString lookup;
    QString seekButton;
    QString lookupTag;
    QString lookupColumn;
    // A read-only name beside the code, filled from `nameColumn` of the row.
    QString nameControl;
    QString nameColumn;
    bool nameHidden = false;
    // Leaving the field looks the code up here by the table's key: found, the
    // code as stored and its name are written back; not found, both emptied.
    // Empty: no check.
    QString checkTable;

    // Builders for a member's criteria.
    // The code's name beside it in `control`, from the lookup row's `column`,
    // not printed.
    Criterion withHiddenName(QString control, QString column) &&;
    // The value stays when the screen is reset.
    Criterion keptAfterReset() &&;
};

// The label's object name: labelName, else "Label" + the control's name
// without "Ed" or "Combo".
QString labelName(const Criterion& criterion);

// The names of the date range's criteria: what a choice that selects by date shows.
QStringList dateRangeNames();

// The date range of every screen that selects by date: EdDaybegin and
// EdDayend, "ตั้งแต่วันที่" and "ถึงวันที่" (labels Labelbegin and LabelEnd).
QList<Criterion> dateRange();

// A code criterion named after its control ("EdTourcode" → "tourcode"):
// its lookup and button, the lookup row's column it takes, and the table
// leaving the field checks it in (empty: none).
Criterion codeCriterion(const QString& control, const QString& label, const QString& lookup,
                        const QString& seekButton, const QString& lookupColumn, const QString& checkTable);
// A drop-down criterion named after its control ("ComboTourtype" → "tourtype").
Criterion choiceCriterion(const QString& control, const QString& label, const QStringList& items,
                          ChoicePasses passes, int resetItem = 0);

class Criteria;

// One value bound to a `?` of a statement, in order.
struct Param {
    enum class Kind {
        Value,     // the criterion's value as it is passed
        DayAfter,  // the day after a date criterion: the end of an inclusive range, half-open
        YearBegin, // 1 January of a year criterion (Buddhist era), as a date
        YearAfter, // 1 January of the year after it
        Fixed,     // `fixed`
        MonthBegin // the first day of `month` (1 to 12; 13: the next January) of a year criterion
    };
    Kind kind = Kind::Value;
    QString criterion;
    QVariant fixed;
    int month = 0;

    static Param value(QString criterion) { return {Kind::Value, std::move(criterion), {}}; }
    static Param dayAfter(QString criterion) { return {Kind::DayAfter, std::move(criterion), {}}; }
    static Param yearBegin(QString criterion) { return {Kind::YearBegin, std::move(criterion), {}}; }
    static Param yearAfter(QString criterion) { return {Kind::YearAfter, std::move(criterion), {}}; }
    static Param of(QVariant value) { return {Kind::Fixed, {}, std::move(value)}; }
    static Param monthBegin(QString criterion, int month) {
        return {Kind::MonthBegin, std::move(criterion), {}, month};
    }
};

// The end of a half-open range whose last day is `last`: the day after it,
// kept within the dates both back ends store (the last day of the date
// fields is its own end: a document dated 31/12/9999 is not taken in).
QDate rangeEndAfter(const QDate& last);

// The two values of "Column >= ? And Column < ?" for the inclusive range of
// the criteria daybegin and dayend: computed here, so that no statement needs
// an engine's date functions and the column's index serves it.
QList<Param> dateRangeParams();

// A variable of a report: its name and its value from the criteria.
struct Variable {
    QString name;
    std::function<QVariant(const Criteria&)> value;

    static Variable text(QString name, QString text);
    // The words for the code of `criterion`'s item (its first character: "1"
    // of "1 : Group"); `otherwise` for a code not listed or no item.
    static Variable words(QString name, QString criterion, QList<QPair<QString, QString>> words,
                          QString otherwise = {});
};

// Computes the scratch table a template prints from the statement's result.
using ScratchFiller = std::function<std::shared_ptr<printing::DataTable>(const printing::DataSource& result)>;
class Criteria;
// A filler that needs the criteria too (what is overdue as of the chosen day).
using CriteriaFiller = std::function<ScratchFiller(const Criteria& criteria)>;

// How a criterion looks under one report, where its meaning changes with the
// choice: its label, and the lookup its button opens with the columns of the
// chosen row it takes (empty: the criterion's own).
struct CriterionLook {
    QString criterion;
    QString label;
    QString lookup;
    QString lookupColumn;
    QString nameColumn;
};

struct ReportChoice {
    QString caption;     // the radio button's caption
    QStringList shows;   // the criteria this report shows (names); the others are hidden
    QStringList lines;   // the statement, one fixed line each
    QList<Param> params; // bound to its `?` in order
    printing::TypeHints hints;
    QString templateName;   // "saletourdaily.xml"
    QString title;          // the printed title, given as the variable Title
    ScratchFiller fill;     // when set, the template also sees the scratch table as "frxDBDataset1"
    CriteriaFiller fillFor; // when set, makes `fill` from the criteria of each run
    // The scratch table is the template's only source ("frxDBDataset") and what
    // the empty-result test looks at, so a statement that finds no rows may
    // still print the filler's rows (a year of zeros).
    bool scratchOnly = false;
    QList<Variable> variables;
    QList<CriterionLook> looks; // criteria that look otherwise under this report
    QStringList empties;        // criteria choosing this report empties, beside the screen's own
    QString focus;              // the criterion choosing this report puts the focus in (empty: none)

    // The label of `criterion` under this report.
    QString labelOf(const Criterion& criterion) const;
    // The lookup of `criterion` under this report, with the columns it takes.
    CriterionLook lookOf(const Criterion& criterion) const;

    QString statement() const { return lines.join(u'\n'); }

    // A member's table of choices reads as one expression a choice:
    // reportChoice(...).numbers({"Quans"}).filledBy(filler).
    // `columns` are numbers whatever the first row holds (the sums of grouped
    // statements).
    ReportChoice numbers(std::initializer_list<const char*> columns) &&;
    ReportChoice filledBy(ScratchFiller filler) &&;
    ReportChoice filledFor(CriteriaFiller filler) &&;
    // The filler of a run with `criteria`.
    ScratchFiller fillerFor(const Criteria& criteria) const { return fillFor ? fillFor(criteria) : fill; }
    ReportChoice withVariables(QList<Variable> list) &&;
    ReportChoice focusing(QString criterion) &&;
};

// A report: its caption, the criteria it shows, its statement and the values
// bound to it, its template and its printed title (empty: the caption).
ReportChoice reportChoice(QString caption, QStringList shows, QStringList lines, QList<Param> params,
                          QString templateName, QString title = {});

struct ReportScreenDef {
    QString screen;  // "Frm_repsaletour"
    QString caption; // "รายงานการขายรายการทัวร์"
    QList<Criterion> criteria;
    QList<ReportChoice> choices;
    // Choosing a report empties these criteria (and their names).
    QStringList emptiedOnChoice = {};
    // Reset gives this criterion the focus; empty: the first radio button.
    QString resetFocus = {};

    const Criterion* criterion(QStringView name) const;
};

// The values of the criteria, as the screen holds them: a date as a QDate
// (null when blank), a code, a drop-down's text or a year as typed.
class Criteria {
public:
    void set(const QString& name, const QVariant& value);
    QVariant value(QStringView name) const;
    QString text(QStringView name) const;
    QDate date(QStringView name) const;
    bool contains(QStringView name) const;

private:
    QHash<QString, QVariant> m_values; // by name in lower case
};

} // namespace mer::reports
