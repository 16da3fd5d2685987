#pragma once
// Reading rows of one table by a condition, in the record layer's terms, and
// handing them on as column → value maps (the form screens, grids and
// lookups take).

#include "db/record.h"

namespace mer::db {

// The rows of `table` that meet `where` (a condition of this program's own
// column names, `?` for each of `params`; empty: every row), ordered by
// `orderBy` (empty: as the back end returns them). Every column but the
// secret ones, each read as its type.
Outcome<QList<Row>> selectFrom(const Database& db, const TableDef& table, const QString& where = {},
                               const QVariantList& params = {}, const QString& orderBy = {});

// Each row as a column → value map.
QList<QVariantMap> toMaps(const QList<Row>& rows);

} // namespace mer::db
