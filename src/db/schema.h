#pragma once
// Creating and upgrading the schema: tables, indexes and views from the
// catalogue, the schema version, and the first rows the program expects.

#include "core/outcome.h"
#include "db/database.h"

#include <QStringList>

namespace mer::db {

// The version this build of the program writes.
int latestSchemaVersion();

struct SchemaReport {
    int fromVersion = 0; // 0: the database was empty
    int toVersion = 0;
    QStringList actions; // what was done, one line each, for `meridane-cli init`
};

// Brings the database to the latest version; each step runs in its own
// transaction, so a failed step leaves the previous version intact. An
// up-to-date database is only read. Starters running at once queue for the
// work, and each finds what the one before did. Afterwards the connection
// watches restores (db/restores.h).
Outcome<SchemaReport> ensureSchema(const Database& db);

// SQLite's quick integrity check of the whole file: the damage it finds, one
// line each, or nothing. PostgreSQL keeps its own pages sound: nothing.
Outcome<QStringList> checkIntegrity(const Database& db);

// The stored version, 0 when the database has no schema yet.
Outcome<int> storedSchemaVersion(const Database& db);

// DDL for one table on this back end (tests and backup use it too).
QStringList createTableStatements(const Database& db, const TableDef& table);
// The table's indexes alone; with `ifNotExists` they may already be there.
QStringList createIndexStatements(const Database& db, const TableDef& table, bool ifNotExists = false);

} // namespace mer::db
