#pragma once
// Reading the rows of one SELECT a row at a time, for the reads that return
// thousands of rows (lookups, lists). Values come back in the shapes Qt's
// drivers give (text as QString, whole numbers as qint64, other numbers as
// double; NULL as a null value), so the readers of sql.h apply unchanged.
//
// On SQLite the rows are read through the connection's own handle: Qt's
// SQLite driver reads every text cell through SQLite's UTF-16 interface and
// caches each row as QVariants before handing it over, which made a lookup of
// 20,000 customers take about twice as long as the statement itself. On
// PostgreSQL the cursor is a forward-only QSqlQuery.
//
// A cursor lives within the function that reads it: while it is open its
// statement holds the database (closing the connection fails), and on
// PostgreSQL another statement run on the connection meanwhile drops the
// rows not yet read.
//
// Statements run through the statements the connection keeps prepared
// (prepared.h). Fetch::Whole reads a PostgreSQL result whole, straight from
// libpq, past Qt's driver and its per-row records (lookups, the record
// layer); Fetch::Streamed keeps Qt's forward-only query, a row at a time
// (reports of hundreds of thousands of rows).

#include "core/outcome.h"
#include "db/database.h"
#include "db/prepared.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3_stmt;
struct pg_result;

namespace mer::db {

class StatementWatch;

class Cursor {
public:
    enum class Fetch { Streamed, Whole };
    // Prepares `sql` (one statement), binds `params` in order and runs it. On
    // failure the result holds the driver's message; `timedOut` tells that the
    // server left it unanswered past its time-out.
    static Outcome<Cursor> open(const Database& db, const QString& sql, const QVariantList& params = {},
                                Fetch fetch = Fetch::Streamed, bool* timedOut = nullptr);

    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    // Steps to the next row; false at the end or on an error (see error()).
    bool next();
    int columnCount() const { return static_cast<int>(m_names.size()); }
    QString columnName(int column) const { return m_names.value(column); }
    // The position of `name` among the result's columns (case ignored), or -1.
    int indexOf(QStringView name) const;

    // A column of -1 (indexOf found none) reads as NULL.
    QVariant value(int column) const;
    bool isNull(int column) const;
    // Text of a cell; "" for NULL. Cheaper than value() on SQLite.
    QString text(int column) const;

    // Whether the rows come through SQLite's own handle rather than Qt's
    // driver (false on PostgreSQL, and where Qt's driver has its own SQLite).
    bool readsDirectly() const { return m_sqlite.get() != nullptr; }

    // Empty unless stepping failed part way (a busy or damaged database).
    const QString& error() const { return m_error; }

private:
    Cursor() = default;

    detail::SqliteStatement m_sqlite;
    bool m_done = false;
    // PostgreSQL, Fetch::Whole: the whole result and the row read.
    pg_result* m_pg = nullptr;
    int m_row = -1;
    int m_rows = 0;
    bool m_highPrecision = true;
    std::unique_ptr<QSqlQuery> m_query;
    // PostgreSQL: the server's answers are watched while the rows are read.
    std::unique_ptr<StatementWatch> m_watch;
    QStringList m_names; // the result's column names
    QString m_error;
};

// Runs one INSERT of a row (`sql`, a `?` per value) for each of `rows`: on
// SQLite prepared once and bound straight on the connection's handle (Qt's
// driver converts and looks up every parameter by name, which for many small
// rows costs more than the rows); elsewhere `rowsPerStatement` rows to a
// statement of as many VALUES groups. Inside the caller's transaction.
Status insertMany(const Database& db, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows, int rowsPerStatement = 100);

namespace detail {
// Whether `sql` runs through the statements the connection keeps: one
// SELECT, INSERT, UPDATE, DELETE or WITH (never DDL, a pragma or a
// transaction's own statements).
bool keepsPrepared(const QString& sql);
// Runs one statement that returns no rows the caller reads (a SELECT runs
// to its first row: FOR UPDATE takes its locks), through the kept
// statements; the number of rows it changed. `timedOut` as for Cursor::open.
Outcome<qint64> runKept(const Database& db, const QString& sql, const QVariantList& params,
                        bool* timedOut = nullptr);
} // namespace detail

} // namespace mer::db
