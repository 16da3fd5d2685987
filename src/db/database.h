#pragma once
// One open connection and the facts of its back end. Services receive a
// Database and never open connections themselves.

#include "core/outcome.h"
#include "db/dialect.h"
#include "db/settings.h"

#include <QSqlDatabase>
#include <QString>

namespace mer::db {

class Database {
public:
    Database() = default;
    Database(QSqlDatabase connection, Backend backend)
        : m_connection(std::move(connection))
        , m_dialect(&Dialect::of(backend)) {}

    // Whether an SQLite file that is not there (or is empty) may be made. A
    // configured database that went missing is an error, not a fresh start:
    // an unmounted share or a truncated file must not turn into an empty
    // database that the agency then works in.
    enum class Create {
        IfFirstConfiguration, // only when the settings file was just written
        Yes,                  // the user asked for one (`init`, the settings dialog)
    };

    // Opens the connection named `connectionName` with the given settings.
    static Outcome<Database> open(const Settings& settings, const QString& dataDir,
                                  const QString& connectionName = QStringLiteral("DBMaindata"),
                                  Create create = Create::IfFirstConfiguration);
    // Opens a PostgreSQL connection from a libpq-style "key=value ..." string
    // (used by tests and tools).
    static Outcome<Database> openPostgres(const QString& conninfo, const QString& connectionName);
    // Tests and tools create the file (and its folder) when it is missing.
    static Outcome<Database> openSqliteFile(const QString& path, const QString& connectionName,
                                            bool mayCreate = true);

    void close();
    // Opens the connection anew with the settings it was opened with (a
    // server that was restarted dropped it); the driver's message when the
    // server still does not answer.
    Status reopen() const;

    bool isOpen() const { return m_connection.isOpen(); }
    QSqlDatabase& sql() { return m_connection; }
    const QSqlDatabase& sql() const { return m_connection; }
    const Dialect& dialect() const { return *m_dialect; }
    Backend backend() const { return m_dialect->backend; }
    QString connectionName() const { return m_connection.connectionName(); }

private:
    QSqlDatabase m_connection;
    const Dialect* m_dialect = &Dialect::of(Backend::SQLite);
};

// The settings a connection gives itself once open (SQLite's journal and
// waits, PostgreSQL's lock time-out); applied again after a reopen.
void applySessionSettings(QSqlDatabase db, Backend backend);

// What an SQLite connection keeps of the file in memory: a page cache of its
// own (the program's memory), and how much of the file it reads through a
// memory map (the system's cache of the file, shared and given back when
// memory runs short). Set from the settings file before the database opens;
// the connections opened after take it.
struct SqliteMemory {
    int cacheMb = 32;
    int mapMb = 1024;
};
void setSqliteMemory(const SqliteMemory& memory);
SqliteMemory sqliteMemory();

} // namespace mer::db
