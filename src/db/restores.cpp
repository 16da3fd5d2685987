#include "db/restores.h"

#include "db/prepared.h"
#include "db/sql.h"

#include <QHash>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace mer::db {

const QString kRestoredMessage =
    u"ข้อมูลถูกเรียกคืนจากแฟ้มสำรองแล้ว รายการนี้ยังไม่ถูกบันทึก กรุณาปิดหน้าจอแล้วเปิดใหม่เพื่ออ่านข้อมูลที่เรียกคืนก่อนทำรายการอีกครั้ง"_s;

namespace {

QMutex g_mutex;
// Connection name → the count it last saw.
QHash<QString, qint64>& watched() {
    static QHash<QString, qint64> map;
    return map;
}

} // namespace

QStringList createRestoreTableStatements() {
    return {u"CREATE TABLE Meridane_restore (Generation INTEGER NOT NULL, Restoredat TEXT, Archive TEXT)"_s,
            u"INSERT INTO Meridane_restore (Generation, Restoredat, Archive) VALUES (0, '', '')"_s};
}

Outcome<qint64> restoreGeneration(const Database& db) {
    auto v = scalar(db, u"SELECT MAX(Generation) FROM Meridane_restore"_s);
    if (!v)
        return Outcome<qint64>::failed(v.error());
    return v->isNull() ? 0 : v->toLongLong();
}

void watchRestores(const Database& db) {
    auto generation = restoreGeneration(db);
    QMutexLocker lock(&g_mutex);
    if (generation)
        watched().insert(db.connectionName(), *generation);
    else
        watched().remove(db.connectionName());
}

void forgetRestores(const QString& connectionName) {
    QMutexLocker lock(&g_mutex);
    watched().remove(connectionName);
}

Status checkNotRestored(const Database& db) {
    qint64 seen = 0;
    {
        QMutexLocker lock(&g_mutex);
        const auto it = watched().constFind(db.connectionName());
        if (it == watched().constEnd())
            return {};
        seen = it.value();
    }
    // A restore on PostgreSQL updates the row before anything else: holding
    // it shared makes this transaction wait for a restore under way and
    // makes a restore wait for this transaction.
    const QString sql = db.backend() == Backend::PostgreSQL
                            ? u"SELECT Generation FROM Meridane_restore FOR SHARE"_s
                            : u"SELECT Generation FROM Meridane_restore"_s;
    auto generations = texts(db, sql);
    if (!generations)
        return Status::failure(generations.error());
    qint64 now = 0;
    for (const QString& g : std::as_const(*generations))
        now = qMax(now, g.toLongLong());
    if (now == seen)
        return {};
    {
        QMutexLocker lock(&g_mutex);
        watched().insert(db.connectionName(), now);
    }
    // The tables were filled anew (on SQLite made anew): nothing prepared
    // against them before is run again.
    forgetPrepared(db);
    return Status::failure(kRestoredMessage);
}

} // namespace mer::db
