#include "maintenance/services/backup.h"

#include "core/outputfile.h"
#include "core/thaitext.h"
#include "db/restores.h"
#include "db/schema.h"
#include "db/sql.h"
#include "maintenance/services/workfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

namespace {

using R = Outcome<BackupReport>;

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.exists() ? fa.canonicalFilePath() : QDir::cleanPath(fa.absoluteFilePath());
    const QString cb = fb.exists() ? fb.canonicalFilePath() : QDir::cleanPath(fb.absoluteFilePath());
    return ca == cb;
}

// SQLite: the online backup, page by page, from a read transaction of our
// own, so that writers elsewhere go on and do not move the snapshot.
Status snapshotSqlite(const db::Database& db, const QString& target, const Progress& progress) {
    SqliteFile live;
    if (Status s = live.open(db.sql().databaseName(), true); !s)
        return s;
    if (Status s = live.exec(u"BEGIN; SELECT COUNT(*) FROM sqlite_master;"_s); !s)
        return s;
    SqliteFile out;
    if (Status s = out.open(target, false); !s)
        return s;
    if (Status s = copyPages(live, out, u"copy"_s, progress); !s)
        return s;
    return live.exec(u"COMMIT"_s);
}

// A read-only transaction that sees one moment of the whole database.
class RepeatableRead {
public:
    explicit RepeatableRead(const db::Database& db)
        : m_db(db) {
        QSqlQuery q(db.sql());
        m_open = q.exec(u"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"_s);
        if (!m_open)
            m_error = db::errorMessage(q.lastError(), db.backend());
    }
    ~RepeatableRead() {
        if (m_open)
            QSqlQuery(m_db.sql()).exec(u"ROLLBACK"_s);
    }
    bool open() const { return m_open; }
    const QString& error() const { return m_error; }

private:
    const db::Database& m_db;
    bool m_open = false;
    QString m_error;
};

// PostgreSQL: every table read in one repeatable-read transaction and
// written into an SQLite file made by the same schema code as any other.
Status fillSnapshot(const db::Database& server, db::Database& file, const Progress& progress) {
    RepeatableRead read(server);
    if (!read.open())
        return Status::failure(read.error());
    const Outcome<> copied = copyDatabase(server, file, [&](qsizetype done, qsizetype total) {
        if (progress)
            progress(u"copy"_s, done, total);
    });
    return copied ? Status() : Status::failure(copied.message());
}

Status snapshotPostgres(const db::Database& db, const QString& target, const Progress& progress) {
    // Every workstation brings the server up to date when it starts; a
    // snapshot of another version would not match the tables made here.
    auto version = db::storedSchemaVersion(db);
    if (!version)
        return Status::failure(version.error());
    if (*version != db::latestSchemaVersion())
        return Status::failure(u"ฐานข้อมูลเป็นรุ่นข้อมูล %1 แต่โปรแกรมนี้บันทึกรุ่น %2: กรุณาเปิดโปรแกรมหนึ่งครั้งเพื่อปรับ"
                               u"ฐานข้อมูลให้เป็นรุ่นปัจจุบัน แล้วจึงสำรองข้อมูล"_s.arg(*version)
                                   .arg(db::latestSchemaVersion()));
    auto file = db::Database::openSqliteFile(target, connectionName("snapshot"));
    if (!file)
        return Status::failure(file.error());
    const Status filled = fillSnapshot(db, *file, progress);
    file->close();
    return filled;
}

} // namespace

Outcome<BackupReport> backupDatabase(const db::Database& db, const BackupRequest& request,
                                     const Progress& progress) {
    if (request.archive.trimmed().isEmpty())
        return R::refused(u"กรุณาเลือกแฟ้มปลายทาง !"_s);
    const QString archive = QFileInfo(request.archive).absoluteFilePath();
    for (const QString& own : request.protectedFiles)
        if (sameFile(archive, own))
            return R::refused(u"%1 เป็นแฟ้มของโปรแกรมเอง จึงไม่บันทึกแฟ้มสำรองทับ กรุณาเลือกชื่อแฟ้มอื่น"_s.arg(
                QDir::toNativeSeparators(archive)));
    // Before any work: a device, a pipe or a folder is never written over; a
    // link is written through, and the work file goes beside its target.
    const QString destination = outputDestination(archive);
    if (destination.isEmpty())
        return R::refused(refusedOutput(archive));
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QFileInfo(folder).isDir())
        return R::refused(u"ไม่พบโฟลเดอร์ %1"_s.arg(QDir::toNativeSeparators(folder)));

    removeLeftovers(folder);
    WorkFile snapshot;
    if (Status s = snapshot.create(folder, u"backup"_s); !s)
        return R::failed(s.error());
    const QDateTime taken = QDateTime::currentDateTime();
    const Status copied = db.backend() == db::Backend::SQLite
                              ? snapshotSqlite(db, snapshot.path(), progress)
                              : snapshotPostgres(db, snapshot.path(), progress);
    if (!copied)
        return R::failed(copied.error());

    // The archived file stands alone: no journal beside it is needed to read it.
    Outcome<Contents> contents = Contents();
    {
        SqliteFile file;
        if (Status s = file.open(snapshot.path(), false); !s)
            return R::failed(s.error());
        contents = countContents(file);
        if (!contents)
            return R::failed(contents.error());
        if (Status s = file.exec(u"PRAGMA journal_mode=DELETE"_s); !s)
            return R::failed(s.error());
    }
    if (auto written =
            writeEntry(archive, QLatin1StringView(kDatabaseEntry), snapshot.path(), taken, progress);
        !written)
        return R::carry(written);
    return BackupReport{archive, taken, *contents};
}

QString defaultArchiveName(const QString& folder, QDate today) {
    QString date = formatDate(today, DateStyle::BuddhistEra); // dd/mm/yyyy
    date.replace(u'/', u'-');
    return QDir(folder).filePath(u"Backup"_s + date + u".ZIP"_s);
}

QString withZipEnding(const QString& chosen) {
    if (chosen.isEmpty() || chosen.endsWith(u".zip"_s, Qt::CaseInsensitive))
        return chosen;
    return chosen + u".ZIP"_s;
}

QString newestArchive(const QString& folder) {
    const QFileInfoList found =
        QDir(folder).entryInfoList({u"*.zip"_s}, QDir::Files | QDir::Readable, QDir::Time);
    return found.isEmpty() ? QString() : found.first().absoluteFilePath();
}

QString backupSummary(const BackupReport& report) {
    return u"สำรองข้อมูลไว้ที่ %1\n"_s.arg(QDir::toNativeSeparators(report.archive)) + describe(report.contents);
}

} // namespace mer::maintenance
