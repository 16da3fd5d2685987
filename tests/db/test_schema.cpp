// The schema as created from the catalogue, on both back ends.

#include "support/dbfixture.h"

#include "core/commands.h"
#include "db/catalogue.h"
#include "db/history.h"
#include "db/record.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    void everyTableTakesAPositionalInsert_data() { test::addBackendColumn(), test::addBackendRows(); }
    void everyTableTakesAPositionalInsert();
    void everyViewAnswers_data() { test::addBackendColumn(), test::addBackendRows(); }
    void everyViewAnswers();
    void firstRows_data() { test::addBackendColumn(), test::addBackendRows(); }
    void firstRows();
    void secondRunChangesNothing_data() { test::addBackendColumn(), test::addBackendRows(); }
    void secondRunChangesNothing();
    void missingCompanyRowComesBack_data() { test::addBackendColumn(), test::addBackendRows(); }
    void missingCompanyRowComesBack();
    void newerSchemaIsRefused_data() { test::addBackendColumn(), test::addBackendRows(); }
    void upgradeAddsLaterIndexes_data() { test::addBackendColumn(), test::addBackendRows(); }
    void upgradeAddsLaterIndexes();
    void newerSchemaIsRefused();
    void upgradeStampsStoredRecords_data() { test::addBackendColumn(), test::addBackendRows(); }
    void upgradeStampsStoredRecords();
    void upgradeKeepsTourPricesExact_data() { test::addBackendColumn(), test::addBackendRows(); }
    void upgradeKeepsTourPricesExact();
    void upgradeAddsPaymentSchedules_data() { test::addBackendColumn(), test::addBackendRows(); }
    void upgradeAddsPaymentSchedules();
    void keysRefuseDuplicates_data() { test::addBackendColumn(), test::addBackendRows(); }
    void keysRefuseDuplicates();
    void upgradeFromVersion3AddsTheHistory_data() { test::addBackendColumn(), test::addBackendRows(); }
    void upgradeFromVersion3AddsTheHistory();
};

namespace {
// Gives one value per column type so a positional insert can fill any column; only the code and
// text values vary with row. A type the switch does not handle falls through to an empty QVariant.
QVariant sampleValue(const db::ColumnDef& c, int row) {
    switch (c.type) {
    case db::ColumnType::Code:
        return u"C%1"_s.arg(row);
    case db::ColumnType::Text:
        return u"ข้อความ %1"_s.arg(row);
    // Money goes in through db::param and is read back by its integer units, so the check below
    // compares 12345678 units exactly rather than a rounded double.
    case db::ColumnType::Money:
        return db::param(Money::fromUnits(12345678));
    case db::ColumnType::Quantity:
        return 2.5;
    case db::ColumnType::Date:
        return QDate(2026, 2, 28);
    case db::ColumnType::Integer:
        return 7;
    }
    return {};
}
} // namespace

// One row is inserted into each table by position, with no column list, so the statement only
// succeeds when the created table has the catalogue's columns in the catalogue's order and number.
void SchemaTest::everyTableTakesAPositionalInsert() {
    MER_FRESH_DB(fx);
    for (const db::TableDef& t : db::tables()) {
        const QString table = QString::fromLatin1(t.name);
        if (table.compare(u"Company"_s, Qt::CaseInsensitive) == 0 ||
            table.compare(u"Docno"_s, Qt::CaseInsensitive) == 0)
            continue; // one-row tables, filled at creation
        QVariantList values;
        QStringList marks;
        for (const db::ColumnDef& c : t.columns) {
            values << sampleValue(c, 1);
            marks << u"?"_s;
        }
        const Status s = db::execute(
            fx.db(), u"INSERT INTO "_s + table + u" VALUES ("_s + marks.join(u',') + u")"_s, values);
        QVERIFY2(s.ok(), qPrintable(table + u": "_s + s.error()));
        // Every column reads back as written, money exactly.
        auto q = db::run(fx.db(), u"SELECT * FROM "_s + table);
        // Only money, date and quantity columns are read back and checked; every other type falls
        // to the default case.
        QVERIFY(q && q->next());
        for (const db::ColumnDef& c : t.columns) {
            const QString col = QString::fromLatin1(c.name);
            switch (c.type) {
            case db::ColumnType::Money:
                QCOMPARE(db::money(*q, col).units(), 12345678);
                break;
            case db::ColumnType::Date:
                QCOMPARE(db::date(*q, col), QDate(2026, 2, 28));
                break;
            case db::ColumnType::Quantity:
                QCOMPARE(db::number(*q, col), 2.5);
                break;
            default:
                break;
            }
        }
    }
}

// Each view only has to run without error; no row count or value is checked.
void SchemaTest::everyViewAnswers() {
    MER_FRESH_DB(fx);
    for (const db::ViewDef& v : db::views()) {
        auto q = db::run(fx.db(), u"SELECT * FROM "_s + QString::fromLatin1(v.name));
        QVERIFY2(q.ok(), qPrintable(QString::fromLatin1(v.name) + u": "_s + q.error()));
    }
}

// Company's single row is made by the schema step itself: a tax rate of 7, a running digit of 3
// and Rundoc Y, and the last check proves there is no second row.
void SchemaTest::firstRows() {
    MER_FRESH_DB(fx);
    auto q = db::run(fx.db(), u"SELECT Taxrate, Runningdigit, Rundoc FROM Company"_s);
    QVERIFY(q && q->next());
    QCOMPARE(db::number(q->value(0)), 7.0);
    QCOMPARE(db::integer(*q, u"Runningdigit"_s), 3);
    QCOMPARE(db::text(q->value(2)), u"Y"_s);
    QVERIFY(!q->next());

    // Prefixes are distinct and counters start at 0.
    auto d = db::run(fx.db(), u"SELECT * FROM Docno"_s);
    QVERIFY(d && d->next());
    QSet<QString> prefixes;
    int counters = 0;
    const db::TableDef* docno = db::findTable(u"Docno");
    for (const db::ColumnDef& c : docno->columns) {
        const QString name = QString::fromLatin1(c.name);
        // Columns ending in ref hold document prefixes and every other column a counter; a set
        // keeps one copy of equal prefixes, so the size check below fails as soon as two prefixes
        // coincide, given one prefix per counter.
        if (name.endsWith(u"ref"_s, Qt::CaseInsensitive))
            prefixes.insert(db::text(*d, name));
        else {
            QCOMPARE(db::integer(*d, name), 0);
            ++counters;
        }
    }
    QCOMPARE(prefixes.size(), counters);

    // The rights catalogue addresses exactly the items of groups 0 to 3.
    auto m = db::run(fx.db(), u"SELECT Menucode, Menudes FROM Menucode ORDER BY Menucode"_s);
    QVERIFY(m.ok());
    QStringList codes;
    // Each stored rights code must parse to a real menu item, never a separator, and its
    // description must equal that item's caption.
    while (m->next()) {
        const MenuItem* item = itemAt(parseMenuCode(db::text(m->value(0))));
        QVERIFY2(item && item->kind != CommandKind::Separator, qPrintable(db::text(m->value(0))));
        QCOMPARE(db::text(m->value(1)), item->caption);
        codes << db::text(m->value(0));
    }
    QVERIFY(codes.contains(u"M021"_s)); // position 21 of group 0 is M020, after Package3
    QVERIFY(codes.contains(u"M020"_s));
    QVERIFY(!codes.contains(u"M004"_s)); // a separator
    QCOMPARE(itemAt(parseMenuCode(u"M020"_s))->objectName, "Package3");
}

void SchemaTest::secondRunChangesNothing() {
    MER_FRESH_DB(fx);
    // Running the schema step on a database it just created reports the latest version as its
    // starting point and lists no actions.
    auto again = db::ensureSchema(fx.db());
    QVERIFY2(again.ok(), qPrintable(again.error()));
    QCOMPARE(again->fromVersion, db::latestSchemaVersion());
    QVERIFY2(again->actions.isEmpty(), qPrintable(again->actions.join(u"; "_s)));
    // Running it once more must not add rights rows: the Menucode count before and after is the
    // same.
    auto count = db::scalar(fx.db(), u"SELECT COUNT(*) FROM Menucode"_s);
    auto first = db::ensureSchema(fx.db());
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Menucode"_s)->toInt(), count->toInt());
}

void SchemaTest::missingCompanyRowComesBack() {
    MER_FRESH_DB(fx);
    // With Company's one row deleted, the schema step puts exactly one back rather than leaving
    // the table empty.
    QVERIFY(db::execute(fx.db(), u"DELETE FROM Company"_s).ok());
    QVERIFY(db::ensureSchema(fx.db()).ok());
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Company"_s)->toInt(), 1);
}

void SchemaTest::newerSchemaIsRefused() {
    MER_FRESH_DB(fx);
    // A version row one above the latest makes the stored schema newer than this program knows,
    // and ensureSchema then fails with an error that says newer.
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Meridane_schema (Version) VALUES (?)"_s,
                        {db::latestSchemaVersion() + 1})
                .ok());
    auto r = db::ensureSchema(fx.db());
    QVERIFY(!r.ok());
    QVERIFY(r.error().contains(u"newer"_s));
}

// A database of version 2 lacks the pay-type index of the tour sales; the
// upgrade adds it and leaves the indexes it already had alone.
// A database of version 3 gets the columns of version 4; its stored rows read
// as version 0 and take a change made with what was read, once.
void SchemaTest::upgradeStampsStoredRecords() {
    MER_FRESH_DB(fx);
    // Dropping Arcode's row stamp columns and Company's Seatlimit, then removing the version rows
    // above 3, leaves a database that reads as version 3, as fromVersion confirms below.
    for (const char* column : {"Rowversion", "Rowsavedby", "Rowsavedat"})
        QVERIFY(db::execute(fx.db(), u"ALTER TABLE Arcode DROP COLUMN "_s + QLatin1StringView(column)).ok());
    QVERIFY(db::execute(fx.db(), u"ALTER TABLE Company DROP COLUMN Seatlimit"_s).ok());
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Arcode (Arcode, Arname) VALUES ('C1', 'old')"_s).ok());
    QVERIFY(db::execute(fx.db(), u"DELETE FROM Meridane_schema WHERE Version > 3"_s).ok());
    auto r = db::ensureSchema(fx.db());
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(r->fromVersion, 3);
    // Seatlimit exists again after the upgrade, so this update can run.
    QVERIFY(db::execute(fx.db(), u"UPDATE Company SET Seatlimit = 'Y'"_s).ok());
    const db::TableDef& t = db::tableDef("Arcode");
    // The row stored before the upgrade, without stamps, reads as version 0.
    db::Row read = **db::findByKey(fx.db(), t, {u"C1"_s});
    QCOMPARE(db::versionOf(read), QVariant(qint64(0)));
    read.set(u"Arname"_s, u"new"_s);
    // The first update, made with version 0, succeeds and moves the row to 1; the second reuses
    // the same stale read and is refused rather than failing, so the stored version stays at 1.
    QVERIFY(db::updateRow(fx.db(), t, read).ok());
    QVERIFY(db::updateRow(fx.db(), t, read).isRefusal()); // still version 0: stale
    QCOMPARE(db::versionOf(**db::findByKey(fx.db(), t, {u"C1"_s})), QVariant(qint64(1)));
}

void SchemaTest::upgradeAddsLaterIndexes() {
    MER_FRESH_DB(fx);
    const QString create = u"CREATE INDEX ix_saletourhead_paytype_days ON Saletourhead (Paytype, Days)"_s;
    // The index is dropped and the stored version lowered to 2; after the upgrade, creating the
    // same index again must fail because the upgrade has already made one with that name.
    QVERIFY(db::execute(fx.db(), u"DROP INDEX ix_saletourhead_paytype_days"_s).ok());
    QVERIFY(db::execute(fx.db(), u"DELETE FROM Meridane_schema WHERE Version > 2"_s).ok());
    auto r = db::ensureSchema(fx.db());
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(r->fromVersion, 2);
    QVERIFY2(!db::execute(fx.db(), create).ok(), "the upgrade did not create the index");
    QCOMPARE(*db::storedSchemaVersion(fx.db()), db::latestSchemaVersion());
}

void SchemaTest::upgradeKeepsTourPricesExact() {
    // A database of version 4 kept the tour prices as doubles. After the
    // upgrade they read as exact amounts and the views over them answer.
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    // PostgreSQL will not change a column's type while a view depends on it, so the views go first
    // and the price columns become double precision to rebuild the older layout; the other back
    // end keeps its columns as created.
    if (db.backend() == db::Backend::PostgreSQL) {
        for (const db::ViewDef& v : db::views())
            QVERIFY(db::execute(db, u"DROP VIEW IF EXISTS "_s + QString::fromLatin1(v.name) + u" CASCADE"_s)
                        .ok());
        for (const char* table : {"Tourlistprice", "Saletourdetail"})
            QVERIFY(db::execute(db, u"ALTER TABLE "_s + QString::fromLatin1(table) +
                                        u" ALTER COLUMN Tourprice TYPE DOUBLE PRECISION"_s)
                        .ok());
    }
    QVERIFY(db::execute(db, u"INSERT INTO Tourlistmain (Tourcode, Tourname) VALUES ('T1', 'ทัวร์')"_s).ok());
    // The price goes in as the double 39900.55 and after the upgrade from 4 must equal Money
    // parsed from the same text, both in the table and through View_tourlistprice, which has to
    // answer again.
    QVERIFY(db::execute(db, u"INSERT INTO Tourlistprice (Tourcode, Recvcode, Tourprice) VALUES (?, ?, ?)"_s,
                        {u"T1"_s, u"ADT"_s, 39900.55})
                .ok());
    QVERIFY(db::execute(db, u"DELETE FROM Meridane_schema WHERE Version > 4"_s).ok());
    auto r = db::ensureSchema(db);
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(r->fromVersion, 4);
    auto prices = db::selectWhere(db, db::tableDef("Tourlistprice"), "Tourcode", u"T1"_s);
    QVERIFY2(prices.ok(), qPrintable(prices.error()));
    QCOMPARE(prices->size(), 1);
    QCOMPARE(prices->first().value(u"Tourprice"_s).value<Money>(), *Money::fromString(u"39900.55"_s));
    auto listed = db::run(db, u"SELECT Tourprice FROM View_tourlistprice WHERE Tourcode = 'T1'"_s);
    QVERIFY2(listed.ok() && listed->next(), "the view over the prices does not answer");
    QCOMPARE(db::money(listed->value(0)), *Money::fromString(u"39900.55"_s));
}

// A database of version 3 gets what schedules need (the dues table, the
// company's and tours' terms, a package sale's travel day) beside the later
// steps; its stored rows read the new columns as empty.
void SchemaTest::upgradeAddsPaymentSchedules() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    // The columns each of these tables gained after version 3; dropping them, along with the
    // Paydue table, brings the database back to version 3's layout.
    const QList<QPair<QString, QStringList>> added = {
        {u"Company"_s,
         {u"Seatlimit"_s, u"Promptpayid"_s, u"Billerid"_s, u"Depositrate"_s, u"Depositdays"_s,
          u"Balancedays"_s}},
        {u"Tourlistmain"_s,
         {u"Rowversion"_s, u"Rowsavedby"_s, u"Rowsavedat"_s, u"Depositrate"_s, u"Balancedays"_s}},
        {u"Salepackagehead"_s, {u"Rowversion"_s, u"Rowsavedby"_s, u"Rowsavedat"_s, u"Travelday"_s}},
    };
    // Both back ends drop every view first; only the PostgreSQL statement adds CASCADE.
    if (db.backend() == db::Backend::PostgreSQL) // the views read the columns dropped below
        for (const db::ViewDef& v : db::views())
            QVERIFY(db::execute(db, u"DROP VIEW IF EXISTS "_s + QString::fromLatin1(v.name) + u" CASCADE"_s)
                        .ok());
    else
        for (const db::ViewDef& v : db::views())
            QVERIFY(db::execute(db, u"DROP VIEW IF EXISTS "_s + QString::fromLatin1(v.name)).ok());
    for (const auto& [table, columns] : added)
        for (const QString& column : columns)
            QVERIFY2(db::execute(db, u"ALTER TABLE %1 DROP COLUMN %2"_s.arg(table, column)).ok(),
                     qPrintable(table + u"."_s + column));
    QVERIFY(db::execute(db, u"DROP TABLE Paydue"_s).ok());
    // T1 is stored while the new columns are absent, so after the upgrade it shows what an old row
    // reads in them.
    QVERIFY(db::execute(db, u"INSERT INTO Tourlistmain (Tourcode, Tourname) VALUES ('T1', 'ทัวร์')"_s).ok());
    QVERIFY(db::execute(db, u"DELETE FROM Meridane_schema WHERE Version > 3"_s).ok());

    auto r = db::ensureSchema(db);
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(r->fromVersion, 3);
    QCOMPARE(*db::storedSchemaVersion(db), db::latestSchemaVersion());
    // The upgraded tables take the catalogue's positional insert, as new ones do.
    for (const auto& [table, columns] : added) {
        const db::TableDef& t = db::tableDef(table);
        QVariantList values;
        for (const db::ColumnDef& c : t.columns)
            values << (c.type == db::ColumnType::Code ? QVariant(u"K9"_s) : sampleValue(c, 9));
        QVERIFY2(db::execute(db,
                             u"INSERT INTO "_s + table + u" VALUES ("_s +
                                 QStringList(values.size(), u"?"_s).join(u", "_s) + u")"_s,
                             values)
                     .ok(),
                 qPrintable(table));
    }
    const db::Row tour = **db::findByKey(db, db::tableDef("Tourlistmain"), {u"T1"_s});
    // The old tour reads zero for both new terms.
    QCOMPARE(tour.number(u"Depositrate"_s), 0.0);
    QCOMPARE(tour.whole(u"Balancedays"_s), 0);
    const db::Row due{{u"Docno"_s, u"TS1"_s},
                      {u"Doctype"_s, u"T"_s},
                      {u"Itemno"_s, 1},
                      {u"Dueday"_s, QDate(2027, 1, 31)},
                      {u"Duemoney"_s, QVariant::fromValue(*Money::fromString(u"5000.50"_s))}};
    QVERIFY(db::insertRow(db, db::tableDef("Paydue"), due).ok());
    // Inserting the very same due a second time must fail, because the table's key already holds
    // it.
    QVERIFY2(!db::insertRow(db, db::tableDef("Paydue"), due).ok(), "the key refuses a second due 1");
    // The package view was dropped above and must answer again with the new travel day column.
    QVERIFY(db::run(db, u"SELECT Travelday FROM View_salepackage"_s).ok());
}

void SchemaTest::keysRefuseDuplicates() {
    MER_FRESH_DB(fx);
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"D1"_s, u"บัญชี"_s}).ok());
    // The second row repeats code D1 with another description and is refused by the table's key.
    QVERIFY(!db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"D1"_s, u"ขาย"_s}).ok());
}

// A database of version 3 has no history: the upgrade adds its tables,
// keeps the stored rows, and the next change is recorded.
void SchemaTest::upgradeFromVersion3AddsTheHistory() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    // Dropping both history tables and lowering the version to 3 rebuilds a database from before
    // the history; D1 is stored first so its description can later appear as an old value.
    for (const char* table : {"Historydetail", "Historyhead"})
        QVERIFY(db::execute(db, u"DROP TABLE "_s + QLatin1StringView(table)).ok());
    QVERIFY(db::execute(db, u"DELETE FROM Meridane_schema WHERE Version > 3"_s).ok());
    QVERIFY(db::execute(db, u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"D1"_s, u"บัญชี"_s}).ok());
    auto r = db::ensureSchema(db);
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(r->fromVersion, 3);
    // The upgrade's actions name each history table it created.
    QVERIFY2(r->actions.contains(u"created table Historyhead"_s), qPrintable(r->actions.join(u'\n')));
    QVERIFY(r->actions.contains(u"created table Historydetail"_s));
    const db::TableDef& t = db::tableDef("Departcode");
    // The change runs inside a transaction; reading the history back must give one entry with one
    // line whose old value is the description stored before the upgrade.
    const Status changed = db::inTransaction(db, [&]() -> Status {
        db::Row row = **db::findByKey(db, t, {u"D1"_s});
        row.set(u"Departdes"_s, u"การเงิน"_s);
        return db::updateRow(db, t, row);
    });
    QVERIFY2(changed.ok(), qPrintable(changed.error()));
    auto entries = db::history::read(db, {});
    QVERIFY2(entries.ok(), qPrintable(entries.error()));
    QCOMPARE(entries->size(), 1);
    QCOMPARE(entries->first().lines.size(), 1);
    QCOMPARE(entries->first().lines.first().oldValue, u"บัญชี"_s);
}

// The moc output for the Q_OBJECT class defined in this file is included after the main that runs
// the tests without a GUI application.
QTEST_GUILESS_MAIN(SchemaTest)
#include "test_schema.moc"
