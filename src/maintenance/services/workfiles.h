#pragma once
// The temporary SQLite files of a backup or restore, and the names of the
// connections opened on them.

#include "core/result.h"

#include <QString>

namespace mer::maintenance {

// An empty file of ours, readable by its owner alone, in `folder`; it goes,
// with any journal SQLite left beside it, when the object does.
class WorkFile {
public:
    WorkFile() = default;
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    Status create(const QString& folder, const QString& purpose);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Removes an SQLite file and the journals beside it.
void removeDatabaseFiles(const QString& path);

// A connection name used by no other connection of this process.
QString connectionName(const char* purpose);

} // namespace mer::maintenance
