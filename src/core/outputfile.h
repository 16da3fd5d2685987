#pragma once
// Every file the program hands to the user (PDF, spreadsheet, picture,
// backup archive, template) is written under a temporary name beside its
// target and takes the target's place only when it is known whole: every
// write accepted, as many bytes on the disk as were produced, flushed to
// the disk, and its end found where its format puts it. A full disk, a
// file-size limit, a cancelled export or a crash leaves the old file (or
// none), never a truncated one.
//
// A target that is a symbolic link is written where the link points; a
// device, a pipe, a folder or anything under /dev or /proc is refused.

#include "core/outcome.h"

#include <QFileDevice>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>
#include <optional>

namespace mer {

// Files no output may replace: the database, its journals, the settings file.
// The programs name them once their settings are read.
void setProtectedFiles(const QStringList& paths);

// Why `path` may not receive an output, or "" when it may.
QString refusedOutput(const QString& path);

// Where an output to `path` lands: the file at the end of its links, or
// `path` itself when it is not a link. Empty when it is refused.
QString outputDestination(const QString& path);

// How a finished file of each kind ends, checked before it is kept.
enum class OutputFormat {
    Pdf, // "%%EOF" near the end
    Zip, // the end-of-central-directory record (ZIP archives, xlsx)
    Png, // the IEND chunk
    Any, // no end mark (text)
};

// The format that the name's ending says, Any for an unknown ending.
OutputFormat outputFormatOf(const QString& path);

// Why the finished file at `path` is not whole for its format, or "".
QString incompleteOutput(const QString& path, OutputFormat format);

class OutputFile {
public:
    explicit OutputFile(QString target, OutputFormat format = OutputFormat::Any);
    ~OutputFile(); // removes the temporary file unless committed

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Refuses a protected or non-regular target and creates the temporary file.
    Status open();
    // The open temporary file, for writers that take a device; every write
    // through it is counted and its failure remembered.
    QIODevice& device();
    // Its name, for writers that take a file name; close the device first.
    QString temporaryPath() const;
    void closeDevice();
    // The mode the finished file gets (by default what the umask gives).
    void setPermissions(QFileDevice::Permissions permissions);

    // Checks the writes, flushes to disk, checks the end and renames over
    // the target (through its links).
    Status commit();

    class CountingFile;

private:
    QString m_target;
    QString m_destination;
    OutputFormat m_format;
    std::unique_ptr<CountingFile> m_file;
    std::optional<QFileDevice::Permissions> m_permissions;
    bool m_writtenByName = false; // the device closed for a writer that takes the name
    bool m_committed = false;
};

} // namespace mer
