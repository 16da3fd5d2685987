#include "maintenance/services/workfiles.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

constexpr int kFolderLockWait = 30000;

// Held while a work file and its lock are made, and while leftovers are
// looked for: a file just made is never taken for a leftover.
std::unique_ptr<QLockFile> folderLock(const QString& folder, int wait) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(u".meridane-work.lock"_s));
    lock->setStaleLockTime(0); // stale only when its process is gone
    if (!lock->tryLock(wait))
        return nullptr;
    return lock;
}

std::unique_ptr<QLockFile> ownerLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path + u".lock"_s);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

WorkFile::WorkFile() = default;

WorkFile::~WorkFile() {
    if (!m_path.isEmpty())
        removeDatabaseFiles(m_path);
}

Status WorkFile::create(const QString& folder, const QString& purpose, const QString& ending) {
    const QString shown = QDir::toNativeSeparators(folder);
    auto guard = folderLock(folder, kFolderLockWait);
    if (!guard)
        return Status::failure(u"สร้างแฟ้มชั่วคราวใน %1 ไม่ได้: ใช้โฟลเดอร์นี้ไม่ได้"_s.arg(shown));
    QTemporaryFile file(QDir(folder).filePath(u".meridane-%1-XXXXXX%2"_s.arg(purpose, ending)));
    file.setAutoRemove(false);
    if (!file.open()) // QTemporaryFile makes it readable by its owner alone
        return Status::failure(u"สร้างแฟ้มชั่วคราวใน %1 ไม่ได้: %2"_s.arg(shown, file.errorString()));
    const QString path = file.fileName();
    file.close();
    auto lock = ownerLock(path);
    if (!lock->tryLock(0)) {
        QFile::remove(path);
        return Status::failure(u"สร้างแฟ้มชั่วคราวใน %1 ไม่ได้: %2"_s.arg(shown, path + u".lock"_s));
    }
    m_path = path;
    m_lock = std::move(lock);
    return {};
}

Status WorkFile::keepAs(const QString& name) {
    if (QFileInfo::exists(name) || !QFile::rename(m_path, name))
        return Status::failure(u"เปลี่ยนชื่อแฟ้ม %1 เป็น %2 ไม่ได้"_s.arg(QDir::toNativeSeparators(m_path),
                                                                  QDir::toNativeSeparators(name)));
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(m_path + QLatin1StringView(suffix));
    m_path.clear();
    m_lock.reset();
    return {};
}

void removeLeftovers(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    auto guard = folderLock(folder, 0);
    if (!guard) // another process is making its work file: next time
        return;
    static const QRegularExpression name(
        u"^(\\.meridane-[a-z]+-[A-Za-z0-9]{6}\\.(?:db|zip))(-journal|-wal|-shm|\\.lock|\\.[A-Za-z0-9]{6})?$"_s);
    const QDir dir(folder);
    QHash<QString, QStringList> files; // a work file → it and what lies beside it
    for (const QString& entry : dir.entryList({u".meridane-*"_s}, QDir::Files | QDir::Hidden | QDir::System))
        if (const auto m = name.match(entry); m.hasMatch())
            files[dir.filePath(m.captured(1))] << dir.filePath(entry);
    // The lock of a restore whose process is gone (QLockFile takes a stale
    // lock over, and lets go of it by removing it).
    for (const QString& entry : dir.entryList({u"*.restore-lock"_s}, QDir::Files | QDir::Hidden)) {
        QLockFile stale(dir.filePath(entry));
        stale.setStaleLockTime(0);
        if (stale.tryLock(0))
            stale.unlock();
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        auto owner = ownerLock(it.key());
        if (!owner->tryLock(0)) // its process is still at work
            continue;
        for (const QString& file : it.value())
            if (!file.endsWith(u".lock"_s))
                QFile::remove(file);
        owner->unlock();
    }
}

void removeDatabaseFiles(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1StringView(suffix));
}

QString connectionName(const char* purpose) {
    static QAtomicInt counter;
    return u"maintenance_%1_%2"_s.arg(QLatin1StringView(purpose)).arg(counter.fetchAndAddRelaxed(1));
}

} // namespace mer::maintenance
