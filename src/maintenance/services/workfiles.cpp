#include "maintenance/services/workfiles.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

WorkFile::~WorkFile() {
    if (!m_path.isEmpty())
        removeDatabaseFiles(m_path);
}

Status WorkFile::create(const QString& folder, const QString& purpose) {
    QTemporaryFile file(QDir(folder).filePath(u".meridane-%1-XXXXXX.db"_s.arg(purpose)));
    file.setAutoRemove(false);
    if (!file.open()) // QTemporaryFile makes it readable by its owner alone
        return Status::failure(
            u"สร้างแฟ้มชั่วคราวใน %1 ไม่ได้: %2"_s.arg(QDir::toNativeSeparators(folder), file.errorString()));
    m_path = file.fileName();
    file.close();
    return {};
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
