#include "db/schema.h"

#include "core/commands.h"
#include "db/catalogue.h"
#include "db/prepared.h"
#include "db/restores.h"
#include "db/sql.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <functional>

#include <limits>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

const QString kVersionTable = u"Meridane_schema"_s;

QString name(const char* s) {
    return QString::fromLatin1(s);
}

bool tableExists(const Database& db, const QString& table) {
    const QStringList all = db.sql().tables(QSql::Tables);
    for (const QString& t : all)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Status createTable(const Database& db, const TableDef& table, QStringList& actions) {
    for (const QString& statement : createTableStatements(db, table))
        if (Status s = execute(db, statement); !s)
            return Status::failure(name(table.name) + u": "_s + s.error());
    actions << u"created table "_s + name(table.name);
    return {};
}

// Inserts one row with the catalogue's column order, taking values by name.
Status insertRow(const Database& db, const char* tableName, const QHash<QString, QVariant>& values) {
    const TableDef* table = findTable(name(tableName));
    if (!table)
        return Status::failure(u"unknown table "_s + name(tableName));
    QStringList marks;
    QVariantList params;
    for (const ColumnDef& c : table->columns) {
        marks << u"?"_s;
        const QVariant v = values.value(name(c.name).toLower());
        if (v.isValid()) {
            params << v;
            continue;
        }
        switch (c.type) {
        case ColumnType::Code:
        case ColumnType::Text:
            params << QString();
            break;
        case ColumnType::Date:
            params << QVariant(QMetaType::fromType<QDate>());
            break;
        default:
            params << 0;
        }
    }
    return execute(db, u"INSERT INTO "_s + name(table->name) + u" VALUES ("_s + marks.join(u',') + u")"_s,
                   params);
}

bool hasRow(const Database& db, const QString& table) {
    auto v = scalar(db, u"SELECT COUNT(*) FROM "_s + table);
    return v && v->toInt() > 0;
}

// Puts back the rows the program expects. With `dryRun` nothing is written;
// `*missing` tells whether anything would have been.
Status insertFirstRows(const Database& db, QStringList& actions, bool* missing = nullptr) {
    const bool dryRun = missing != nullptr;
    if (!hasRow(db, u"Company"_s)) {
        if (dryRun) {
            *missing = true;
            return {};
        }
        const QHash<QString, QVariant> company = {
            {u"taxrate"_s, 7.0},
            {u"runningdigit"_s, 3},
            {u"rundoc"_s, u"Y"_s},
            {u"companytaxtype"_s, u"1"_s},
        };
        if (Status s = insertRow(db, "Company", company); !s)
            return s;
        actions << u"inserted the company row"_s;
    }
    if (!hasRow(db, u"Docno"_s)) {
        if (dryRun) {
            *missing = true;
            return {};
        }
        // Distinct prefixes, so that numbers of different kinds never look alike.
        const QHash<QString, QVariant> docno = {
            {u"personcoderef"_s, u"PS"_s}, {u"stcoderef"_s, u"GD"_s},   {u"arcoderef"_s, u"AR"_s},
            {u"apcoderef"_s, u"AP"_s},     {u"saleref"_s, u"SA"_s},     {u"saletourref"_s, u"TS"_s},
            {u"costref"_s, u"CO"_s},       {u"roomlistref"_s, u"RL"_s}, {u"surinref"_s, u"SI"_s},
            {u"suroutref"_s, u"SO"_s},     {u"salepackref"_s, u"PK"_s},
        };
        if (Status s = insertRow(db, "Docno", docno); !s)
            return s;
        actions << u"inserted the document-number row"_s;
    }
    // The rights catalogue: every item of the first four groups that a rights
    // row can address (separators hold a position but are not listed).
    QSet<QString> stored;
    {
        auto q = run(db, u"SELECT Menucode FROM Menucode"_s);
        if (!q)
            return Status::failure(q.error());
        while (q->next())
            stored.insert(q->value(0).toString());
    }
    int added = 0;
    const auto& menu = mainMenu();
    for (int g = 0; g < 4 && g < static_cast<int>(menu.size()); ++g) {
        for (int p = 0; p < static_cast<int>(menu[g].items.size()); ++p) {
            const MenuItem& item = menu[g].items[p];
            if (item.kind == CommandKind::Separator)
                continue;
            const QString code = menuCode(g, p);
            if (stored.contains(code))
                continue;
            if (dryRun) {
                *missing = true;
                return {};
            }
            if (Status s = insertRow(db, "Menucode", {{u"menucode"_s, code}, {u"menudes"_s, item.caption}});
                !s)
                return s;
            ++added;
        }
    }
    if (added > 0)
        actions << u"inserted %1 rows of the rights catalogue"_s.arg(added);
    return {};
}

// Drops every view, in reverse order of creation, since later views may read
// earlier ones.
Status dropViews(const Database& db) {
    const auto& all = views();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        QString drop = u"DROP VIEW IF EXISTS "_s + name(it->name);
        if (db.backend() == Backend::PostgreSQL)
            drop += u" CASCADE"_s;
        if (Status s = execute(db, drop); !s)
            return s;
    }
    return {};
}

Status recreateViews(const Database& db, QStringList& actions) {
    const auto& all = views();
    if (Status s = dropViews(db); !s)
        return s;
    for (const ViewDef& v : all)
        if (Status s = execute(db, u"CREATE VIEW "_s + name(v.name) + u" AS "_s + name(v.select)); !s)
            return Status::failure(name(v.name) + u": "_s + s.error());
    actions << u"created %1 views"_s.arg(all.size());
    return {};
}

// Version 1: every table of the catalogue and the first rows.
Status step1(const Database& db, QStringList& actions) {
    for (const TableDef& t : tables())
        if (t.sinceVersion <= 1 && !tableExists(db, name(t.name)))
            if (Status s = createTable(db, t, actions); !s)
                return s;
    return insertFirstRows(db, actions);
}

// Version 2: the count of restores, which every workstation checks before it
// writes (db/restores.h).
Status step2(const Database& db, QStringList& actions) {
    if (tableExists(db, name(kRestoreTable)))
        return {};
    for (const QString& statement : createRestoreTableStatements())
        if (Status s = execute(db, statement); !s)
            return s;
    actions << u"created table "_s + name(kRestoreTable);
    return {};
}

// Version 3: indexes added to the catalogue after version 1 (the pay type
// and day of the tour sales). Creates whichever of the catalogue's indexes
// a database lacks, so it can run again after any later addition.
Status step3(const Database& db, QStringList& actions) {
    for (const TableDef& t : tables()) {
        if (!tableExists(db, name(t.name)))
            continue;
        for (const QString& statement : createIndexStatements(db, t, true))
            if (Status s = execute(db, statement); !s)
                return Status::failure(name(t.name) + u": "_s + s.error());
    }
    actions << u"checked the indexes"_s;
    return {};
}

// Adds to every stored table whichever of its columns of `version` it lacks;
// `*added` counts them.
Status addColumnsOf(const Database& db, int version, int* added) {
    for (const TableDef& t : tables()) {
        if (!tableExists(db, name(t.name)))
            continue;
        // The columns as stored, from an empty read: the driver's own table
        // record misses tables whose name the server folded to lower case.
        auto read = run(db, u"SELECT * FROM "_s + name(t.name) + u" WHERE 1 = 0"_s);
        if (!read)
            return Status::failure(name(t.name) + u": "_s + read.error());
        const QSqlRecord stored = read->record();
        for (const ColumnDef& c : t.columns) {
            if (c.sinceVersion != version || stored.contains(name(c.name)))
                continue;
            const QString add = u"ALTER TABLE "_s + name(t.name) + u" ADD COLUMN "_s + name(c.name) + u' ' +
                                db.dialect().columnType(c.type);
            if (Status s = execute(db, add); !s)
                return Status::failure(name(t.name) + u": "_s + s.error());
            ++*added;
        }
    }
    return {};
}

// Version 4: the stamp of every save on the records several workstations may
// have open at once (catalogue.h; rows stored before it read as version 0),
// and the company's seat limit. Adds whichever column of version 4 a stored
// table lacks.
Status step4(const Database& db, QStringList& actions) {
    int added = 0;
    if (Status s = addColumnsOf(db, 4, &added); !s)
        return s;
    actions << u"added %1 columns"_s.arg(added);
    return {};
}

// Version 5: the tour prices (Tourlistprice and Saletourdetail) are amounts
// like every other price, exact to the ten-thousandth. PostgreSQL turns the
// stored doubles into NUMERIC(19,4); SQLite keeps its values as they are
// (money columns hold doubles there too, read back rounded to 4 decimals).
Status step5(const Database& db, QStringList& actions) {
    if (db.backend() != Backend::PostgreSQL)
        return {};
    // The views that read the column go first; they are made again once the
    // schema moved.
    if (Status s = dropViews(db); !s)
        return s;
    for (const char* table : {"Tourlistprice", "Saletourdetail"}) {
        if (!tableExists(db, name(table)))
            continue;
        const QString alter = u"ALTER TABLE "_s + name(table) + u" ALTER COLUMN Tourprice TYPE "_s +
                              db.dialect().columnType(ColumnType::Money) +
                              u" USING ROUND(Tourprice::NUMERIC, 4)"_s;
        if (Status s = execute(db, alter); !s)
            return Status::failure(name(table) + u": "_s + s.error());
    }
    actions << u"typed the tour prices as amounts"_s;
    return {};
}

// Payment schedules (kScheduleSinceVersion): the dues of the sales
// (Paydue), the company's PromptPay id and schedule terms, a tour's own terms
// and a package sale's travel day. Creates the table and adds the columns a
// stored database lacks.
Status stepSchedules(const Database& db, QStringList& actions) {
    for (const TableDef& t : tables())
        if (t.sinceVersion == kScheduleSinceVersion && !tableExists(db, name(t.name)))
            if (Status s = createTable(db, t, actions); !s)
                return s;
    int added = 0;
    if (Status s = addColumnsOf(db, kScheduleSinceVersion, &added); !s)
        return s;
    actions << u"added %1 columns"_s.arg(added);
    return {};
}

// The change history (db/history.h): its two tables, which the catalogue
// declares as of kHistorySinceVersion. Its place in steps() is that version.
Status historyStep(const Database& db, QStringList& actions) {
    for (const TableDef& t : tables())
        if (t.sinceVersion == kHistorySinceVersion && !tableExists(db, name(t.name)))
            if (Status s = createTable(db, t, actions); !s)
                return s;
    return {};
}

using Step = std::function<Status(const Database&, QStringList&)>;

// Upgrades in order; step i brings the schema from version i-1 to i.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {step1, step2, step3, step4, step5, stepSchedules, historyStep};
    return all;
}

} // namespace

int latestSchemaVersion() {
    return static_cast<int>(steps().size());
}

QStringList createTableStatements(const Database& db, const TableDef& table) {
    const Dialect& d = db.dialect();
    QStringList cols;
    for (const ColumnDef& c : table.columns)
        cols << name(c.name) + u' ' + d.columnType(c.type);
    if (!table.key.empty()) {
        QStringList key;
        for (const char* k : table.key)
            key << name(k);
        cols << u"PRIMARY KEY ("_s + key.join(u", "_s) + u')';
    }
    QStringList out;
    out << u"CREATE TABLE "_s + name(table.name) + u" (\n  "_s + cols.join(u",\n  "_s) + u"\n)"_s;
    out << createIndexStatements(db, table);
    return out;
}

QStringList createIndexStatements(const Database& db, const TableDef& table, bool ifNotExists) {
    const Dialect& d = db.dialect();
    QStringList out;
    for (const IndexDef& ix : table.indexes) {
        QStringList parts;
        QStringList idxName{u"ix"_s, name(table.name).toLower()};
        for (const char* c : ix.columns) {
            const ColumnDef* col = findColumn(table, name(c));
            // Searched text columns get the collation that lets LIKE use the index.
            const bool searchedText = col && col->type == ColumnType::Text;
            parts << name(c) + (searchedText ? QString::fromLatin1(d.textCollation) : QString());
            idxName << name(c).toLower();
        }
        out << u"CREATE "_s + (ix.unique ? u"UNIQUE "_s : QString()) + u"INDEX "_s +
                   (ifNotExists ? u"IF NOT EXISTS "_s : QString()) + idxName.join(u'_') + u" ON "_s +
                   name(table.name) + u" ("_s + parts.join(u", "_s) + u')';
    }
    return out;
}

Outcome<int> storedSchemaVersion(const Database& db) {
    if (!tableExists(db, kVersionTable))
        return 0;
    auto v = scalar(db, u"SELECT MAX(Version) FROM "_s + kVersionTable);
    if (!v)
        return Outcome<int>::failed(v.error());
    if (v->isNull())
        return 0;
    // Read whole: a version beyond what an int holds (4294967299) is not
    // taken for the version it wraps around to.
    bool ok = false;
    const qlonglong version = v->toLongLong(&ok);
    if (!ok || version < 0 || version > std::numeric_limits<int>::max())
        return Outcome<int>::failed(u"รุ่นข้อมูล %1 ไม่ถูกต้อง"_s.arg(v->toString()));
    return static_cast<int>(version);
}

namespace {

bool viewMissing(const Database& db) {
    const QStringList existing = db.sql().tables(QSql::Views);
    for (const ViewDef& v : views()) {
        const bool found = std::any_of(existing.begin(), existing.end(), [&](const QString& e) {
            return e.compare(name(v.name), Qt::CaseInsensitive) == 0;
        });
        if (!found)
            return true;
    }
    return false;
}

// Opens a write transaction that no other starter can hold at the same time.
// SQLite's write transaction already takes the whole file; on PostgreSQL two
// starters creating the same table collide in the system catalogue, so they
// queue on an advisory lock that the transaction's end lets go.
Status lockSchema(const Database& db) {
    if (db.backend() != Backend::PostgreSQL)
        return {};
    // Any fixed number of ours: "Meridane" in ASCII.
    return execute(db, u"SELECT pg_advisory_xact_lock(5576543283521284197)"_s);
}

using Work = std::function<Status()>;

Status underSchemaLock(const Database& db, const Work& work) {
    Transaction tx(db);
    if (!tx.started())
        return tx.started();
    if (Status s = lockSchema(db); !s)
        return s;
    if (Status s = work(); !s)
        return s;
    return tx.commit();
}

Outcome<SchemaReport> prepareSchema(const Database& db) {
    using R = Outcome<SchemaReport>;
    SchemaReport report;
    const auto tooNew = [](int stored) {
        return R::failed(
            u"The database was written by a newer version of the program (schema %1; this program knows %2)."_s
                .arg(stored)
                .arg(latestSchemaVersion()));
    };

    // Most starts find everything in place: look first without writing, so
    // that a workstation with read-only access can still open and print.
    auto stored = storedSchemaVersion(db);
    if (!stored)
        return R::failed(stored.error());
    report.fromVersion = report.toVersion = *stored;
    if (*stored > latestSchemaVersion())
        return tooNew(*stored);
    if (*stored == latestSchemaVersion() && !viewMissing(db)) {
        bool missing = false;
        QStringList none;
        if (Status s = insertFirstRows(db, none, &missing); !s)
            return R::failed(s.error());
        if (!missing)
            return report;
    }

    // Each step in its own transaction, every decision taken again under the
    // lock: another starter may have done the work while this one waited.
    bool changed = false;
    for (;;) {
        bool done = false;
        Status s = underSchemaLock(db, [&]() -> Status {
            if (!tableExists(db, kVersionTable))
                if (Status c =
                        execute(db, u"CREATE TABLE "_s + kVersionTable + u" (Version INTEGER NOT NULL)"_s);
                    !c)
                    return c;
            auto now = storedSchemaVersion(db);
            if (!now)
                return Status::failure(now.error());
            if (*now > latestSchemaVersion())
                return Status::failure(tooNew(*now).error());
            if (*now == latestSchemaVersion()) {
                done = true;
                return {};
            }
            const int v = *now + 1;
            if (Status st = steps()[v - 1](db, report.actions); !st)
                return st;
            // Statements prepared against the tables before the step may no
            // longer fit them (a column added or retyped).
            forgetPrepared(db);
            if (Status st = execute(db, u"INSERT INTO "_s + kVersionTable + u" (Version) VALUES (?)"_s, {v});
                !st)
                return st;
            report.actions << u"schema version %1"_s.arg(v);
            report.toVersion = v;
            changed = true;
            return {};
        });
        if (!s)
            return R::failed(s.error());
        if (done)
            break;
    }
    report.toVersion = latestSchemaVersion();

    // Views carry no data: rebuild them whenever the schema moved or one is
    // missing; first rows that went missing (a deleted company row, say) come back.
    Status s = underSchemaLock(db, [&]() -> Status {
        if (changed || viewMissing(db)) {
            if (Status v = recreateViews(db, report.actions); !v)
                return v;
            forgetPrepared(db);
        }
        return insertFirstRows(db, report.actions);
    });
    if (!s)
        return R::failed(s.error());
    return report;
}

} // namespace

Outcome<SchemaReport> ensureSchema(const Database& db) {
    // The schema work itself is not checked against restores; the count is
    // remembered afresh once the schema is in place.
    forgetRestores(db.connectionName());
    auto result = prepareSchema(db);
    if (result)
        watchRestores(db);
    return result;
}

Outcome<QStringList> checkIntegrity(const Database& db) {
    if (db.backend() != Backend::SQLite)
        return QStringList();
    // The quick check reads every page of the file, not only those a print
    // happens to touch; it leaves out the slow comparison of indexes with
    // their tables.
    auto q = run(db, u"PRAGMA quick_check"_s);
    if (!q)
        return Outcome<QStringList>::failed(q.error());
    QStringList problems;
    while (q->next()) {
        const QString line = q->value(0).toString();
        if (line != u"ok")
            problems << line;
    }
    return problems;
}

} // namespace mer::db
