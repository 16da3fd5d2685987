#pragma once
// Each database test runs once per back end: a fresh SQLite file, and a fresh
// database on the throwaway PostgreSQL server that test.sh starts (skipped
// when MERIDANE_TEST_PG is not set).

#include "core/outcome.h"
#include "db/database.h"
#include "db/settings.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace mer::test {

// Adds the column "backend" with one row per back end.
void addBackendColumn();
void addBackendRows(const char* prefix = nullptr);

class FreshDatabase {
public:
    // Creates an empty database with the schema on `backend` ("sqlite" or
    // "postgresql"). `ok()` is false when the back end is not configured.
    explicit FreshDatabase(const QString& backend, bool withSchema = true);
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    bool ok() const { return m_db.isOpen(); }
    const QString& skipReason() const { return m_skip; }
    db::Database& db() { return m_db; }
    // Another connection to the same database (a second workstation).
    db::Database openAnother(const QString& connectionName) const;
    // How another process reaches the same database: "sqlite:<file>" or "postgresql:<conninfo>".
    QString address() const;
    // The settings of `dataDir` pointed at this database, as the program on
    // another workstation (or the command line) reaches it.
    db::Settings settingsIn(const QString& dataDir) const;
    QString dataDir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    db::Database m_db;
    QString m_pgName;
    QString m_skip;
};

QString pgConninfo(); // the test server's, empty when none

// Makes the database refuse every `event` ("INSERT" or "UPDATE") on `table`
// with the message "refused", through a trigger on either back end: a failure
// partway through a command, to show that its transaction leaves nothing.
Status refuseWrites(const db::Database& db, const QString& table, const QString& event);

// Opens a database from FreshDatabase::address().
Outcome<db::Database> openAddress(const QString& address, const QString& connectionName);

} // namespace mer::test

// Skips the current test when the back end of the current row is not available.
#define MER_FRESH_DB(var)                                                                                    \
    QFETCH(QString, backend);                                                                                \
    mer::test::FreshDatabase var(backend);                                                                   \
    if (!var.ok())                                                                                           \
    QSKIP(qPrintable(var.skipReason()))
