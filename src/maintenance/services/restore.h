#pragma once
// Restoring the database from a backup archive, in two steps: the archive
// is checked and its database made ready beside the data (nothing of the
// database is touched), the user is asked, and then the whole database is
// replaced in one step.
//
// Refused with nothing changed: a file that is not a ZIP archive or is
// damaged, an entry with a folder, an absolute path, `..` or a link, no
// database of ours (judged from its first bytes, before it is written out),
// a database that fails SQLite's integrity check, one of a newer or an
// impossible schema version, or a value that does not fit its column. An
// older one is upgraded before it replaces anything. Triggers and views
// stored in the archive's database are dropped, and its rows are then copied
// into a database made here from the program's catalogue, so nothing of the
// archive's own definitions runs or stays.
//
// SQLite: restores of one file take turns (a lock file beside it), and the
// current database is first kept as a safety copy beside it (named only
// once complete),
// then the checked file is copied into it with SQLite's online backup in one
// write transaction, through a connection of its own: the file stays the
// same file, so other workstations' connections, journals and locks stay
// valid, and a process killed part-way leaves the old database. PostgreSQL:
// every table is emptied and filled in one transaction. Either way the count
// of restores moves, and every other workstation is told at its next save.

#include "core/outcome.h"
#include "db/database.h"
#include "maintenance/services/archive.h"
#include "maintenance/services/tablecopy.h"
#include "maintenance/services/workfiles.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace mer::maintenance {

// Another restore of the same SQLite file held its lock too long.
extern const QString kRestoreBusy;

struct RestoreRequest {
    QString archive;
    QString workFolder; // where the database of the archive is checked (the data folder)
};

struct ArchiveSummary {
    QString archive;
    QDateTime taken;       // when the backup was taken
    int schemaVersion = 0; // as the archive holds it, before any upgrade
    Contents contents;
};

// A checked database from an archive, ready to replace the current one. Its
// file goes when the object does.
class PreparedRestore {
public:
    const ArchiveSummary& summary() const { return m_summary; }
    const QString& file() const { return m_file.path(); }

private:
    friend Outcome<std::shared_ptr<PreparedRestore>> prepareRestore(const RestoreRequest&, const Progress&);
    WorkFile m_file;
    ArchiveSummary m_summary;
};

Outcome<std::shared_ptr<PreparedRestore>> prepareRestore(const RestoreRequest& request,
                                                         const Progress& progress = {});

// The one question before the restore: the archive, its date and what it holds.
QString restoreQuestion(const ArchiveSummary& summary);

struct RestoreReport {
    ArchiveSummary summary;
    QString safetyCopy; // SQLite: the database as it was before, beside it
    qint64 generation = 0;
};

Outcome<RestoreReport> applyRestore(const db::Database& db, const PreparedRestore& prepared,
                                    const Progress& progress = {});

QString restoreSummary(const RestoreReport& report);

} // namespace mer::maintenance
