#pragma once
// What a backup holds, and copying it row by row between back ends: the
// backup of a PostgreSQL database into the SQLite file of the archive, and
// the restore of that file onto PostgreSQL.

#include "core/result.h"
#include "db/catalogue.h"
#include "db/database.h"
#include "maintenance/services/sqlitefile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mer::maintenance {

// A table a backup carries: every table of the catalogue, and of the
// program's own the schema version and the count of restores.
struct CarriedTable {
    QString name;
    QStringList columns;
    QList<db::ColumnType> types;
};
const QList<CarriedTable>& carriedTables();

// Copies every row of `table` from `from` into `to` (which the caller holds
// in a transaction), each value converted as its column's type is written on
// `to`: money exact, dates as dates, NULL kept. Returns the rows copied.
Result<qint64> copyRows(const db::Database& from, const db::Database& to, const CarriedTable& table);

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

// Counts the rows of every table of the catalogue in an SQLite file, and
// the documents of each kind among them.
Result<Contents> countContents(SqliteFile& file);

// "58 ตาราง 1,234 รายการ" and, on a second line, the documents of each kind.
QString describe(const Contents& contents);

} // namespace mer::maintenance
