/*
 * Runs a screen's choice. It checks the index and the criteria's warning, reads the statement with
 * parameters bound from the criteria, and applies the choice's filler. It then loads the template
 * and hands a PrintJob its data sources and variables. reportRows does the same read and filler
 * step, without the warning check, template or variables, for callers that need only the rows.
 * Variables are set in this order: CompanyName, every criterion of the screen, Title, then the
 * choice's own variables.
 */
#include "reports/services/reportjob.h"

#include "reports/services/reportcriteria.h"

#include "db/sql.h"
#include "printing/printjob.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The value of `name` for the report's variables: dates as dates (printed in
// the job's era), everything else as the screen shows it.
QVariant variableValue(const Criterion& c, const Criteria& criteria) {
    // Codes are trimmed and upper-cased, drop-downs and years are trimmed text, and dates are
    // taken only when stored as a QDate.
    switch (c.kind) {
    case CriterionKind::Date:
        return criteria.date(c.name);
    case CriterionKind::Code:
        return criteria.text(c.name).trimmed().toUpper();
    case CriterionKind::Choice:
    case CriterionKind::Year:
        return criteria.text(c.name).trimmed();
    }
    return {};
}

} // namespace

Outcome<printing::PrintOutcome> reportJob(const ReportScreenDef& screen, int choice, const Criteria& criteria,
                                          const ReportRequest& request) {
    using R = Outcome<printing::PrintOutcome>;
    // The choice counts from 0, but the message counts from 1: choice 10 on a ten-choice screen
    // reports "has no report 11".
    if (choice < 0 || choice >= screen.choices.size())
        return R::failed(u"%1 has no report %2"_s.arg(screen.screen).arg(choice + 1));
    // A warning is not a failure. It returns an empty PrintOutcome carrying the message, and the
    // statement never runs.
    if (const QString warning = criteriaWarning(screen, choice, criteria); !warning.isEmpty())
        return printing::PrintOutcome::nothing(warning);
    const ReportChoice& chosen = screen.choices.at(choice);

    auto rows = printing::readStatement(request.db, chosen.statement(),
                                        statementParams(screen, choice, criteria), chosen.hints);
    if (!rows)
        return R::failed(rows.error());
    std::shared_ptr<printing::DataTable> source = *rows;
    std::shared_ptr<printing::DataTable> scratch;
    const ScratchFiller fill = chosen.fillerFor(criteria);
    // A scratch-only choice prints the filler's table as its master source, even when the
    // statement found nothing. Otherwise the filler runs only on a non-empty result, and its table
    // becomes the second source.
    if (chosen.scratchOnly && fill)
        source = fill(**rows);
    else if (fill && (*rows)->rowCount() > 0)
        scratch = fill(**rows);
    // The empty-result test looks at what the template prints as its master
    // source: the statement's rows, unless the choice prints only its scratch table.
    if (source->rowCount() == 0)
        return printing::PrintOutcome::nothing(reportText::nothingToReport);

    auto report = printing::loadTemplate(chosen.templateName, request.dataFolder);
    if (!report)
        return R::failed(report.error());
    printing::PrintJob job(*report);
    // The template binds its data by these names: the master source always, and "frxDBDataset1"
    // only when a scratch table was built.
    job.addSource(u"frxDBDataset"_s, source);
    if (scratch)
        job.addSource(u"frxDBDataset1"_s, scratch);
    job.setVariable(u"CompanyName"_s, request.companyName);
    // Every criterion of the screen becomes a variable, including those the choice does not show.
    for (const Criterion& c : screen.criteria)
        job.setVariable(c.name, variableValue(c, criteria));
    job.setVariable(u"Title"_s, chosen.title);
    for (const Variable& v : chosen.variables)
        job.setVariable(v.name, v.value(criteria));
    return printing::PrintOutcome::of(std::move(job));
}

// Unlike reportJob, there is no criteria warning here. An empty result comes back as an empty
// table rather than the no-data message.
Outcome<std::shared_ptr<printing::DataTable>> reportRows(const ReportScreenDef& screen, int choice,
                                                         const Criteria& criteria, const db::Database& db) {
    using R = Outcome<std::shared_ptr<printing::DataTable>>;
    if (choice < 0 || choice >= screen.choices.size())
        return R::failed(u"%1 has no report %2"_s.arg(screen.screen).arg(choice + 1));
    const ReportChoice& chosen = screen.choices.at(choice);
    auto rows = printing::readStatement(db, chosen.statement(), statementParams(screen, choice, criteria),
                                        chosen.hints);
    if (!rows)
        return R::failed(rows.error());
    if (const ScratchFiller fill = chosen.fillerFor(criteria); chosen.scratchOnly && fill)
        return fill(**rows);
    return *rows;
}

} // namespace mer::reports
