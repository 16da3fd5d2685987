#pragma once
// The settings file in the data folder: which back end, how to reach it, the
// folders for pictures and backups, and the maintainer account.

#include "db/dialect.h"

#include <QString>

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
    QString pictureFolder;
    QString backupFolder;
    bool maintainerEnabled = true;
    QString maintainerName = QStringLiteral("kestrune");
    QString maintainerHash; // argon2id hash of the maintainer's password

    static QString fileName(const QString& dataDir);
    // Reads the file, creating it with the defaults when it does not exist.
    static Settings loadOrCreate(const QString& dataDir);
    bool save(const QString& dataDir) const;
};

// --data-dir wins, then MERIDANE_DATA_DIR, then the platform's data location.
QString resolveDataDir(const QString& fromCommandLine);

} // namespace mer::db
