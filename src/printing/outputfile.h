#pragma once
// Every PDF and spreadsheet is written under a temporary name beside its
// target and takes the target's place only when every write, the flush to
// disk and the close succeeded: a full disk, a cancelled export or a crash
// leaves the old file (or none), never a truncated one.

#include "core/result.h"

#include <QStringList>
#include <QTemporaryFile>

namespace mer::printing {

// Files no output may replace: the database, its journals, the settings file.
// The programs name them once their settings are read.
void setProtectedFiles(const QStringList& paths);

// Why `path` may not receive an output, or "" when it may.
QString refusedOutput(const QString& path);

class OutputFile {
public:
    explicit OutputFile(QString target);
    ~OutputFile(); // removes the temporary file unless committed

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Refuses a protected or non-regular target and creates the temporary file.
    Status open();
    // The open temporary file, for writers that take a device.
    QIODevice& device() { return m_file; }
    // Its name, for writers that take a file name; close the device first.
    QString temporaryPath() const { return m_file.fileName(); }
    void closeDevice() { m_file.close(); }

    // Checks the writes, flushes to disk and renames over the target.
    Status commit();

private:
    QString m_target;
    QTemporaryFile m_file;
    bool m_committed = false;
};

} // namespace mer::printing
