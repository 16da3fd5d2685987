#pragma once
// The one door from the database into the report engine: a result set becomes a
// data table. Kept apart so that only this file needs Qt Sql.

#include "core/outcome.h"
#include "db/database.h"
#include "printing/datasource.h"

#include <QHash>

#include <memory>

class QSqlQuery;

namespace mer::printing {

// Column name (any case) → the type to give it, for columns whose driver type says
// too little (SQLite reports a DATE column as text).
using TypeHints = QHash<QString, FieldType>;

// Reads what is left of an executed SELECT into a table. Forward-only queries are
// fine: the rows are read once. Text columns whose every non-empty value is an ISO
// date ("2024-01-31") become date columns, so that SQLite's dates print in the job's
// date style like PostgreSQL's.
//
// No report prints more than `limit` rows: past it the read stops with a
// message that asks for narrower criteria, where the rows of a year's change
// history (tens of millions) would otherwise take all the memory there is.
inline constexpr qsizetype kMaxPrintedRows = 1'000'000;
Outcome<std::shared_ptr<DataTable>> readQuery(QSqlQuery& query, const TypeHints& hints = {},
                                              qsizetype limit = kMaxPrintedRows);
// The message of a read stopped at `limit` rows.
QString tooManyRowsMessage(qsizetype limit);

// Runs `sql` with `params` bound in order and reads its rows through Qt's
// driver, typed as readQuery types them.
Outcome<std::shared_ptr<DataTable>> readRows(const db::Database& db, const QString& sql,
                                             const QVariantList& params, const TypeHints& hints = {},
                                             qsizetype limit = kMaxPrintedRows);

// Runs `sql` with `params` bound in order and reads its rows. On SQLite the rows
// come through db::Cursor, straight from the connection's handle (Qt's driver
// converts every text cell through UTF-16 and caches each row first, which
// made a long report's rows take longer to read than the statement to run);
// the columns are then typed by their values. Elsewhere as readQuery.
Outcome<std::shared_ptr<DataTable>> readStatement(const db::Database& db, const QString& sql,
                                                  const QVariantList& params, const TypeHints& hints = {},
                                                  qsizetype limit = kMaxPrintedRows);

} // namespace mer::printing
