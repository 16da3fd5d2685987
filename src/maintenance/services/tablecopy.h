#pragma once
// What a backup holds, and copying it row by row between back ends: the
// backup of a PostgreSQL database into the SQLite file of the archive, and
// the restore of that file onto PostgreSQL.

#include "core/outcome.h"
#include "db/catalogue.h"
#include "db/database.h"
#include "maintenance/services/sqlitefile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mer::maintenance {

// A table a backup carries: every table of the catalogue, and of the
// program's own the schema version and the count of restores.
struct CarriedTable {
    QString name;
    QStringList columns;
    QList<db::ColumnType> types;
    QStringList key; // names a row in a refusal; empty for line tables
};
const QList<CarriedTable>& carriedTables();

// Copies every row of `table` from `from` into `to` (which the caller holds
// in a transaction), each value converted as its column's type is written on
// `to`: money exact, dates as dates, NULL kept. A value that does not fit
// its column (a date that is no date, an amount that is no number) is
// refused, naming the table, the row's key and the column: nothing is made
// up for it. Returns the rows copied.
Outcome<qint64> copyRows(const db::Database& from, const db::Database& to, const CarriedTable& table);

// Makes `file`, an SQLite database, one of the program's own schema (every
// table, index and view made by the schema code) holding exactly the rows of
// `from`'s carried tables, in one transaction on `file`. Refused when a
// value does not fit its column. `step` is told the tables copied.
Outcome<> copyDatabase(const db::Database& from, db::Database& file,
                       const std::function<void(qsizetype done, qsizetype total)>& step = {});

struct DocumentCount {
    QString label; // the kind of document, as the menu names it
    QString table;
    qint64 count = 0;
};

struct Contents {
    int tables = 0;
    qint64 rows = 0;
    QList<DocumentCount> documents;
};

// The kind of document whose heads `table` holds, as the menu names it.
QString documentLabel(const QString& table);
// "<label> <count>", the count written the Thai way (1,234).
QString countedLabel(const QString& label, qint64 count);

// Counts the rows of every table of the catalogue in an SQLite file, and
// the documents of each kind among them.
Outcome<Contents> countContents(SqliteFile& file);

// "58 ตาราง 1,234 รายการ" and, on a second line, the documents of each kind.
QString describe(const Contents& contents);

} // namespace mer::maintenance
