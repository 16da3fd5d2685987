#pragma once
// Reading rows of one table by a condition, in the record layer's terms, and
// handing them on as column → value maps (the form screens, grids and
// lookups take).

#include "db/dialect.h"
#include "db/record.h"

namespace mer::db {

// The rows of `table` that meet `where` (a condition of this program's own
// column names, `?` for each of `params`; empty: every row), ordered by
// `orderBy` (empty: as the back end returns them). Every column but the
// secret ones, each read as its type.
Outcome<QList<Row>> selectFrom(const Database& db, const TableDef& table, const QString& where = {},
                               const QVariantList& params = {}, const QString& orderBy = {});

// A condition of a search (the program's own column names, `?` for each
// value) and the values it binds.
struct Condition {
    QString where;
    QVariantList params;
};
// The column's dates from `from` to `to`, both days included.
Condition between(const QString& column, const QDate& from, const QDate& to);
// The column's text matching what was typed (LIKE that ignores case).
Condition like(const Database& db, const QString& column, const QString& typed, LikeMatch match);
// The column holding `value`.
Condition equals(const QString& column, const QVariant& value);

// Each row as a column → value map.
QList<QVariantMap> toMaps(const QList<Row>& rows);

} // namespace mer::db
