#pragma once
// Telling a workstation that the database was restored from a backup under it.
//
// A restore replaces every row; screens on other workstations still hold
// what they read before, and a save from one of them would mix old rows into
// the restored data. The one-row table Meridane_restore counts the restores.
// A connection that the schema check opened remembers the count it found,
// and every write transaction on it reads the count again: when it moved,
// the transaction is refused once with kRestoredMessage (nothing is written)
// and the new count is remembered. On PostgreSQL the count is read FOR SHARE,
// so a restore (which updates the row first) waits for the writers under way
// and the writers that come after it see the new count.

#include "core/outcome.h"
#include "db/database.h"

namespace mer::db {

extern const QString kRestoredMessage;

// The table and its one row: Generation, Restoredat (ISO date and time),
// Archive (the file name of the archive restored).
inline constexpr const char* kRestoreTable = "Meridane_restore";
QStringList createRestoreTableStatements();

// The stored count; 0 when the row is missing.
Outcome<qint64> restoreGeneration(const Database& db);

// Remembers the stored count for this connection (by its name); from now on
// its write transactions check it. Called when the schema check finishes.
void watchRestores(const Database& db);
void forgetRestores(const QString& connectionName);

// Inside a write transaction that just began: refused once the count moved.
Status checkNotRestored(const Database& db);

} // namespace mer::db
