#pragma once
// The backup taken at start before the program's numbered schema upgrades
// change a database that an earlier version wrote: the data as that version
// left it, in the backups folder, so that going back is a restore away.

#include "core/outcome.h"
#include "db/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace mer::maintenance {

struct UpgradeBackup {
    QString archive; // empty: no backup was needed
    int fromVersion = 0;
    int toVersion = 0;
};

// Backs the database up into `folder` (made when missing) when it holds a
// schema older than the one this program writes; a new, current or newer
// database needs none. The archive is named after the moment and the
// version it holds: Backup13-12-2569-093000-schema2.ZIP. A failed backup
// comes back failed: the caller then upgrades nothing. On PostgreSQL the
// server's data is the server's own to back up: nothing is taken.
Outcome<UpgradeBackup> backupBeforeUpgrade(const db::Database& db, const QString& folder,
                                           const QStringList& protectedFiles,
                                           const QDateTime& now = QDateTime::currentDateTime());

// What the program says once the upgrade is done: the versions and the
// archive. Empty when no backup was taken.
QString upgradeBackupMessage(const UpgradeBackup& backup);

} // namespace mer::maintenance
