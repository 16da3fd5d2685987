#include "core/outputfile.h"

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

namespace mer {

namespace {

QMutex g_mutex;
QStringList g_protected;

// Links followed before a target is taken to be a loop.
constexpr int kMaxLinks = 40;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString errnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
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
    const auto where = [](const QString& path) -> QString {
        const QFileInfo info(path);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    };
    return where(a) == where(b);
}

// /dev and /proc hold devices and the process's own descriptors
// (/dev/stdout leads there): no output replaces anything in them.
bool isSpecialPlace(const QString& absolute) {
    for (const QString& root : {u"/dev"_s, u"/proc"_s, u"/sys"_s})
        if (absolute == root || absolute.startsWith(root + u'/'))
            return true;
    return false;
}

struct Destination {
    QString path;    // where the file lands
    QString refused; // or why nothing is written
};

// Follows the links of `target` to the file they lead to; the folder of
// each step is taken as it is, only the last part is a link followed.
Destination destinationOf(const QString& target) {
    const auto refuse = [&](const QString& why) {
        return Destination{{}, why};
    };
    if (target.trimmed().isEmpty())
        return refuse(u"ไม่ได้ระบุแฟ้มที่จะบันทึก"_s);
    QString path = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (isSpecialPlace(path))
            return refuse(u"\"%1\" เป็นอุปกรณ์หรือแฟ้มพิเศษของระบบ จึงไม่บันทึกลงไป"_s.arg(native(target)));
        struct stat st {};
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) != 0)
            return Destination{path, {}}; // a new file (its folder is checked when it is made)
        if (S_ISREG(st.st_mode))
            return Destination{path, {}};
        if (!S_ISLNK(st.st_mode))
            return refuse(u"\"%1\" ไม่ใช่แฟ้มข้อมูลธรรมดา จึงไม่บันทึกลงไป"_s.arg(native(target)));
        const QString link = QFile::symLinkTarget(path);
        if (link.isEmpty()) {
            // A link to nothing yet: QFile gives no target for some; read it.
            QByteArray buffer(4096, '\0');
            const ssize_t n = ::readlink(name.constData(), buffer.data(), buffer.size() - 1);
            if (n <= 0)
                return refuse(u"อ่านลิงก์ \"%1\" ไม่ได้: %2"_s.arg(native(path), errnoText()));
            buffer.truncate(n);
            const QString raw = QFile::decodeName(buffer);
            path = QDir::cleanPath(QDir::isAbsolutePath(raw) ? raw
                                                             : QFileInfo(path).absolutePath() + u'/' + raw);
        } else {
            path = QDir::cleanPath(link);
        }
    }
    return refuse(u"\"%1\" เป็นลิงก์ที่วนซ้ำ จึงไม่บันทึกลงไป"_s.arg(native(target)));
}

// New files get the mode the user's umask gives, as any program's output
// would; the temporary file is created for the owner alone.
QFileDevice::Permissions defaultPermissions() {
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

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int width) {
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// The end-of-central-directory record closes every ZIP file; its comment
// reaches the end of the file and the central directory ends where it starts.
QString zipEndProblem(QFile& file) {
    constexpr qsizetype kRecord = 22;
    constexpr qsizetype kLongestComment = 0xFFFF;
    const qint64 size = file.size();
    const qint64 tail = qMin<qint64>(size, kRecord + kLongestComment + 20);
    if (!file.seek(size - tail))
        return file.errorString();
    const QByteArray end = file.read(tail);
    for (qsizetype at = end.size() - kRecord; at >= 0; --at) {
        if (!end.mid(at, 4).startsWith(QByteArray("PK\x05\x06", 4)))
            continue;
        const qint64 recordAt = size - tail + at;
        if (recordAt + kRecord + littleEndian(end, at + 20, 2) != size)
            continue;
        const quint32 directorySize = littleEndian(end, at + 12, 4);
        const quint32 directoryAt = littleEndian(end, at + 16, 4);
        // A ZIP64 archive (an entry or the archive past 4 GiB) has its own
        // end record before this one, found through the locator that stands
        // just before: the directory ends there.
        if (at >= 20 && end.mid(at - 20, 4) == QByteArray("PK\x06\x07", 4)) {
            const qint64 zip64At = qint64(littleEndian(end, at - 20 + 8, 4)) |
                                   (qint64(littleEndian(end, at - 20 + 12, 4)) << 32);
            if (zip64At < 0 || zip64At >= recordAt - 20 || !file.seek(zip64At) ||
                file.read(4) != QByteArray("PK\x06\x06", 4))
                return u"ไม่พบสารบัญของแฟ้ม ZIP"_s;
            return {};
        }
        if (directoryAt == 0xFFFFFFFFu)
            return u"ไม่พบสารบัญของแฟ้ม ZIP"_s;
        if (qint64(directoryAt) + directorySize == recordAt)
            return {};
    }
    return u"ไม่พบส่วนท้ายของแฟ้ม ZIP"_s;
}

} // namespace

void setProtectedFiles(const QStringList& paths) {
    QMutexLocker lock(&g_mutex);
    g_protected = paths;
}

QString refusedOutput(const QString& path) {
    const Destination d = destinationOf(path);
    if (!d.refused.isEmpty())
        return d.refused;
    const QFileInfo folder(QFileInfo(d.path).absolutePath());
    if (!folder.isDir())
        return u"บันทึก \"%1\" ไม่ได้: ไม่พบโฟลเดอร์ %2"_s.arg(native(path), native(folder.filePath()));
    QMutexLocker lock(&g_mutex);
    for (const QString& p : std::as_const(g_protected))
        if (sameFile(d.path, p))
            return u"\"%1\" เป็นแฟ้มข้อมูลของโปรแกรมเอง (ฐานข้อมูลหรือแฟ้มตั้งค่า) จึงไม่บันทึกทับ"_s.arg(native(path));
    return {};
}

QString outputDestination(const QString& path) {
    return destinationOf(path).path;
}

OutputFormat outputFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return OutputFormat::Pdf;
    if (suffix == u"zip" || suffix == u"xlsx")
        return OutputFormat::Zip;
    if (suffix == u"png")
        return OutputFormat::Png;
    return OutputFormat::Any;
}

QString incompleteOutput(const QString& path, OutputFormat format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const qint64 size = file.size();
    if (size == 0)
        return u"ไม่มีข้อมูลถูกบันทึก"_s;
    switch (format) {
    case OutputFormat::Pdf: {
        if (!file.read(5).startsWith("%PDF-"))
            return u"ไม่ใช่แฟ้ม PDF"_s;
        const qint64 tail = qMin<qint64>(size, 1024);
        file.seek(size - tail);
        return file.read(tail).contains("%%EOF") ? QString() : u"ไม่พบส่วนท้ายของแฟ้ม PDF"_s;
    }
    case OutputFormat::Zip:
        return zipEndProblem(file);
    case OutputFormat::Png: {
        static const QByteArray iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
        if (!file.read(8).startsWith("\x89PNG"))
            return u"ไม่ใช่แฟ้ม PNG"_s;
        file.seek(qMax<qint64>(0, size - iend.size()));
        return file.read(iend.size()) == iend ? QString() : u"ไม่พบส่วนท้ายของแฟ้ม PNG"_s;
    }
    case OutputFormat::Any:
        break;
    }
    return {};
}

// The temporary file, counting what the writer produced and what the file
// took, and remembering the first write that failed: a writer that goes on
// after a failed write must not leave a file that looks whole.
class OutputFile::CountingFile : public QTemporaryFile {
public:
    qint64 produced = 0;
    qint64 accepted = 0;
    QString failure;

protected:
    qint64 writeData(const char* data, qint64 length) override {
        produced += length;
        const qint64 written = QTemporaryFile::writeData(data, length);
        if (written > 0)
            accepted += written;
        if (written != length && failure.isEmpty())
            failure = errorString().isEmpty() ? u"เขียนข้อมูลได้ไม่ครบ"_s : errorString();
        return written;
    }
};

OutputFile::OutputFile(QString target, OutputFormat format)
    : m_target(std::move(target))
    , m_format(format)
    , m_file(std::make_unique<CountingFile>()) {}

OutputFile::~OutputFile() {
    if (!m_committed && !m_file->fileName().isEmpty())
        m_file->remove();
}

QIODevice& OutputFile::device() {
    return *m_file;
}

QString OutputFile::temporaryPath() const {
    return m_file->fileName();
}

void OutputFile::closeDevice() {
    m_file->close();
    m_writtenByName = true;
}

void OutputFile::setPermissions(QFileDevice::Permissions permissions) {
    m_permissions = permissions;
}

Status OutputFile::open() {
    if (const QString refused = refusedOutput(m_target); !refused.isEmpty())
        return Status::failure(refused);
    m_destination = outputDestination(m_target);
    const QFileInfo info(m_destination);
    m_file->setFileTemplate(
        QDir(info.absolutePath()).filePath(u"."_s + info.fileName() + u".meridane-XXXXXX"_s));
    if (!m_file->open())
        return Status::failure(
            u"บันทึก \"%1\" ไม่ได้: สร้างแฟ้มในโฟลเดอร์นั้นไม่ได้ (%2)"_s.arg(native(m_target), m_file->errorString()));
    return {};
}

Status OutputFile::commit() {
    const auto failed = [&](const QString& reason) {
        m_file->remove();
        return Status::failure(u"บันทึก \"%1\" ไม่สำเร็จ: %2"_s.arg(native(m_target), reason));
    };
    if (m_destination.isEmpty())
        return failed(u"ยังไม่ได้เปิดแฟ้ม"_s);
    if (m_file->isOpen()) {
        if (!m_file->flush())
            return failed(m_file->errorString());
        m_file->close();
    }
    if (!m_file->failure.isEmpty())
        return failed(m_file->failure);
    const QByteArray temporary = QFile::encodeName(m_file->fileName());
    // The data must be on the disk before the name points at it, or a power
    // cut after the rename could leave an empty file under the target's name.
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errnoText());
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    const bool synced = stated && ::fsync(fd) == 0;
    const QString reason = errnoText();
    ::close(fd);
    if (!synced)
        return failed(reason);
    if (st.st_size == 0)
        return failed(u"ไม่มีข้อมูลถูกบันทึก"_s);
    // Writers that wrote through the device: the disk holds all they produced.
    if (!m_writtenByName && m_file->produced > 0 &&
        (st.st_size != m_file->produced || m_file->accepted != m_file->produced))
        return failed(u"บันทึกได้ %1 จาก %2 ไบต์"_s.arg(qint64(st.st_size)).arg(m_file->produced));
    if (const QString torn = incompleteOutput(m_file->fileName(), m_format); !torn.isEmpty())
        return failed(u"แฟ้มที่เขียนไม่ครบ (%1)"_s.arg(torn));
    m_file->setPermissions(m_permissions.value_or(defaultPermissions()));
    if (::rename(temporary.constData(), QFile::encodeName(m_destination).constData()) != 0)
        return failed(errnoText());
    m_committed = true;
    m_file->setAutoRemove(false);
    return {};
}

} // namespace mer
