#pragma once
// How long a PostgreSQL statement is waited for. The server ends a statement
// that runs past its statement_timeout itself (the save's inside a write
// transaction, the report's anywhere else). A server that is frozen, or whose
// host went away, cannot: a watch of this process then closes the
// connection's socket a little after the time-out, so the statement fails
// with kServerSilentMessage instead of holding the program for as long as
// the server stays silent.

#include "db/database.h"

#include <QString>
#include <cstdint>

namespace mer::db {

struct Timeouts {
    int saveSeconds = 30;
    int reportSeconds = 300;
};

// Applies the time-outs to a PostgreSQL connection (statement_timeout) and
// remembers them for its watches. Nothing for SQLite.
Status setTimeouts(const Database& db, Timeouts timeouts);
// The connection is in a write transaction (the save's time-out) or not;
// the save's time-out in seconds, 0 when none was set.
int setSaving(const Database& db, bool saving);
// The same time-outs again on a connection opened anew (its socket changed).
Status reapplyTimeouts(const Database& db);
// Forgets the connection (Database::close).
void forgetTimeouts(const QString& connectionName);

// Said when the server did not answer a statement within its time-out.
QString serverSilentMessage(int seconds);

// Watches the statements run on `db` while it lives.
class StatementWatch {
public:
    explicit StatementWatch(const Database& db);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

    // The connection was cut because the server did not answer in time;
    // the message to give instead of the driver's.
    bool expired() const;
    QString message() const { return serverSilentMessage(m_seconds); }

private:
    std::uint64_t m_id = 0;
    int m_seconds = 0;
};

} // namespace mer::db
