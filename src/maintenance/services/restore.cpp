#include "maintenance/services/restore.h"

#include "core/thaitext.h"
#include "db/history.h"
#include "db/prepared.h"
#include "db/restores.h"
#include "db/schema.h"
#include "db/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace mer::maintenance {

const QString kRestoreBusy = u"เครื่องอื่นกำลังเรียกคืนข้อมูลอยู่ กรุณารอให้เสร็จแล้วลองใหม่"_s;

namespace {

using Prepared = Outcome<std::shared_ptr<PreparedRestore>>;

constexpr int kRestoreLockWait = 30000;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

// Why the first bytes of the database entry, `size` bytes long, are no
// SQLite database, or "": the header's text and a page size of which the
// entry is a whole number of pages. Looked at before anything is written.
QString headerProblem(const QByteArray& first, qint64 size, const QString& archive) {
    const QString notDatabase = u"แฟ้ม %1 ไม่มีฐานข้อมูลของโปรแกรม (%2 ไม่ใช่ฐานข้อมูล)"_s.arg(
        shown(archive), QLatin1StringView(kDatabaseEntry));
    if (first.size() < 100 || !first.startsWith(QByteArray("SQLite format 3\0", 16)))
        return notDatabase;
    const int stored = (static_cast<uchar>(first.at(16)) << 8) | static_cast<uchar>(first.at(17));
    const qint64 page = stored == 1 ? 65536 : stored;
    if (page < 512 || (page & (page - 1)) != 0 || size % page != 0)
        return notDatabase;
    return {};
}

// SQLite's own look at a file from elsewhere, before any statement of ours
// reads it: the integrity check of every page and index, and away with the
// triggers and views it brought.
Outcome<> checkFile(const QString& path, const QString& archive) {
    SqliteFile file;
    if (Status s = file.open(path, false); !s)
        return Outcome<>::refused(u"ฐานข้อมูลในแฟ้ม %1 เสียหาย (%2)"_s.arg(shown(archive), s.error()));
    auto problems = file.texts(u"PRAGMA integrity_check"_s);
    if (!problems)
        return Outcome<>::refused(u"ฐานข้อมูลในแฟ้ม %1 เสียหาย (%2)"_s.arg(shown(archive), problems.error()));
    if (*problems != QStringList{u"ok"_s})
        return Outcome<>::refused(
            u"ฐานข้อมูลในแฟ้ม %1 เสียหาย (%2)"_s.arg(shown(archive), problems->mid(0, 3).join(u"; "_s)));
    for (const auto& [kind, drop] : {std::pair{u"trigger"_s, u"DROP TRIGGER IF EXISTS "_s},
                                     std::pair{u"view"_s, u"DROP VIEW IF EXISTS "_s}}) {
        auto names = file.texts(u"SELECT name FROM sqlite_master WHERE type = '"_s + kind + u'\'');
        if (!names)
            return Outcome<>::failed(names.error());
        for (const QString& name : std::as_const(*names))
            if (Status s = file.exec(drop + quotedName(name)); !s)
                return Outcome<>::carry(s);
    }
    return Outcome<>::done();
}

// The schema code's look: a version of ours, upgraded when older, and every
// table and column the program reads.
Outcome<int> checkSchema(const QString& path, const QString& archive) {
    using R = Outcome<int>;
    auto opened = db::Database::openSqliteFile(path, connectionName("restore"), false);
    if (!opened)
        return R::refused(u"ฐานข้อมูลในแฟ้ม %1 เสียหาย (%2)"_s.arg(shown(archive), opened.error()));
    db::Database& file = *opened;
    const auto result = [&]() -> R {
        auto version = db::storedSchemaVersion(file);
        if (!version)
            return R::refused(u"ฐานข้อมูลในแฟ้ม %1 เสียหาย (%2)"_s.arg(shown(archive), version.error()));
        if (*version <= 0)
            return R::refused(u"แฟ้ม %1 ไม่มีฐานข้อมูลของโปรแกรม"_s.arg(shown(archive)));
        if (*version > db::latestSchemaVersion())
            return R::refused(u"ฐานข้อมูลในแฟ้ม %1 มาจากโปรแกรมรุ่นที่ใหม่กว่า (รุ่นข้อมูล %2 "
                              u"โปรแกรมนี้ใช้ได้ถึงรุ่น %3) จึงไม่เรียกคืนข้อมูล"_s.arg(shown(archive))
                                  .arg(*version)
                                  .arg(db::latestSchemaVersion()));
        if (auto upgraded = db::ensureSchema(file); !upgraded)
            return R::refused(
                u"ปรับฐานข้อมูลในแฟ้ม %1 ให้เป็นรุ่นปัจจุบันไม่ได้ (%2)"_s.arg(shown(archive), upgraded.error()));
        for (const CarriedTable& t : carriedTables())
            if (auto q = db::run(file, u"SELECT "_s + t.columns.join(u", "_s) + u" FROM "_s + t.name +
                                           u" WHERE 1 = 0"_s);
                !q)
                return R::refused(u"แฟ้ม %1 ไม่มีฐานข้อมูลของโปรแกรม (%2)"_s.arg(shown(archive), q.error()));
        return *version;
    }();
    file.close();
    return result;
}

// The archive's rows in a database made here: every table made from the
// program's catalogue by the schema code, then the rows copied in column by
// column, each value checked against its column. Nothing of the archive's
// own table definitions (a CHECK, a default, a trigger, an index) comes
// along, and a value that does not fit refuses the restore.
Outcome<> rebuild(const QString& from, const QString& to, const QString& archive, const Progress& progress) {
    auto source = db::Database::openSqliteFile(from, connectionName("restore"), false);
    if (!source)
        return Outcome<>::failed(source.error());
    auto target = db::Database::openSqliteFile(to, connectionName("restore"));
    if (!target) {
        source->close();
        return Outcome<>::failed(target.error());
    }
    const Outcome<> filled = copyDatabase(*source, *target, [&](qsizetype done, qsizetype total) {
        if (progress)
            progress(u"check"_s, done, total);
    });
    source->close();
    target->close();
    if (filled.isRefused())
        return Outcome<>::refused(
            u"ข้อมูลในแฟ้ม %1 ใช้ไม่ได้ จึงไม่เรียกคืนข้อมูล: %2"_s.arg(shown(archive), filled.message()));
    return filled;
}

// Where the current database is kept before it is replaced: beside it,
// named after the moment, never over an earlier safety copy.
QString safetyCopyName(const QString& live) {
    const QString stem =
        live + u".before-restore-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + u'-' + QString::number(n);
    return name;
}

// The history's entry of a restore: the archive and when it was taken.
db::history::Described restoreEntry(const ArchiveSummary& summary) {
    const QString taken = summary.taken.isValid() ? formatDate(summary.taken.date(), DateStyle::BuddhistEra) +
                                                        u' ' + summary.taken.time().toString(u"HH:mm:ss"_s)
                                                  : u"ไม่ทราบ"_s;
    const QString archive = QFileInfo(summary.archive).fileName();
    return {db::history::Kind::Restore, QString::fromLatin1(db::kRestoreTable), archive,
            u"เรียกคืนข้อมูลจากแฟ้ม %1 สำรองไว้เมื่อ %2"_s.arg(archive, taken)};
}

Outcome<RestoreReport> applySqlite(const db::Database& db, const PreparedRestore& prepared,
                                   const QString& stamp, const Progress& progress) {
    using R = Outcome<RestoreReport>;
    const QString live = db.sql().databaseName();
    if (live.startsWith(u"file:"_s)) // opened read-only: this workstation may not write the folder
        return R::refused(u"เครื่องนี้เปิดฐานข้อมูลได้เพียงอ่าน จึงเรียกคืนข้อมูลไม่ได้"_s);
    // One restore of the file at a time, on every workstation: each reads
    // the count after the one before it has moved it.
    removeLeftovers(QFileInfo(live).absolutePath());
    QLockFile lock(live + u".restore-lock"_s);
    lock.setStaleLockTime(0); // stale only when its process is gone
    if (!lock.tryLock(kRestoreLockWait))
        return R::refused(kRestoreBusy);
    auto generation = db::restoreGeneration(db);
    if (!generation)
        return R::failed(generation.error());

    SqliteFile source;
    if (Status s = source.open(prepared.file(), false); !s)
        return R::failed(s.error());
    if (Status s = source.exec(u"DELETE FROM Meridane_restore"_s); !s)
        return R::failed(s.error());
    if (Status s =
            source.exec(u"INSERT INTO Meridane_restore (Generation, Restoredat, Archive) VALUES (?, ?, ?)"_s,
                        {*generation + 1, stamp, QFileInfo(prepared.summary().archive).fileName()});
        !s)
        return R::failed(s.error());
    // The restored history says that it was restored.
    const db::history::Statement entry = db::history::entryStatement(restoreEntry(prepared.summary()));
    if (Status s = source.exec(entry.sql, entry.values); !s)
        return R::failed(s.error());
    SqliteFile target;
    if (Status s = target.open(live, false); !s)
        return R::failed(s.error());
    // The online backup into a database in WAL mode needs the same page size.
    auto targetPage = target.integer(u"PRAGMA page_size"_s);
    auto sourcePage = source.integer(u"PRAGMA page_size"_s);
    if (!targetPage || !sourcePage)
        return R::failed(targetPage ? sourcePage.error() : targetPage.error());
    if (*targetPage != *sourcePage)
        if (Status s =
                source.exec(u"PRAGMA journal_mode=DELETE; PRAGMA page_size=%1; VACUUM;"_s.arg(*targetPage));
            !s)
            return R::failed(s.error());

    // The current database, whole, beside it: the way back from a wrong
    // archive. It takes its name only once it is complete.
    const QString safety = safetyCopyName(live);
    {
        WorkFile copyFile;
        if (Status s = copyFile.create(QFileInfo(live).absolutePath(), u"safety"_s); !s)
            return R::failed(s.error());
        {
            SqliteFile copy;
            if (Status s = copy.open(copyFile.path(), false); !s)
                return R::failed(s.error());
            if (Status s = target.exec(u"BEGIN; SELECT COUNT(*) FROM sqlite_master;"_s); !s)
                return R::failed(s.error());
            Status copied = copyPages(target, copy, u"safety copy"_s, progress);
            (void)target.exec(u"COMMIT"_s);
            if (!copied)
                return R::failed(copied.error());
            if (Status s = copy.exec(u"PRAGMA journal_mode=DELETE"_s); !s)
                return R::failed(s.error());
        }
        if (Status s = copyFile.keepAs(safety); !s)
            return R::failed(s.error());
    }
    if (Status s = copyPages(source, target, u"restore"_s, progress); !s) {
        removeDatabaseFiles(safety);
        return R::failed(s.error());
    }
    return RestoreReport{prepared.summary(), safety, *generation + 1};
}

Outcome<RestoreReport> applyPostgres(const db::Database& db, const PreparedRestore& prepared,
                                     const QString& stamp, const Progress& progress) {
    using R = Outcome<RestoreReport>;
    auto opened = db::Database::openSqliteFile(prepared.file(), connectionName("restore"), false);
    if (!opened)
        return R::failed(opened.error());
    db::Database& source = *opened;
    const QList<CarriedTable>& tables = carriedTables();
    auto replaced = db::inTransaction(db, [&]() -> Outcome<qint64> {
        // The count first: its row, held to the end, makes every writer
        // elsewhere wait for this transaction and then find the new count.
        auto moved = db::run(
            db, u"UPDATE Meridane_restore SET Generation = Generation + 1, Restoredat = ?, Archive = ?"_s,
            {stamp, QFileInfo(prepared.summary().archive).fileName()});
        if (!moved)
            return Outcome<qint64>::failed(moved.error());
        if (moved->numRowsAffected() == 0)
            if (Status s = db::execute(
                    db, u"INSERT INTO Meridane_restore (Generation, Restoredat, Archive) VALUES (1, ?, ?)"_s,
                    {stamp, QFileInfo(prepared.summary().archive).fileName()});
                !s)
                return Outcome<qint64>::failed(s.error());
        QStringList names;
        for (const CarriedTable& t : tables)
            if (t.name != QLatin1StringView(db::kRestoreTable))
                names << t.name;
        if (Status s = db::execute(db, u"TRUNCATE TABLE "_s + names.join(u", "_s)); !s)
            return Outcome<qint64>::failed(s.error());
        for (qsizetype i = 0; i < tables.size(); ++i) {
            if (tables.at(i).name == QLatin1StringView(db::kRestoreTable))
                continue;
            if (auto copied = copyRows(source, db, tables.at(i)); !copied)
                return Outcome<qint64>::carry(copied);
            if (progress)
                progress(u"restore"_s, i + 1, tables.size());
        }
        auto generation = db::restoreGeneration(db);
        if (!generation)
            return Outcome<qint64>::failed(generation.error());
        // The restored history says that it was restored (written at the commit).
        db::history::describe(db, restoreEntry(prepared.summary()));
        return *generation;
    });
    source.close();
    if (!replaced)
        return R::carry(replaced);
    return RestoreReport{prepared.summary(), QString(), *replaced};
}

} // namespace

Outcome<std::shared_ptr<PreparedRestore>> prepareRestore(const RestoreRequest& request,
                                                         const Progress& progress) {
    if (request.archive.trimmed().isEmpty())
        return Prepared::refused(u"กรุณาเลือกแฟ้มข้อมูลที่ต้องการเรียกคืน !"_s);
    removeLeftovers(request.workFolder);
    const QString archive = QFileInfo(request.archive).absoluteFilePath();
    auto entry = checkArchive(archive);
    if (!entry)
        return Prepared::carry(entry);
    // Room for the database twice (as it came, and made afresh here) and for
    // what SQLite writes while checking it: judged by the size the archive
    // declares, before anything is written.
    const qint64 needed = 2 * entry->size + entry->size / 5 + (16 << 20);
    const QStorageInfo storage(request.workFolder);
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return Prepared::refused(u"พื้นที่ว่างใน %1 ไม่พอสำหรับเรียกคืนข้อมูล (ต้องการ %2 MB)"_s.arg(
            shown(request.workFolder), QString::number(needed >> 20)));

    auto prepared = std::make_shared<PreparedRestore>();
    {
        WorkFile extracted;
        if (Status s = extracted.create(request.workFolder, u"restore"_s); !s)
            return Prepared::failed(s.error());
        if (auto done = extractEntry(
                archive, *entry, extracted.path(), progress,
                [&](const QByteArray& first) { return headerProblem(first, entry->size, archive); });
            !done)
            return Prepared::carry(done);
        if (auto checked = checkFile(extracted.path(), archive); !checked)
            return Prepared::carry(checked);
        auto version = checkSchema(extracted.path(), archive);
        if (!version)
            return Prepared::carry(version);
        prepared->m_summary.schemaVersion = *version;
        if (Status s = prepared->m_file.create(request.workFolder, u"restore"_s); !s)
            return Prepared::failed(s.error());
        if (auto rebuilt = rebuild(extracted.path(), prepared->file(), archive, progress); !rebuilt)
            return Prepared::carry(rebuilt);
    }

    SqliteFile file;
    if (Status s = file.open(prepared->file(), false); !s)
        return Prepared::failed(s.error());
    auto contents = countContents(file);
    if (!contents)
        return Prepared::failed(contents.error());
    // Alone, without the journal the schema code's connection left.
    if (Status s = file.exec(u"PRAGMA journal_mode=DELETE"_s); !s)
        return Prepared::failed(s.error());
    prepared->m_summary = {archive, entry->modified, prepared->m_summary.schemaVersion, *contents};
    return prepared;
}

QString restoreQuestion(const ArchiveSummary& summary) {
    const QString taken = summary.taken.isValid() ? formatDate(summary.taken.date(), DateStyle::BuddhistEra) +
                                                        u' ' + summary.taken.time().toString(u"HH:mm:ss"_s)
                                                  : u"ไม่ทราบ"_s;
    return u"เรียกคืนข้อมูลจากแฟ้ม %1\nสำรองไว้เมื่อ %2\n%3\n\nข้อมูลปัจจุบันทั้งหมดจะถูกแทนที่ด้วยข้อมูลในแฟ้มนี้ "
           u"ต้องการเรียกคืนข้อมูลหรือไม่?"_s.arg(shown(summary.archive), taken, describe(summary.contents));
}

Outcome<RestoreReport> applyRestore(const db::Database& db, const PreparedRestore& prepared,
                                    const Progress& progress) {
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate);
    auto report = db.backend() == db::Backend::SQLite ? applySqlite(db, prepared, stamp, progress)
                                                      : applyPostgres(db, prepared, stamp, progress);
    // The tables were replaced under the statements this connection keeps.
    db::forgetPrepared(db);
    return report;
}

QString restoreSummary(const RestoreReport& report) {
    QString text =
        u"เรียกคืนข้อมูลจากแฟ้ม %1 แล้ว\n"_s.arg(shown(report.summary.archive)) + describe(report.summary.contents);
    if (report.summary.schemaVersion < db::latestSchemaVersion())
        text += u"\nปรับข้อมูลจากรุ่น %1 เป็นรุ่น %2 แล้ว"_s.arg(report.summary.schemaVersion)
                    .arg(db::latestSchemaVersion());
    if (!report.safetyCopy.isEmpty())
        text += u"\nข้อมูลเดิมเก็บไว้ที่ %1"_s.arg(shown(report.safetyCopy));
    return text;
}

} // namespace mer::maintenance
