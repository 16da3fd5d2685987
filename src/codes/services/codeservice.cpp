/*
 * Carries out the code-table commands against the catalogue. Add, change and delete go through
 * checkedWrite, which refuses an empty code and then, inside one transaction, checks whether the
 * key exists before it runs the write. searchCodes builds a single LIKE condition for the chosen
 * mode. codeListJob reads the whole table, marks its number columns, loads the report template and
 * binds rows, aliases and variables into a print job. registerCodePrintTargets makes each job
 * reachable by a target name: the screen name without its first four characters.
 */
#include "codes/services/codeservice.h"
#include "core/code.h"

#include "db/catalogue.h"
#include "db/record.h"
#include "db/select.h"
#include "db/sql.h"
#include "printing/templatelibrary.h"
#include "printtargets/printtargets.h"
#include "printtargets/sqlsource.h"
#include "services/codelookup.h"

using namespace Qt::StringLiterals;

namespace mer::codes {

namespace {

// Statements are put together from the names of the catalogue and the descriptors
// only: fixed identifiers of this program, never anything the user typed.

QString name(const char* identifier) {
    return QString::fromLatin1(identifier);
}

// Runs `write` in one transaction after checking the code: present when it must
// exist, absent when it must not.
template <typename Write>
Outcome<> checkedWrite(const db::Database& db, const CodeTable& t, const QString& code, bool mustExist,
                       Write&& write) {
    // An empty code is refused with the table's own message before any transaction opens.
    if (code.isEmpty())
        return Outcome<>::refused(t.emptyCodeMessage);
    return db::inTransaction(db, [&]() -> Outcome<> {
        // The existence check runs in the same transaction as the write that depends on it.
        auto exists = db::existsByKey(db, tableDef(t), {code});
        if (!exists)
            return Outcome<>::failed(exists.error());
        // Change and delete need the row, so a missing code is refused with notFound. Add needs
        // the code to be absent, so an existing code is refused with duplicate.
        if (*exists != mustExist)
            return Outcome<>::refused(mustExist ? text::notFound : text::duplicate);
        return write();
    });
}

} // namespace

const db::TableDef& tableDef(const CodeTable& t) {
    const db::TableDef* def = db::findTable(QString::fromLatin1(t.table));
    // Stops debug builds when the descriptor names a table that the catalogue lacks.
    Q_ASSERT_X(def, "codes", t.table);
    return *def;
}

Outcome<> addCode(const db::Database& db, const CodeTable& t, const Record& record, qint64 drawn) {
    db::Row row = db::Row::fromMap(record);
    // The code column is read from the record and normalised before the existence check.
    const QString code = normalisedCode(db::text(row.value(name(t.codeColumn()))));
    return checkedWrite(db, t, code, false, [&]() -> Status {
        if (Status s = db::insertRow(db, tableDef(t), row); !s)
            return s;
        // The counter is written only for numbered tables and a positive `drawn`. A failed insert
        // returns before the counter is touched.
        if (t.numbering && drawn > 0)
            return numbering::writeBack(db, *t.numbering, drawn);
        return {};
    });
}

Outcome<> changeCode(const db::Database& db, const CodeTable& t, const Record& record) {
    db::Row row = db::Row::fromMap(record);
    const QString code = normalisedCode(db::text(row.value(name(t.codeColumn()))));
    // The normalised code is written back into the row, so the update targets the key that was
    // checked.
    row.set(name(t.codeColumn()), code);
    return checkedWrite(db, t, code, true, [&] { return db::updateRow(db, tableDef(t), row); });
}

Outcome<> deleteCode(const db::Database& db, const CodeTable& t, const QString& code) {
    // The typed code is normalised before it is checked and deleted.
    const QString key = normalisedCode(code);
    return checkedWrite(db, t, key, true, [&] { return db::deleteByKey(db, tableDef(t), {key}); });
}

Outcome<QList<db::Row>> searchCodes(const db::Database& db, const CodeTable& t, SearchMode mode,
                                    const QString& text) {
    const db::Dialect& dialect = db.dialect();
    QString condition;
    QString pattern;
    switch (mode) {
    case SearchMode::FromFront:
        condition = dialect.like(name(t.lookup.searchColumn));
        // The search column is matched against a prefix pattern. The header states that an empty
        // text lists the whole table in this mode and the next two.
        pattern = db::likePattern(text, db::LikeMatch::Prefix);
        break;
    case SearchMode::FromBack:
        condition = dialect.like(name(t.lookup.searchColumn));
        pattern = db::likePattern(text, db::LikeMatch::Suffix);
        break;
    case SearchMode::Anywhere:
        condition = dialect.like(name(t.lookup.searchColumn));
        pattern = db::likePattern(text, db::LikeMatch::Anywhere);
        break;
    case SearchMode::ByCode:
        // The whole code, in any case.
        condition = dialect.like(name(t.codeColumn()));
        pattern = db::likePattern(text, db::LikeMatch::Whole);
        break;
    }
    const db::TableDef& def = tableDef(t);
    // The pattern is the only bound parameter, and the rows come back ordered by the code column.
    return db::selectFrom(db, def, condition, {pattern}, name(t.codeColumn()));
}

Outcome<printing::PrintJob> codeListJob(const db::Database& db, QStringView table, const QString& companyName,
                                        const QString& dataDir) {
    using R = Outcome<printing::PrintJob>;
    const CodeTable* t = findCodeTable(table);
    if (!t)
        return R::failed(u"There is no code table \"%1\"."_s.arg(table));
    auto q = db::run(db, u"SELECT * FROM %1 ORDER BY %2"_s.arg(name(t->table), name(t->codeColumn())));
    if (!q)
        return R::failed(q.error());
    // Money and quantity columns print as numbers and integer columns as integers; other columns
    // get no hint.
    printing::TypeHints hints;
    for (const db::ColumnDef& c : tableDef(*t).columns) {
        if (c.type == db::ColumnType::Money || c.type == db::ColumnType::Quantity)
            hints.insert(name(c.name), printing::FieldType::Number);
        else if (c.type == db::ColumnType::Integer)
            hints.insert(name(c.name), printing::FieldType::Integer);
    }
    auto rows = printing::readQuery(*q, hints);
    if (!rows)
        return R::failed(rows.error());
    auto report = printing::loadTemplate(name(t->reportTemplate), dataDir);
    if (!report)
        return R::failed(report.error());
    printing::ColumnAliases aliases;
    // Maps the template's field names onto the table's columns.
    for (const auto& [templateColumn, column] : t->reportColumns)
        aliases.insert(name(templateColumn), name(column));
    printing::PrintJob job(std::move(report).value());
    job.addSource(u"frxDBDataset"_s, std::move(rows).value(), aliases);
    // The company name and the list's title reach the template as the variables CompanyName and
    // Title.
    job.setVariable(u"CompanyName"_s, companyName);
    job.setVariable(u"Title"_s, t->reportTitle);
    return job;
}

void registerCodePrintTargets() {
    for (const CodeTable& t : codeTables()) {
        printing::PrintTargets::instance().add(
            name(t.screen).mid(4),
            [&t](const printing::PrintRequest& request) -> Outcome<printing::PrintOutcome> {
                auto job = codeListJob(request.db, name(t.screen), request.companyName, request.dataFolder);
                if (!job)
                    return Outcome<printing::PrintOutcome>::failed(job.error());
                // A job without rows becomes a "nothing" outcome with text::notFound, so no empty
                // page is printed.
                if (job->isEmpty())
                    return printing::PrintOutcome::nothing(text::notFound);
                return printing::PrintOutcome::of(std::move(job).value());
            });
    }
}

} // namespace mer::codes
