/*
 * Keeps an export from replacing a file it must not touch or leaving a half-written one.
 * OutputFile::open first runs refusedOutput, which checks the target against the paths
 * setProtectedFiles stored, then creates a temporary file in the target's folder. The caller
 * writes through device(), or closes it and passes temporaryPath() to a writer. commit() checks
 * the writes, syncs the data and renames the file over the target; the destructor removes the
 * temporary file unless commit finished.
 */
#include "printing/outputfile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Guards g_protected, which setProtectedFiles may replace while another thread checks a target.
QMutex g_mutex;
QStringList g_protected;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The same file, through another name, a link or a relative path: compared by
// device and inode when both exist, else by the real folder and the name.
bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    const QByteArray na = QFile::encodeName(a);
    const QByteArray nb = QFile::encodeName(b);
    if (::stat(na.constData(), &sa) == 0 && ::stat(nb.constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // A path that does not exist yet, such as a new output, is compared by its folder's canonical
    // path plus its name; a folder that does not exist falls back to its absolute path.
    const auto where = [](const QString& path) -> QString {
        const QFileInfo info(path);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    };
    return where(a) == where(b);
}

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// New files get the mode the user's umask gives, as any program's output
// would; the temporary file is created for the owner alone.
QFileDevice::Permissions defaultPermissions() {
    // The umask can only be read by setting it, so it is put back at once. With a mask of 022,
    // mode is 0644: owner read and write, group and others read.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    if (mode & S_IRUSR)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP)
        p |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP)
        p |= QFileDevice::WriteGroup;
    if (mode & S_IROTH)
        p |= QFileDevice::ReadOther;
    if (mode & S_IWOTH)
        p |= QFileDevice::WriteOther;
    return p;
}

} // namespace

void setProtectedFiles(const QStringList& paths) {
    QMutexLocker lock(&g_mutex);
    g_protected = paths;
}

QString refusedOutput(const QString& path) {
    if (path.trimmed().isEmpty())
        return u"No output file is given."_s;
    const QFileInfo info(path);
    // A target that does not exist yet is allowed; an existing folder or device is not.
    if (info.exists() && !info.isFile())
        return u"\"%1\" is not a regular file; the output is not written there."_s.arg(native(path));
    QMutexLocker lock(&g_mutex);
    for (const QString& p : std::as_const(g_protected))
        if (sameFile(path, p))
            return u"\"%1\" is a file of the program's own data (the database or its settings); the output "
                   u"is "
                   u"not written over it."_s.arg(native(path));
    return {};
}

OutputFile::OutputFile(QString target)
    : m_target(std::move(target)) {}

OutputFile::~OutputFile() {
    if (!m_committed && !m_file.fileName().isEmpty())
        m_file.remove();
}

Status OutputFile::open() {
    if (const QString refused = refusedOutput(m_target); !refused.isEmpty())
        return Status::failure(refused);
    const QFileInfo info(m_target);
    // Made in the target's own folder, so the final rename stays on one file system.
    m_file.setFileTemplate(QDir(info.absolutePath()).filePath(u"."_s + info.fileName() + u".XXXXXX"_s));
    if (!m_file.open())
        return Status::failure(u"Cannot write \"%1\": no file can be made in its folder: %2."_s.arg(
            native(m_target), m_file.errorString()));
    return {};
}

Status OutputFile::commit() {
    const auto failed = [&](const QString& reason) {
        m_file.remove();
        return Status::failure(u"Cannot write \"%1\": %2."_s.arg(native(m_target), reason));
    };
    // A writer given temporaryPath() has closed the device already, so only the error left from
    // earlier writes is checked then.
    if (m_file.isOpen()) {
        if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
            return failed(m_file.errorString());
        m_file.close();
    }
    if (m_file.error() != QFileDevice::NoError)
        return failed(m_file.errorString());
    const QByteArray temporary = QFile::encodeName(m_file.fileName());
    // The data must be on the disk before the name points at it, or a power
    // cut after the rename could leave an empty file under the target's name.
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errnoText());
    struct stat st {};
    // An empty file fails as well, so an output that wrote nothing never replaces the target.
    const bool synced = ::fstat(fd, &st) == 0 && st.st_size > 0 && ::fsync(fd) == 0;
    const QString reason = st.st_size == 0 ? u"nothing was written"_s : errnoText();
    ::close(fd);
    if (!synced)
        return failed(reason);
    m_file.setPermissions(defaultPermissions());
    if (::rename(temporary.constData(), QFile::encodeName(m_target).constData()) != 0)
        return failed(errnoText());
    m_committed = true;
    // The file now lives under the target's name; with auto-removal off and m_committed set,
    // neither destructor deletes it.
    m_file.setAutoRemove(false);
    return {};
}

} // namespace mer::printing
