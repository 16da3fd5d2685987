#pragma once
// The statements a connection keeps prepared, by their text, so that the
// record layer's statements, run again and again by every save and lookup,
// are prepared once per connection: on SQLite the compiled statement, on
// PostgreSQL a statement prepared on the server under a name of ours. (Qt's
// PostgreSQL driver sends PREPARE, EXECUTE and DEALLOCATE for every statement
// with bound values: three round trips where one does.) On PostgreSQL a text
// is prepared the second time it runs; the first time it runs unnamed, in one
// round trip too, so that a statement made once (a list of so many values)
// leaves nothing on the server.
//
// What a kept statement was prepared against may go away: the connection is
// closed or opened anew (Database::close and reopen drop them), the tables
// are recreated or emptied by a restore, here or seen from another
// workstation (restores.h), or the schema is upgraded (schema.h). Each of
// these forgets the connection's statements. A statement the server still
// refuses as prepared against another shape of its table ("cached plan must
// not change result type") or no longer knows is forgotten at once and,
// outside a transaction, prepared again and run.

#include "db/database.h"

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

namespace mer::db {

// Forgets every statement the connection keeps prepared (on PostgreSQL
// deallocating them on the server when the connection can take it).
void forgetPrepared(const Database& db);
// The same without a word to the server: its session is ending or has ended.
void dropPrepared(const QString& connectionName);
// How many statements the connection keeps prepared.
int preparedCount(const Database& db);

namespace detail {

// SQLite: the compiled statement of `sql` for one run, kept by the
// connection. A statement already running (the same text read inside its
// own loop) gets a second one of its own, finalized after the run.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Null, with the library's message in `error`, when `sql` does not
    // compile or holds more than one statement.
    static SqliteStatement lease(const Database& db, sqlite3* handle, const QString& sql, QString* error);

    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    // Reset and handed back to the connection (or finalized); idempotent.
    void release();

private:
    sqlite3_stmt* m_stmt = nullptr;
    QString m_connection;
    QString m_sql;
};

// PostgreSQL: the name `sql` is prepared under on the connection `conn`, or
// empty when the text runs unnamed this time. `prepare`: the name is new and
// the statement must be prepared under it first (then keepPgStatement).
struct PgPlan {
    QByteArray name;
    bool prepare = false;
};
// The connection's libpq handle; null on SQLite or when the driver gives none.
pg_conn* pgConnection(const Database& db);
PgPlan planPgStatement(const Database& db, pg_conn* conn, const QString& sql);
void keepPgStatement(const Database& db, pg_conn* conn, const QString& sql, const QByteArray& name);

} // namespace detail

} // namespace mer::db
