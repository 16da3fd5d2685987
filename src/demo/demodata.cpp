// fillDemo and the frame of its generator: the stages in their order, each
// in one transaction that records it, and the emptying of a demo that stopped
// part-way. The stages themselves are in parties.cpp, tours.cpp, documents.cpp
// and goods.cpp, the word lists they draw from in names.cpp.

#include "demo/demodata.h"
#include "demo/generator.h"

#include "core/runningnumber.h"
#include "db/history.h"
#include "db/record.h"
#include "db/select.h"
#include "db/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace mer::demo {

namespace detail {

// The seed feeds m_rng, so the same seed and scale give the same draws and the same data.
// Documents are dated from 1 January nine years before today's year. Running numbers get 7 digits
// for the large demo and 5 for the small one. Only the small demo keeps a change history.
Generator::Generator(const db::Database& db, const DemoOptions& options, const DemoProgress& progress)
    : m_db(db)
    , m_today(options.today)
    , m_firstDocumentDay(QDate(options.today.year() - 9, 1, 1))
    , m_rng(options.seed)
    , m_counts(countsFor(options.scale))
    , m_progress(progress)
    , m_width(options.scale == Scale::Large ? 7 : 5)
    , m_history(options.scale == Scale::Small) {}

// The prefix and n are formatted to the width chosen in the constructor. Every document and code
// number of the demo goes through here, so all of them share that width.
QString Generator::number(const char* prefix, qint64 n) const {
    return formatRunningNumber(QString::fromLatin1(prefix), n, m_width);
}

QString Generator::phone() {
    // All three parts are drawn from the generator's random source, so a phone number changes only
    // when the seed or the order of draws changes.
    return u"0%1-%2-%3"_s.arg(8 + pick(2)).arg(1000 + pick(9000)).arg(1000 + pick(9000));
}

// The last three of the count days are today, so every report finds something with its default
// dates; if count is 3 or less, every day is today. Sorting puts the dates in ascending order, so
// document i (numbered i + 1) never carries an earlier date than document i - 1.
QVector<QDate> Generator::documentDays(int count) {
    QVector<QDate> days;
    days.reserve(count);
    for (int i = 0; i < count; ++i)
        days << (i >= count - 3 ? m_today : dateBetween(m_firstDocumentDay, m_today));
    std::sort(days.begin(), days.end());
    return days;
}

namespace {
// One row per finished stage, written in that stage's transaction. The table's presence means a
// demo was begun.
const QString kStageTable = u"Meridane_demo"_s;
// A row with this name means the whole demo finished; startOver then refuses to run.
constexpr const char16_t* kLastStage = u"done";

} // namespace

// The tables startOver empties. Built once on first call and shared by every later one.
const QStringList& demoTables() {
    static const QStringList all = {
        u"Departcode"_s,       u"Positioncode"_s,      u"Levelcode"_s,
        u"occcode"_s,          u"Argroupcode"_s,       u"optioncode"_s,
        u"Apgroupcode"_s,      u"costcode"_s,          u"recvcode"_s,
        u"Packagepricecode"_s, u"exchangecode"_s,      u"commitcode"_s,
        u"countcode"_s,        u"countrycode"_s,       u"citycode"_s,
        u"stcode"_s,           u"surcode"_s,           u"Personcode"_s,
        u"Arcode"_s,           u"Arcontact"_s,         u"Aroption"_s,
        u"Apcode"_s,           u"Apcontact"_s,         u"Tourlistmain"_s,
        u"Tourlistprice"_s,    u"Tourlistcity"_s,      u"Tourlistvisa"_s,
        u"Tourlistreader"_s,   u"Tourlistagency"_s,    u"Tourlistticket"_s,
        u"Tourlisthotel"_s,    u"TourlistMemo"_s,      u"Saletourhead"_s,
        u"Saletourdetail"_s,   u"Saletourpay"_s,       u"Costhead"_s,
        u"Costdetail"_s,       u"Pricedetail"_s,       u"Roomlisthead"_s,
        u"Roomlistdetail"_s,   u"Packagemain"_s,       u"Packagememo"_s,
        u"Packagecity"_s,      u"Packagepricehead"_s,  u"Packagepricedetail"_s,
        u"Salepackagehead"_s,  u"Salepackagedetail"_s, u"Salepackagepay"_s,
        u"Salehead"_s,         u"Saledetail"_s,        u"Surinhead"_s,
        u"Surindetail"_s,      u"Surouthead"_s,        u"Suroutdetail"_s,
        u"Paydue"_s,
    };
    return all;
}

namespace {
// The comparison ignores case because a driver may list table names in another case than the one
// used here; PostgreSQL, for one, folds unquoted names to lower case.
bool hasTable(const db::Database& db, const QString& table) {
    const QStringList all = db.sql().tables(QSql::Tables);
    return std::any_of(all.begin(), all.end(),
                       [&](const QString& t) { return t.compare(table, Qt::CaseInsensitive) == 0; });
}
} // namespace

// Runs body for 0 to count - 1 and stops at the first failure, returning it. Progress is reported
// after every `every` items and once more at the end. For example, count 1200 with every 500
// reports 500, 1000 and 1200. A count of 0 reports 0 of 0; every must not be 0.
Status Generator::repeat(const QString& what, qsizetype count, int every,
                         const std::function<Status(int)>& body) {
    for (int i = 0; i < count; ++i) {
        if (Status s = body(i); !s)
            return s;
        if ((i + 1) % every == 0)
            report(what, i + 1, count);
    }
    report(what, count, count);
    return {};
}

// The stage's rows and its row in the stage table go into one transaction. A failure returns
// before commit, so a stage is recorded only together with the rows it wrote.
Status Generator::stage(const QString& name, const std::function<Status()>& body) {
    db::Transaction tx(m_db);
    if (!tx.started())
        return tx.started();
    // The small demo's records each get their entry in the change history, as
    // if a clerk had typed them; the large one loads in bulk without.
    if (m_history)
        db::history::entryPerRecord(m_db);
    else
        db::history::skip(m_db);
    // The stage table is created inside the first stage's transaction and kept afterwards.
    if (!hasTable(m_db, kStageTable))
        if (Status s = db::execute(m_db, u"CREATE TABLE "_s + kStageTable + u" (Stage TEXT NOT NULL)"_s); !s)
            return s;
    if (Status s = body(); !s)
        return s;
    // The name is recorded only after body succeeded, so the table lists exactly the stages whose
    // rows are stored.
    if (Status s = db::execute(m_db, u"INSERT INTO "_s + kStageTable + u" (Stage) VALUES (?)"_s, {name}); !s)
        return s;
    return tx.commit();
}

// A database the demo began to fill and did not finish is emptied again (in
// one transaction), so that the run fills it whole. True when it did so.
Outcome<bool> Generator::startOver() {
    // No stage table means no demo was ever begun here, so there is nothing to empty.
    if (!hasTable(m_db, kStageTable))
        return false;
    auto done = db::scalar(m_db, u"SELECT COUNT(*) FROM "_s + kStageTable + u" WHERE Stage = ?"_s,
                           {QString::fromUtf16(kLastStage)});
    if (!done)
        return Outcome<bool>::failed(done.error());
    // A finished demo is refused rather than emptied, so a second run never wipes a complete one.
    if (done->toInt() > 0)
        return Outcome<bool>::failed(u"The database already holds the demo data."_s);
    db::Transaction tx(m_db);
    if (!tx.started())
        return Outcome<bool>::failed(tx.started().error());
    // The history tables are emptied too, because the small demo writes an entry for each record
    // it stores.
    for (const QString& table : demoTables() + QStringList{u"Historydetail"_s, u"Historyhead"_s})
        if (Status s = db::execute(m_db, u"DELETE FROM "_s + table); !s)
            return Outcome<bool>::failed(s.error());
    // The rows are cleared but the table is kept, so the next run again starts from the first
    // stage.
    if (Status s = db::execute(m_db, u"DELETE FROM "_s + kStageTable); !s)
        return Outcome<bool>::failed(s.error());
    if (Status s = tx.commit(); !s)
        return Outcome<bool>::failed(s.error());
    return true;
}

// Reads the table and starts from its first row, or from an empty row when it has none. It
// overwrites only the given columns and writes the result over every row, so the other columns of
// an existing row keep their values.
Status Generator::setOnlyRow(const QString& table,
                             std::initializer_list<std::pair<QString, QVariant>> values) {
    const db::TableDef& t = db::tableDef(table);
    auto rows = db::selectFrom(m_db, t);
    if (!rows)
        return Status::failure(rows.error());
    db::Row row = rows->isEmpty() ? db::Row() : rows->first();
    for (const auto& [column, value] : values)
        row.set(column, value);
    return db::updateEveryRow(m_db, t, row);
}

// The last stage: the running numbers carry on after the demo's documents.
Status Generator::numberingStage() {
    // The code tables' numbering runs first; its failure skips documentNumbering.
    if (Status s = numbering(); !s)
        return s;
    return documentNumbering();
}

Outcome<DemoReport> Generator::run() {
    DemoReport report;
    report.counts = m_counts;
    // The unfinished demo is emptied before the check below, so its own customers and tours do not
    // make the run refuse.
    auto restarted = startOver();
    if (!restarted)
        return Outcome<DemoReport>::failed(restarted.error());
    report.startedOver = *restarted;
    // One query adds the customer and tour counts; either being non-zero refuses the database.
    auto existing =
        db::scalar(m_db, u"SELECT (SELECT COUNT(*) FROM Arcode) + (SELECT COUNT(*) FROM Tourlistmain)"_s);
    if (!existing)
        return Outcome<DemoReport>::failed(existing.error());
    if (existing->toInt() > 0)
        return Outcome<DemoReport>::failed(
            u"The database already holds customers or tours; demo data goes into an empty one."_s);
    // The stages depend on each other's rows and on the random draws before
    // them, so they always run in this order from the first.
    static constexpr std::pair<const char16_t*, Status (Generator::*)()> kStages[] = {
        {u"codes", &Generator::codeTables},
        {u"staff", &Generator::staff},
        {u"customers", &Generator::customers},
        {u"suppliers", &Generator::suppliers},
        {u"tours", &Generator::tours},
        {u"sales", &Generator::sales},
        {u"costs", &Generator::costs},
        {u"roomlists", &Generator::roomLists},
        {u"packages", &Generator::packages},
        {u"packagesales", &Generator::packageSales},
        {u"goods", &Generator::goodsSales},
        {u"souvenirs", &Generator::souvenirs},
        {kLastStage, &Generator::numberingStage},
    };
    // The stages write the logins into the report while they run, and only then.
    m_report = &report;
    Status status;
    for (const auto& [name, body] : kStages) {
        // body is copied into the lambda, because a structured binding cannot be captured directly
        // here.
        status = stage(QString::fromUtf16(name), [this, body = body] { return (this->*body)(); });
        if (!status)
            break;
    }
    // Cleared on both the success and the failure path, so no stage can write into a report that
    // no longer exists.
    m_report = nullptr;
    if (!status)
        return Outcome<DemoReport>::failed(status.error());
    return report;
}

} // namespace detail

// The values follow DemoCounts' field order. The small demo, for example, gets 300 customers, 30
// suppliers, 12 staff, 40 tours, 400 tour sales, 12 packages, 120 package sales, 150 goods sales
// and 60 souvenir documents.
DemoCounts countsFor(Scale scale) {
    if (scale == Scale::Large)
        return {200000, 600, 40, 5000, 500000, 300, 50000, 100000, 20000};
    return {300, 30, 12, 40, 400, 12, 120, 150, 60};
}

Outcome<DemoReport> fillDemo(const db::Database& db, const DemoOptions& options,
                             const DemoProgress& progress) {
    // The generator and its random state live only for this one call.
    detail::Generator g(db, options, progress);
    return g.run();
}

Outcome<QString> writeCardTemplate(const QString& dataFolder) {
    const QString path = QDir(dataFolder).filePath(u"cards/immigration-card.xml"_s);
    // An existing card is kept as it is, even if it differs from the one built into the program.
    if (QFile::exists(path))
        return path;
    QFile card(u":/demo/immigration-card.xml"_s);
    if (!card.open(QIODevice::ReadOnly))
        return Outcome<QString>::failed(u"the sample card is missing from the program"_s);
    // The cards folder is created when missing, together with any folders above it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Outcome<QString>::failed(u"cannot make the folder of %1"_s.arg(path));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written card.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(card.readAll()) < 0 || !out.commit())
        return Outcome<QString>::failed(u"cannot write %1: %2"_s.arg(path, out.errorString()));
    return path;
}

} // namespace mer::demo
