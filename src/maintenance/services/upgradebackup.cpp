/*
 * Takes a backup of an SQLite database before its schema is upgraded, when the stored version is
 * older than the latest one, and builds the message shown once the upgrade is done.
 * backupBeforeUpgrade always reports the target version and, on SQLite, the stored one; its
 * archive stays empty when no backup was needed. upgradeBackupMessage turns an empty archive into
 * empty text.
 */
#include "maintenance/services/upgradebackup.h"

#include "core/thaitext.h"
#include "db/schema.h"
#include "maintenance/services/backup.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

Outcome<UpgradeBackup> backupBeforeUpgrade(const db::Database& db, const QString& folder,
                                           const QStringList& protectedFiles, const QDateTime& now) {
    using R = Outcome<UpgradeBackup>;
    UpgradeBackup backup;
    backup.toVersion = db::latestSchemaVersion();
    // Other back ends return at once with fromVersion 0 and no archive.
    if (db.backend() != db::Backend::SQLite)
        return backup;
    auto stored = db::storedSchemaVersion(db);
    if (!stored)
        return R::failed(stored.error());
    backup.fromVersion = *stored;
    // Version 0 and any version at or above the latest need no backup; stored 2 with latest 5 goes
    // on.
    if (*stored == 0 || *stored >= backup.toVersion)
        return backup;

    // Wraps each reason with both versions, so the caller shows why the upgrade is held back.
    const auto cannot = [&](const QString& why) {
        return R::failed(u"ฐานข้อมูลเป็นรุ่นข้อมูล %1 ต้องปรับเป็นรุ่น %2 แต่สำรองข้อมูลก่อนปรับไม่ได้ "
                         u"จึงยังไม่ได้ปรับ: %3"_s.arg(backup.fromVersion)
                             .arg(backup.toVersion)
                             .arg(why));
    };
    if (!QDir().mkpath(folder))
        return cannot(u"สร้างโฟลเดอร์ %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(folder)));
    QString date = formatDate(now.date(), DateStyle::BuddhistEra); // dd/mm/yyyy
    // Slashes cannot stand in a file name, so "13/12/2569" becomes "13-12-2569".
    date.replace(u'/', u'-');
    const QString name =
        u"Backup%1-%2-schema%3.ZIP"_s.arg(date, now.time().toString(u"HHmmss"_s)).arg(backup.fromVersion);
    auto taken = backupDatabase(db, {QDir(folder).filePath(name), protectedFiles});
    if (!taken)
        return cannot(taken.message());
    // The archive path comes from backupDatabase's result, which may differ from the name built
    // above.
    backup.archive = taken->archive;
    return backup;
}

QString upgradeBackupMessage(const UpgradeBackup& backup) {
    if (backup.archive.isEmpty())
        return {};
    return u"ปรับฐานข้อมูลจากรุ่นข้อมูล %1 เป็นรุ่น %2 แล้ว ข้อมูลก่อนปรับสำรองไว้ที่ %3"_s.arg(backup.fromVersion)
        .arg(backup.toVersion)
        .arg(QDir::toNativeSeparators(backup.archive));
}

} // namespace mer::maintenance
