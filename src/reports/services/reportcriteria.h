#pragma once
// The criteria of a report screen: what they hand to the statement, the
// warnings that stop a run, the reset values, the command line's options and
// the check of a code field.

#include "reports/services/reporttypes.h"

namespace mer::reports {

// What a criterion hands to the statement, and the year of a year criterion
// (Christian era; nullopt when the text is not a year).
QVariant passedValue(const Criterion& criterion, const Criteria& criteria);
std::optional<int> christianYear(const QString& buddhistYear);

// The warning that stops `choice` before its statement runs: a date or year
// it shows that is blank or impossible. Empty when it may run.
QString criteriaWarning(const ReportScreenDef& screen, int choice, const Criteria& criteria);

// The values bound to the choice's statement, in order.
QVariantList statementParams(const ReportScreenDef& screen, int choice, const Criteria& criteria);

// The criteria as the screen shows them after a reset: dates today, codes
// empty, drop-downs at their reset item, the year this year.
Criteria resetCriteria(const ReportScreenDef& screen, const QDate& today);

// The command line's criteria of `choice`: each option named after a
// criterion it shows (lower case, without "--"), over the reset values. Dates
// are ISO (yyyy-mm-dd); a drop-down takes an item's text, its code (the text
// before " : ") or its number from 1; codes and years as typed. A usage error
// (a criterion the choice does not show, a bad date, an unknown item) is the
// failure, naming the option.
Outcome<Criteria> criteriaFromOptions(const ReportScreenDef& screen, int choice,
                                      const QList<QPair<QString, QString>>& options, const QDate& today);

// What `meridane-cli report <screen> --help` prints: the choices with their
// numbers and options, and each criterion with its label and items.
QString reportHelp(const ReportScreenDef& screen);

// The check on leaving a code field: the code as stored and its name, or
// nullopt when there is no such code (an empty one included).
struct FoundCode {
    QString code;
    QString name;
};
Outcome<std::optional<FoundCode>> checkCode(const db::Database& db, const Criterion& criterion,
                                            const QString& code);

} // namespace mer::reports
