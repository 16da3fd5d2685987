#pragma once
// Backing the database up into a ZIP archive while the program stays
// connected. The archive holds one SQLite file with the whole database, a
// consistent snapshot: on SQLite taken with SQLite's online backup, on
// PostgreSQL read in one repeatable-read transaction and written into the
// same SQLite format. So one archive restores onto either back end.

#include "core/outcome.h"
#include "db/database.h"
#include "maintenance/services/archive.h"
#include "maintenance/services/tablecopy.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace mer::maintenance {

struct BackupRequest {
    QString archive;
    // The program's own files (the database, its journals, the settings):
    // the archive is never written over one of them.
    QStringList protectedFiles;
};

struct BackupReport {
    QString archive;
    QDateTime taken;
    Contents contents;
};

// Adds the database to `request.archive` as the entry "meridane.db" (an
// entry of that name is replaced, the others kept). Nothing of the
// database is changed, and a failure leaves the archive as it was.
Outcome<BackupReport> backupDatabase(const db::Database& db, const BackupRequest& request,
                                     const Progress& progress = {});

// "Backup" + day-month-Buddhist-year + ".ZIP" in `folder`: Backup10-12-2549.ZIP.
QString defaultArchiveName(const QString& folder, QDate today);
// The name chosen in the save dialog, with ".ZIP" added unless it already
// ends in ".zip" in any case.
QString withZipEnding(const QString& chosen);

// The ZIP archive (".zip" in any case) of `folder` changed last, or "".
QString newestArchive(const QString& folder);

// What the backup screen and the command line say when it is done.
QString backupSummary(const BackupReport& report);

} // namespace mer::maintenance
