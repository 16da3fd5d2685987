#pragma once
// The settings file in the data folder: which back end, how to reach it, the
// folders for pictures and backups, and the maintainer account.

#include "db/dialect.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mer::db {

struct Settings {
    Backend backend = Backend::SQLite;
    QString sqliteFile = QStringLiteral("meridane.db"); // relative to the data folder
    QString pgHost = QStringLiteral("localhost");
    int pgPort = 5432;
    QString pgDatabase = QStringLiteral("meridane");
    QString pgUser;
    // libpq connection options (for example sslmode=require); the password
    // comes from ~/.pgpass or PGPASSWORD, never from this file.
    QString pgOptions;
    // Seconds to wait for a PostgreSQL server to answer the connection.
    int pgConnectTimeout = 10;
    // Seconds a PostgreSQL statement may take: inside a save, and anywhere
    // else (reports, lists, backups). A server that does not answer in that
    // time ends the statement with a message instead of holding the program.
    int pgSaveTimeout = 30;
    int pgReportTimeout = 300;
    // SQLite's page cache (the program's own memory) and how much of the
    // file it reads through a memory map, in MiB (see SqliteMemory).
    int sqliteCacheMb = 32;
    int sqliteMapMb = 1024;
    QString pictureFolder;
    QString backupFolder;
    bool maintainerEnabled = true;
    QString maintainerName = QStringLiteral("kestrune");
    QString maintainerHash; // argon2id hash of the maintainer's password

    // Not stored: true when loadOrCreate wrote the file because there was
    // none, that is, no database has been configured yet and one may be made.
    bool firstConfiguration = false;
    // Not stored: what loadOrCreate found wrong in the file and did about it.
    QStringList warnings;
    // Not stored: why the file names no back end this program knows; no
    // database is opened until one is chosen (the connection dialog).
    QString backendError;

    static QString fileName(const QString& dataDir);
    // Reads the file, creating it with the defaults when it does not exist.
    static Settings loadOrCreate(const QString& dataDir);
    bool save(const QString& dataDir) const;

    // The SQLite file with the data folder applied.
    QString sqlitePath(const QString& dataDir) const;
    // The files of the program's own data: this settings file and, on
    // SQLite, the database with its journals. No output may replace them.
    QStringList ownFiles(const QString& dataDir) const;
};

// A yes/no value as people write it: yes/no, on/off, true/false, 1/0, any
// case. Anything else is no answer.
std::optional<bool> parseSwitch(const QString& value);

// --data-dir wins, then MERIDANE_DATA_DIR, then the platform's data location.
QString resolveDataDir(const QString& fromCommandLine);

// Creates the data folder, readable by its owner alone, when it is missing.
bool ensureDataDir(const QString& dataDir);

// Makes a file we wrote (settings, database) readable by its owner alone.
void restrictToOwner(const QString& file);

} // namespace mer::db
