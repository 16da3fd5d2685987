#pragma once
// The temporary SQLite files of a backup or restore, and the names of the
// connections opened on them.

#include "core/outcome.h"

#include <QLockFile>
#include <QString>
#include <memory>

namespace mer::maintenance {

// An empty file of ours, readable by its owner alone, in `folder`, named
// ".meridane-<purpose>-XXXXXX" and `ending`; it goes, with any journal SQLite left
// beside it, when the object does. While it lives a lock file beside it
// (the same name and ".lock") says that it is in use; what a killed process
// left is removed by removeLeftovers().
class WorkFile {
public:
    WorkFile();
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    Status create(const QString& folder, const QString& purpose,
                  const QString& ending = QStringLiteral(".db"));
    const QString& path() const { return m_path; }
    // Renames the finished file to `name` (never over another file) and
    // leaves it there.
    Status keepAs(const QString& name);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Removes the work files in `folder` that no living process holds: what a
// backup or restore that was killed left behind (with what SQLite or libzip
// wrote beside them).
void removeLeftovers(const QString& folder);

// Removes an SQLite file and the journals beside it.
void removeDatabaseFiles(const QString& path);

// A connection name used by no other connection of this process.
QString connectionName(const char* purpose);

} // namespace mer::maintenance
