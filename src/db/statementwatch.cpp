/*
 * Puts a deadline on each PostgreSQL statement that this program watches, enforced from the client
 * side. setTimeouts stores each connection's time-outs and socket in a table shared under the
 * Watcher's mutex, and setSaving chooses which of the two time-outs applies. For its lifetime, a
 * StatementWatch registers a deadline (that time-out plus kGrace) with one background thread. When
 * the deadline passes, the thread shuts the socket down so that the blocked driver call fails, and
 * expired() lets the caller tell this apart from an ordinary error. Watches do nothing until
 * setTimeouts has registered the connection.
 */
#include "db/statementwatch.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <libpq-fe.h>
#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace mer::db {

namespace {

using Clock = std::chrono::steady_clock;

// The server is given this long past its own time-out to say so itself.
constexpr auto kGrace = std::chrono::seconds(2);

// What setTimeouts recorded for one connection name; a socket of -1 means no libpq handle was
// found, and no watch is then set.
struct Connection {
    Timeouts timeouts;
    int socket = -1;
    bool saving = false;
};

// One live watch: the thread sets expired once it has shut the socket, and the entry stays until
// remove so its owner can still read that.
struct Watched {
    Clock::time_point deadline;
    int socket = -1;
    bool expired = false;
};

// One thread for the process, waking at the nearest deadline.
class Watcher {
public:
    static Watcher& instance() {
        static Watcher* watcher = new Watcher; // lives until the process ends
        return *watcher;
    }

    std::mutex mutex;
    QHash<QString, Connection> connections;

    // Ids start at 1, so StatementWatch can use 0 for "no watch". The thread is started on the
    // first add, and the notify makes it recompute the nearest deadline.
    std::uint64_t add(Clock::time_point deadline, int socket) {
        std::lock_guard lock(mutex);
        const std::uint64_t id = ++m_next;
        m_watched.emplace(id, Watched{deadline, socket, false});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
        return id;
    }
    // Returns whether the watch had expired; an unknown id gives false.
    bool remove(std::uint64_t id) {
        std::lock_guard lock(mutex);
        auto it = m_watched.find(id);
        if (it == m_watched.end())
            return false;
        const bool expired = it->second.expired;
        m_watched.erase(it);
        return expired;
    }
    bool expired(std::uint64_t id) {
        std::lock_guard lock(mutex);
        auto it = m_watched.find(id);
        return it != m_watched.end() && it->second.expired;
    }

private:
    Watcher() = default;

    // Holds the mutex except while waiting. Each pass shuts down every socket past its deadline
    // and finds the nearest remaining deadline; with none left it sleeps until add notifies. It
    // never returns.
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            auto next = Clock::time_point::max();
            const auto now = Clock::now();
            for (auto& [id, w] : m_watched) {
                if (w.expired)
                    continue;
                if (w.deadline <= now) {
                    // Wakes the driver from its wait on the socket: the
                    // statement fails and the connection is closed.
                    ::shutdown(w.socket, SHUT_RDWR);
                    w.expired = true;
                } else {
                    next = std::min(next, w.deadline);
                }
            }
            if (next == Clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
        }
    }

    std::uint64_t m_next = 0;
    std::map<std::uint64_t, Watched> m_watched;
    std::condition_variable m_wake;
    std::thread m_thread;
};

// -1 when the driver's handle is not a libpq connection.
int socketOf(const Database& db) {
    const QVariant handle = db.sql().driver()->handle();
    // Qt names the handle by the struct behind libpq's typedef.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return -1;
    PGconn* conn = *static_cast<PGconn* const*>(handle.data());
    return conn ? PQsocket(conn) : -1;
}

} // namespace

QString serverSilentMessage(int seconds) {
    return u"เครื่องแม่ข่ายฐานข้อมูลไม่ตอบภายใน %1 วินาที จึงหยุดรอและตัดการเชื่อมต่อ งานนี้ไม่สำเร็จและข้อมูลยังไม่ถูกบันทึก "
           u"เมื่อเครื่องแม่ข่ายพร้อมแล้วกรุณาลองใหม่อีกครั้ง"_s.arg(seconds);
}

Status setTimeouts(const Database& db, Timeouts timeouts) {
    if (db.backend() != Backend::PostgreSQL)
        return {};
    QSqlQuery q(db.sql());
    // For example, reportSeconds 300 sets 300000 ms. The socket is read again on each call, so
    // after a reopen reapplyTimeouts stores the new one.
    if (!q.exec(u"SET statement_timeout = %1"_s.arg(qint64(timeouts.reportSeconds) * 1000)))
        return Status::failure(q.lastError().text());
    Watcher& w = Watcher::instance();
    std::lock_guard lock(w.mutex);
    w.connections.insert(db.connectionName(), Connection{timeouts, socketOf(db), false});
    return {};
}

// Returns saveSeconds whatever the flag; 0 (not PostgreSQL, or not registered) tells Transaction
// to skip SET LOCAL.
int setSaving(const Database& db, bool saving) {
    if (db.backend() != Backend::PostgreSQL)
        return 0;
    Watcher& w = Watcher::instance();
    std::lock_guard lock(w.mutex);
    auto it = w.connections.find(db.connectionName());
    if (it == w.connections.end())
        return 0;
    it->saving = saving;
    return it->timeouts.saveSeconds;
}

// Copies under the lock, then calls setTimeouts outside it, because setTimeouts takes the same
// non-recursive mutex.
Status reapplyTimeouts(const Database& db) {
    Timeouts timeouts;
    {
        Watcher& w = Watcher::instance();
        std::lock_guard lock(w.mutex);
        auto it = w.connections.constFind(db.connectionName());
        if (it == w.connections.constEnd())
            return {};
        timeouts = it->timeouts;
    }
    return setTimeouts(db, timeouts);
}

void forgetTimeouts(const QString& connectionName) {
    Watcher& w = Watcher::instance();
    std::lock_guard lock(w.mutex);
    w.connections.remove(connectionName);
}

StatementWatch::StatementWatch(const Database& db) {
    if (db.backend() != Backend::PostgreSQL)
        return;
    Watcher& w = Watcher::instance();
    Connection c;
    {
        std::lock_guard lock(w.mutex);
        auto it = w.connections.constFind(db.connectionName());
        if (it == w.connections.cend() || it->socket < 0)
            return;
        c = *it;
    }
    // For example, while saving with saveSeconds 30, the deadline is now plus 32 s, so the
    // server's own cancel normally arrives first.
    m_seconds = c.saving ? c.timeouts.saveSeconds : c.timeouts.reportSeconds;
    m_id = w.add(Clock::now() + std::chrono::seconds(m_seconds) + kGrace, c.socket);
}

StatementWatch::~StatementWatch() {
    if (m_id)
        Watcher::instance().remove(m_id);
}

bool StatementWatch::expired() const {
    return m_id && Watcher::instance().expired(m_id);
}

} // namespace mer::db
