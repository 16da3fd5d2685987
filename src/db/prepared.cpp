#include "db/prepared.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QVariant>
#include <atomic>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

// Statements a connection keeps at most; the least recently run goes first.
// A program runs a few hundred texts in all, most of them rarely.
constexpr qsizetype kMaxKept = 200;
// Texts seen once on PostgreSQL, remembered to prepare them when they come again.
constexpr qsizetype kMaxSeen = 2000;

struct SqliteEntry {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
    quint64 used = 0;
};

struct PgEntry {
    QByteArray name;
    quint64 used = 0;
};

// What one connection keeps, and the session it was prepared in: the
// library's handle (and on PostgreSQL the server process), so that a
// connection opened anew under the same name never runs another's.
struct Kept {
    const void* handle = nullptr;
    int session = 0;
    QHash<QString, SqliteEntry> sqlite;
    QHash<QString, PgEntry> pg;
    QSet<QString> seen;
    quint64 tick = 0;
};

QMutex g_mutex;
std::map<QString, Kept>& kept() {
    static std::map<QString, Kept> all;
    return all;
}

// Takes everything out of `k`: the SQLite statements not running now are
// finalized (one that runs is finalized when its run ends), the names of the
// PostgreSQL ones handed back.
QList<QByteArray> empty(Kept& k) {
    for (const SqliteEntry& e : std::as_const(k.sqlite))
        if (!e.busy)
            sqlite3_finalize(e.stmt);
    QList<QByteArray> names;
    for (const PgEntry& e : std::as_const(k.pg))
        names << e.name;
    k.sqlite.clear();
    k.pg.clear();
    k.seen.clear();
    return names;
}

// The connection's statements, checked against the session they belong to.
// Under g_mutex.
Kept& keptFor(const QString& connection, const void* handle, int session) {
    Kept& k = kept()[connection];
    if (k.handle != handle || k.session != session) {
        // Opened anew without being forgotten: the old session's statements
        // died with it (its SQLite statements are finalized).
        empty(k);
        k.handle = handle;
        k.session = session;
    }
    return k;
}

// Deallocates `names` on the server when the connection can take a command:
// not while a result is being read, nor in a transaction that already failed
// (the names then stay unused until the session ends).
void deallocate(PGconn* conn, const QList<QByteArray>& names) {
    if (names.isEmpty() || !conn || PQstatus(conn) != CONNECTION_OK)
        return;
    const PGTransactionStatusType status = PQtransactionStatus(conn);
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS)
        return;
    QByteArray sql;
    for (const QByteArray& name : names)
        sql += "DEALLOCATE " + name + ';';
    PQclear(PQexec(conn, sql.constData()));
}

} // namespace

void forgetPrepared(const Database& db) {
    PGconn* conn = detail::pgConnection(db);
    QList<QByteArray> names;
    {
        QMutexLocker lock(&g_mutex);
        auto it = kept().find(db.connectionName());
        if (it == kept().end())
            return;
        const bool sameSession =
            conn && it->second.handle == conn && it->second.session == PQbackendPID(conn);
        names = empty(it->second);
        if (!sameSession)
            names.clear();
    }
    deallocate(conn, names);
}

void dropPrepared(const QString& connectionName) {
    QMutexLocker lock(&g_mutex);
    auto it = kept().find(connectionName);
    if (it == kept().end())
        return;
    empty(it->second);
    kept().erase(it);
}

int preparedCount(const Database& db) {
    QMutexLocker lock(&g_mutex);
    auto it = kept().find(db.connectionName());
    return it == kept().end() ? 0 : static_cast<int>(it->second.sqlite.size() + it->second.pg.size());
}

namespace detail {

pg_conn* pgConnection(const Database& db) {
    if (db.backend() != Backend::PostgreSQL || !db.sql().driver())
        return nullptr;
    const QVariant handle = db.sql().driver()->handle();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_connection(std::move(other.m_connection))
    , m_sql(std::move(other.m_sql)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        release();
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_connection = std::move(other.m_connection);
        m_sql = std::move(other.m_sql);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    release();
}

SqliteStatement SqliteStatement::lease(const Database& db, sqlite3* handle, const QString& sql,
                                       QString* error) {
    SqliteStatement s;
    s.m_connection = db.connectionName();
    s.m_sql = sql;
    bool keep = false;
    {
        QMutexLocker lock(&g_mutex);
        Kept& k = keptFor(s.m_connection, handle, 0);
        auto it = k.sqlite.find(sql);
        if (it == k.sqlite.end()) {
            keep = true;
        } else if (!it->busy) {
            it->busy = true;
            it->used = ++k.tick;
            s.m_stmt = it->stmt;
            return s;
        }
    }
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(handle, text.constData(), static_cast<int>(text.size()) + 1,
                           keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(handle));
        return {};
    }
    if (!stmt) {
        *error = u"No statement to run"_s;
        return {};
    }
    // As Qt's driver does: one statement at a time.
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        *error = u"Unable to execute multiple statements at a time"_s;
        return {};
    }
    s.m_stmt = stmt;
    if (!keep)
        return s;
    QMutexLocker lock(&g_mutex);
    Kept& k = keptFor(s.m_connection, handle, 0);
    while (k.sqlite.size() >= kMaxKept) {
        auto oldest = k.sqlite.end();
        for (auto it = k.sqlite.begin(); it != k.sqlite.end(); ++it)
            if (!it->busy && (oldest == k.sqlite.end() || it->used < oldest->used))
                oldest = it;
        if (oldest == k.sqlite.end())
            break;
        sqlite3_finalize(oldest->stmt);
        k.sqlite.erase(oldest);
    }
    if (!k.sqlite.contains(sql))
        k.sqlite.insert(sql, SqliteEntry{stmt, true, ++k.tick});
    return s;
}

void SqliteStatement::release() {
    if (!m_stmt)
        return;
    bool keptHere = false;
    {
        QMutexLocker lock(&g_mutex);
        auto k = kept().find(m_connection);
        if (k != kept().end()) {
            auto it = k->second.sqlite.find(m_sql);
            if (it != k->second.sqlite.end() && it->stmt == m_stmt) {
                // Reset, it holds no read of the database between runs.
                sqlite3_reset(m_stmt);
                sqlite3_clear_bindings(m_stmt);
                it->busy = false;
                keptHere = true;
            }
        }
    }
    if (!keptHere)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

PgPlan planPgStatement(const Database& db, pg_conn* conn, const QString& sql) {
    static std::atomic<quint64> counter{0};
    QMutexLocker lock(&g_mutex);
    Kept& k = keptFor(db.connectionName(), conn, PQbackendPID(conn));
    if (auto it = k.pg.find(sql); it != k.pg.end()) {
        it->used = ++k.tick;
        return {it->name, false};
    }
    if (!k.seen.contains(sql)) {
        if (k.seen.size() >= kMaxSeen)
            k.seen.clear();
        k.seen.insert(sql);
        return {};
    }
    // Unique in the process, so a name is never taken twice in one session.
    return {"meridane_" + QByteArray::number(++counter), true};
}

void keepPgStatement(const Database& db, pg_conn* conn, const QString& sql, const QByteArray& name) {
    QList<QByteArray> evicted;
    {
        QMutexLocker lock(&g_mutex);
        Kept& k = keptFor(db.connectionName(), conn, PQbackendPID(conn));
        while (k.pg.size() >= kMaxKept) {
            auto oldest = k.pg.begin();
            for (auto it = k.pg.begin(); it != k.pg.end(); ++it)
                if (it->used < oldest->used)
                    oldest = it;
            evicted << oldest->name;
            k.pg.erase(oldest);
        }
        k.pg.insert(sql, PgEntry{name, ++k.tick});
        k.seen.remove(sql);
    }
    deallocate(conn, evicted);
}

} // namespace detail

} // namespace mer::db
