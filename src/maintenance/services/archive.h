#pragma once
// The ZIP archive of a backup: one entry, the database as an SQLite file,
// deflated at level 6 (libzip). Reading never trusts the archive: every
// entry must be a plain file with a bare name, and only the database entry
// is ever written out, into a file whose name we chose.

#include "core/outcome.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace mer::maintenance {

// The database inside every archive this program writes.
inline constexpr const char* kDatabaseEntry = "meridane.db";

// Called with a stage, how far it got and of how much.
using Progress = std::function<void(const QString& stage, qint64 done, qint64 total)>;

// Adds `source` as the entry `entry`, deflated at level 6 and dated `taken`;
// an entry of the same name is replaced and the others are kept. The archive
// is written to a temporary file beside it and renamed into place, so a
// failure leaves the old archive as it was. A file at `archive` that is not
// a ZIP archive is refused, never replaced. A new archive is readable by its
// owner alone.
Outcome<> writeEntry(const QString& archive, const QString& entry, const QString& source,
                     const QDateTime& taken, const Progress& progress = {});

struct ArchiveEntry {
    QString name;
    qint64 size = 0;    // uncompressed
    QDateTime modified; // when the backup was taken
};

// Opens `archive` and checks it: a file this user may read (else it says
// so), a ZIP archive that is not damaged, every
// entry a plain file whose name has no folder, drive, `..` or link, and one
// entry named as our database (case ignored). A refusal says why.
Outcome<ArchiveEntry> checkArchive(const QString& archive);

// Looks at the first bytes of an entry (at most 100) before anything of it
// is written out; returns why it is refused, or "".
using HeadCheck = std::function<QString(const QByteArray& first)>;

// Writes the entry `entry.name` of `archive` into `target` (an existing,
// empty file of ours), checking its length and checksum; it stops at the
// size the archive declares. `checkHead` may refuse it from its first bytes.
Outcome<> extractEntry(const QString& archive, const ArchiveEntry& entry, const QString& target,
                       const Progress& progress = {}, const HeadCheck& checkHead = {});

} // namespace mer::maintenance
