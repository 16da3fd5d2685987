// Backup and restore through the services: the round trip between the back
// ends, the archive's own rules, the other workstations' notice.

#include "maintenancefixture.h"

#include "db/history.h"
#include "db/prepared.h"
#include "db/restores.h"
#include "db/schema.h"
#include "maintenance/services/workfiles.h"

#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>
#include <tuple>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace mer;

// Qt Test cases that call the maintenance backup and restore services directly rather than through
// the command line. Each case builds throwaway databases through the test fixtures, backs one up
// to a ZIP in the shared temporary folder, then restores, inspects or refuses it. Cases paired
// with a _data slot run once per row, and the backend rows let one case run on SQLite and on
// PostgreSQL. m_dir is the only state the cases share, so archives that both backend rows would
// write carry a per-backend suffix. Most checks compare whole table snapshots from
// test::readTables, so a restore must leave exactly the old or exactly the archived data.
class BackupRestoreTest : public QObject {
    Q_OBJECT
private slots:
    // If the temporary folder fails here, Qt Test runs none of the cases, and every case puts its
    // archives in it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void sqliteToPostgresAndBackKeepsEveryRow();
    // The comma operator runs both helpers as one statement: the column is added first, then one
    // row per backend.
    void restoreOntoTheSameBackEnd_data() { test::addBackendColumn(), test::addBackendRows(); }
    void restoreOntoTheSameBackEnd();
    void secondBackupReplacesOnlyItsEntry();
    void archiveNeverReplacesOtherFiles_data();
    void archiveNeverReplacesOtherFiles();
    void olderSchemaIsUpgraded();
    void otherPageSizeIsRestored();
    void otherWorkstationsAreToldOnce_data() { test::addBackendColumn(), test::addBackendRows(); }
    void otherWorkstationsAreToldOnce();
    void archiveNames_data();
    void archiveNames();
    void archiveDefinitionsDoNotSurvive_data() { test::addBackendColumn(), test::addBackendRows(); }
    void archiveDefinitionsDoNotSurvive();
    void valueThatDoesNotFitRefuses_data();
    void valueThatDoesNotFitRefuses();
    void junkIsRefusedBeforeItIsWritten();
    void leftoversOfAKilledRunGo();
    void unreadableArchiveIsNotCalledDamaged();

private:
    // The same name used in two cases points at the same file, since every case shares m_dir.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// One expected snapshot is taken before any backup and compared after each leg, so a row lost or
// changed going to PostgreSQL or coming back fails.
void BackupRestoreTest::sqliteToPostgresAndBackKeepsEveryRow() {
    test::FreshDatabase original(u"sqlite"_s);
    // A SQLite database must be available, so its absence fails the case, while a missing
    // PostgreSQL server below only skips it.
    QVERIFY2(original.ok(), qPrintable(original.skipReason()));
    test::fillEveryTable(original.db());
    const test::Tables expected = test::readTables(original.db());
    test::backUp(original.db(), path(u"from-sqlite.zip"_s));

    test::FreshDatabase server(u"postgresql"_s);
    if (!server.ok())
        QSKIP(qPrintable(server.skipReason()));
    auto onServer = test::restoreOnto(server.db(), path(u"from-sqlite.zip"_s), server.dataDir());
    QVERIFY2(onServer.ok(), qPrintable(onServer.message()));
    test::compareTables(test::readTables(server.db()), expected);

    test::backUp(server.db(), path(u"from-postgresql.zip"_s));
    test::FreshDatabase back(u"sqlite"_s);
    auto onFile = test::restoreOnto(back.db(), path(u"from-postgresql.zip"_s), back.dataDir());
    QVERIFY2(onFile.ok(), qPrintable(onFile.message()));
    test::compareTables(test::readTables(back.db()), expected);
    // The views are the program's own again, and the file is whole.
    auto damage = db::checkIntegrity(back.db());
    // checkIntegrity returns a list of problems, and the file is whole only when the call succeeds
    // and the list is empty.
    QVERIFY(damage.ok() && damage->isEmpty());
    QVERIFY(db::run(back.db(), u"SELECT COUNT(*) FROM View_saletour"_s).ok());
}

void BackupRestoreTest::restoreOntoTheSameBackEnd() {
    MER_FRESH_DB(fx);
    test::fillEveryTable(fx.db());
    const test::Tables before = test::readTables(fx.db());
    // Both backend rows write into m_dir, so the suffix 1 for SQLite or 2 for PostgreSQL keeps
    // their archives apart.
    const QString archive = path(u"same-%1.zip"_s.arg(fx.db().backend() == db::Backend::SQLite ? 1 : 2));
    auto backedUp = maintenance::backupDatabase(fx.db(), {archive, {}});
    QVERIFY2(backedUp.ok(), qPrintable(backedUp.message()));
    QCOMPARE(backedUp->contents.documents.at(1).count, qint64(400)); // the sample data's tour sales
    // Staff passwords and passports: a new archive is for its owner alone.
    QCOMPARE(QFile::permissions(archive) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // Changes after the backup are undone by the restore.
    QVERIFY(db::execute(fx.db(), u"DELETE FROM Saletourdetail"_s).ok());
    // This post-backup name marks the live state: the restore must erase it, while the SQLite
    // safety copy checked below must still hold it.
    test::setOneRow(fx.db(), "Company", {{u"Companyname"_s, u"ชื่อใหม่"_s}});
    auto restored = test::restoreOnto(fx.db(), archive, fx.dataDir());
    QVERIFY2(restored.ok(), qPrintable(restored.message()));
    test::compareTables(test::readTables(fx.db()), before);
    // A fresh database starts at generation 0, so one restore gives 1. valueThatDoesNotFitRefuses
    // expects 0 after a refused restore.
    QCOMPARE(*db::restoreGeneration(fx.db()), qint64(1));
    // The restored history says so, naming the archive.
    db::history::Filter restoresOnly;
    // Filtering on the restore-count table leaves only history entries about restores.
    restoresOnly.table = u"Meridane_restore"_s;
    const QList<db::history::Entry> restores = *db::history::read(fx.db(), restoresOnly);
    // Exactly one entry is expected, and its key is the archive's bare file name, without the
    // folder.
    QCOMPARE(restores.size(), 1);
    QCOMPARE(restores.first().kind, db::history::Kind::Restore);
    QCOMPARE(restores.first().key, QFileInfo(archive).fileName());
    QVERIFY2(restores.first().note.contains(QFileInfo(archive).fileName()),
             qPrintable(restores.first().note));

    // Only a SQLite restore is expected to keep a file copy of the replaced database, so
    // PostgreSQL rows skip these checks.
    if (fx.db().backend() == db::Backend::SQLite) {
        // The database as it was just before is kept beside it.
        QVERIFY(QFileInfo(restored->safetyCopy).isFile());
        // Folders are compared as absolute paths, so two spellings of the data folder still match.
        QCOMPARE(QFileInfo(restored->safetyCopy).absolutePath(),
                 QFileInfo(fx.dataDir() + u"/meridane.db"_s).absolutePath());
        auto copy = db::Database::openSqliteFile(restored->safetyCopy, u"safety"_s, false);
        QVERIFY(copy.ok());
        // The copy holds the name set after the backup, which shows it was taken just before the
        // restore and not from the archive.
        QCOMPARE(db::scalar(*copy, u"SELECT Companyname FROM Company"_s)->toString(), u"ชื่อใหม่"_s);
        copy->close();
    }
    // Nothing of the work is left in the data folder.
    const QStringList left = QDir(fx.dataDir()).entryList({u".meridane-*"_s}, QDir::Files | QDir::Hidden);
    // Work files are hidden and start with ".meridane-", and the failure message lists any that
    // remain.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u", "_s)));
}

// Backing up twice into a ZIP that already holds a foreign entry must replace only the database
// entry: the readme stays, and no second database entry is added.
void BackupRestoreTest::secondBackupReplacesOnlyItsEntry() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    const QString archive = path(u"twice.zip"_s);
    test::writeArchive(archive, {{"readme.txt", "kept"}});
    test::backUp(fx.db(), archive);
    test::setOneRow(fx.db(), "Company", {{u"Companyname"_s, u"ครั้งที่สอง"_s}});
    test::backUp(fx.db(), archive);

    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    QVERIFY(za);
    // Two entries are the readme plus one database entry. A duplicate database entry would make
    // three.
    QCOMPARE(zip_get_num_entries(za, 0), 2);
    QVERIFY(zip_name_locate(za, "readme.txt", 0) >= 0);
    zip_stat_t st;
    QVERIFY(zip_stat(za, maintenance::kDatabaseEntry, 0, &st) == 0);
    QCOMPARE(st.comp_method, ZIP_CM_DEFLATE);
    // zip_discard closes the read-only handle without writing anything back to the archive.
    zip_discard(za);

    // The entry is the newer database.
    const QString extracted = path(u"twice.db"_s);
    QFile out(extracted);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The database entry's bytes are written to a plain file so SQLite can open them.
    out.write(test::databaseOf(archive));
    out.close();
    auto copy = db::Database::openSqliteFile(extracted, u"twice"_s, false);
    QVERIFY(copy.ok());
    // The second company name proves the entry holds the later backup, not the first.
    QCOMPARE(db::scalar(*copy, u"SELECT Companyname FROM Company"_s)->toString(), u"ครั้งที่สอง"_s);
    copy->close();
}

// Each row is a target the backup must refuse, paired with the fragment its refusal message must
// contain.
void BackupRestoreTest::archiveNeverReplacesOtherFiles_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");
    QTest::newRow("the database itself") << u"meridane.db"_s << u"แฟ้มของโปรแกรมเอง"_s;
    QTest::newRow("a file that is not an archive") << u"letter.txt"_s << u"ไม่ใช่แฟ้ม ZIP"_s;
    QTest::newRow("a folder") << u"folder"_s << u"ไม่ใช่แฟ้มข้อมูล"_s;
    QTest::newRow("a missing folder") << u"missing/b.zip"_s << u"ไม่พบโฟลเดอร์"_s;
}

void BackupRestoreTest::archiveNeverReplacesOtherFiles() {
    QFETCH(QString, target);
    QFETCH(QString, why);
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    // Targets are prepared here: a folder and a plain text file exist, meridane.db is the live
    // database, and "missing" is never created.
    QDir(fx.dataDir()).mkdir(u"folder"_s);
    QFile letter(fx.dataDir() + u"/letter.txt"_s);
    QVERIFY(letter.open(QIODevice::WriteOnly));
    letter.write("Dear agency");
    letter.close();
    const QString file = fx.dataDir() + u'/' + target;
    const QByteArray before = test::readFile(file);
    // The second option names the live database's file, so the first row aims the backup at
    // exactly that path.
    auto r = maintenance::backupDatabase(fx.db(), {file, {fx.dataDir() + u"/meridane.db"_s}});
    QVERIFY(r.isRefused());
    QVERIFY2(r.message().contains(why), qPrintable(r.message()));
    // Equal bytes before and after show the refusal left the target as it was.
    QCOMPARE(test::readFile(file), before);
}

// A version-1 archive is faked by dropping the restore-count table and the later schema rows.
// Restoring it must report version 1, upgrade to the latest version, count the restore and keep
// the hand-added department.
void BackupRestoreTest::olderSchemaIsUpgraded() {
    // A backup taken before the count of restores existed (schema version 1).
    test::FreshDatabase old(u"sqlite"_s);
    QVERIFY(old.ok());
    QVERIFY(db::execute(old.db(), u"DROP TABLE Meridane_restore"_s).ok());
    QVERIFY(db::execute(old.db(), u"DELETE FROM Meridane_schema WHERE Version > 1"_s).ok());
    QVERIFY(db::execute(old.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"OLD"_s, u"แผนกเดิม"_s}).ok());
    test::backUp(old.db(), path(u"version1.zip"_s));

    test::FreshDatabase fx(u"sqlite"_s);
    // The restore runs in two calls: prepareRestore takes only the archive and data folder, its
    // summary is read, and only applyRestore is given the connection.
    auto prepared = maintenance::prepareRestore({path(u"version1.zip"_s), fx.dataDir()});
    QVERIFY2(prepared.ok(), qPrintable(prepared.message()));
    QCOMPARE((*prepared)->summary().schemaVersion, 1);
    auto restored = maintenance::applyRestore(fx.db(), **prepared);
    QVERIFY2(restored.ok(), qPrintable(restored.message()));
    QCOMPARE(*db::storedSchemaVersion(fx.db()), db::latestSchemaVersion());
    // The archive had no restore-count table, yet the upgraded database counts this restore as 1.
    QCOMPARE(*db::restoreGeneration(fx.db()), qint64(1));
    QCOMPARE(db::scalar(fx.db(), u"SELECT Departdes FROM Departcode WHERE Departcode = 'OLD'"_s)->toString(),
             u"แผนกเดิม"_s);
    // The summary shown to the user must mention the upgrade from version 1.
    QVERIFY(maintenance::restoreSummary(*restored).contains(u"ปรับข้อมูลจากรุ่น 1"_s));
}

void BackupRestoreTest::otherPageSizeIsRestored() {
    // SQLite copies pages into a database in WAL mode only at its own page
    // size; an archive from a build with another size still restores.
    test::FreshDatabase other(u"sqlite"_s);
    QVERIFY(other.ok());
    // The order matters: SQLite cannot change page_size while in WAL mode, so the journal mode
    // changes first, and VACUUM then rebuilds the file at 8192 bytes per page.
    for (const QString& pragma : {u"PRAGMA journal_mode=DELETE"_s, u"PRAGMA page_size=8192"_s, u"VACUUM"_s})
        QVERIFY(db::execute(other.db(), pragma).ok());
    // This confirms the rebuild took effect before the archive is made.
    QCOMPARE(db::scalar(other.db(), u"PRAGMA page_size"_s)->toInt(), 8192);
    QVERIFY(db::execute(other.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"BIG"_s, u"หน้าใหญ่"_s}).ok());
    const test::Tables expected = test::readTables(other.db());
    test::backUp(other.db(), path(u"pages.zip"_s));

    test::FreshDatabase fx(u"sqlite"_s);
    auto restored = test::restoreOnto(fx.db(), path(u"pages.zip"_s), fx.dataDir());
    QVERIFY2(restored.ok(), qPrintable(restored.message()));
    test::compareTables(test::readTables(fx.db()), expected);
}

void BackupRestoreTest::otherWorkstationsAreToldOnce() {
    MER_FRESH_DB(fx);
    const QString archive = path(u"told-%1.zip"_s.arg(fx.db().backend() == db::Backend::SQLite ? 1 : 2));
    test::backUp(fx.db(), archive);
    // Each save is one insert inside a transaction, so a refused save leaves no row behind.
    const auto save = [](const db::Database& db, const QString& code) {
        return db::inTransaction(db, [&] {
            return db::insertRow(db, db::tableDef("Departcode"),
                                 {{u"Departcode"_s, code}, {u"Departdes"_s, code}});
        });
    };
    const auto departments = [&] {
        return db::scalar(fx.db(), u"SELECT COUNT(*) FROM Departcode"_s)->toInt();
    };
    // A second workstation, started before the restore, whose statements are
    // kept prepared (PostgreSQL prepares them the second time they run).
    db::Database other = fx.openAnother(u"other"_s);
    QVERIFY(other.isOpen());
    QVERIFY(db::ensureSchema(other).ok());
    // Both saves come after the backup, so the restore removes A and A2. Running the same insert
    // twice is what makes PostgreSQL keep it prepared.
    QVERIFY(save(other, u"A"_s));
    QVERIFY(save(other, u"A2"_s));
    // This check confirms the case being tested is set up: a statement prepared before the
    // restore.
    QVERIFY(db::preparedCount(other) > 0);

    auto restored = test::restoreOnto(fx.db(), archive, fx.dataDir());
    QVERIFY2(restored.ok(), qPrintable(restored.message()));

    // Its next save is refused with the notice, and writes nothing.
    const Status refused = save(other, u"B"_s);
    QVERIFY(!refused.ok());
    QCOMPARE(refused.error(), db::kRestoredMessage);
    // Zero rows: A and A2 were undone by the restore, and the refused B was never written.
    QCOMPARE(departments(), 0);
    // Told once: the save after it goes through.
    const Status saved = save(other, u"B"_s);
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    // One row: the retried B went through, because the notice is given only once.
    QCOMPARE(departments(), 1);
    // The workstation that restored saves into the restored tables too (told
    // once as well when it watched the count).
    Status own = save(fx.db(), u"C"_s);
    // The restoring connection may or may not receive the notice. One retry after exactly that
    // error is allowed, and any other error fails the case.
    if (!own && own.error() == db::kRestoredMessage)
        own = save(fx.db(), u"C"_s);
    QVERIFY2(own.ok(), qPrintable(own.error()));
    QCOMPARE(departments(), 2);
    other.close();
}

// A .ZIP ending is added only when the name lacks ".zip" in any letter case at its end. ".zipped"
// does not count, and an empty (cancelled) choice stays empty.
void BackupRestoreTest::archiveNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no ending") << u"/b/x"_s << u"/b/x.ZIP"_s;
    QTest::newRow("upper case") << u"/b/x.ZIP"_s << u"/b/x.ZIP"_s;
    QTest::newRow("lower case") << u"/b/x.zip"_s << u"/b/x.zip"_s;
    QTest::newRow("mixed case") << u"/b/x.Zip"_s << u"/b/x.Zip"_s;
    QTest::newRow("zip inside the name") << u"/b/x.zipped"_s << u"/b/x.zipped.ZIP"_s;
    QTest::newRow("cancelled") << QString() << QString();
}

void BackupRestoreTest::archiveNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(maintenance::withZipEnding(chosen), expected);
    // The default name puts day and month first and a year 543 above the QDate's, inside the given
    // folder, with an upper-case .ZIP ending.
    QCOMPARE(maintenance::defaultArchiveName(u"/backups"_s, QDate(2006, 12, 10)),
             u"/backups/Backup10-12-2549.ZIP"_s);
}

// The archive's tables carry hand-made rules: a CHECK forbidding any Surinhead number, and a
// default for Departdes. After the restore, neither rule may be in force.
void BackupRestoreTest::archiveDefinitionsDoNotSurvive() {
    MER_FRESH_DB(fx);
    // An archive whose souvenir receipts may never carry a number, and whose
    // departments fill a name of their own: a backup of a database someone
    // altered by hand.
    const QString archive = path(u"altered-%1.zip"_s.arg(fx.db().backend() == db::Backend::SQLite ? 1 : 2));
    {
        test::FreshDatabase altered(u"sqlite"_s);
        QVERIFY(altered.ok());
        for (const QString& table : {u"Surinhead"_s, u"Departcode"_s}) {
            // Each table's own CREATE statement is rebuilt. Its closing parenthesis is dropped and
            // put back, with the CHECK added inside it for Surinhead only.
            QString create =
                db::scalar(altered.db(), u"SELECT sql FROM sqlite_master WHERE name = ?"_s, {table})
                    ->toString();
            QVERIFY(create.endsWith(u')'));
            create.chop(1);
            create += table == u"Surinhead" ? u", CHECK (Docno IS NULL))"_s : u")"_s;
            // The default is added only where "Departdes TEXT" appears verbatim in the stored
            // statement.
            if (table == u"Departcode")
                create.replace(u"Departdes TEXT"_s, u"Departdes TEXT DEFAULT 'planted'"_s);
            QVERIFY(db::execute(altered.db(), u"DROP TABLE "_s + table).ok());
            QVERIFY(db::execute(altered.db(), create).ok());
        }
        test::backUp(altered.db(), archive);
    }
    auto restored = test::restoreOnto(fx.db(), archive, fx.dataDir());
    QVERIFY2(restored.ok(), qPrintable(restored.message()));
    // Souvenirs are received again; a department without a name has none.
    const Status received = db::execute(fx.db(), u"INSERT INTO Surinhead (Docno, Days) VALUES (?, ?)"_s,
                                        {u"R1"_s, QDate(2026, 1, 5)});
    // This insert succeeds only if the CHECK from the archive was not carried over.
    QVERIFY2(received.ok(), qPrintable(received.error()));
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Departcode (Departcode) VALUES ('D9')"_s).ok());
    // A NULL Departdes proves the planted default was not carried over either.
    QVERIFY(db::scalar(fx.db(), u"SELECT Departdes FROM Departcode WHERE Departcode = 'D9'"_s)->isNull());
    // On SQLite, the stored table definition can also be inspected directly for the CHECK.
    if (fx.db().backend() == db::Backend::SQLite)
        QVERIFY(!db::scalar(fx.db(), u"SELECT sql FROM sqlite_master WHERE name = 'Surinhead'"_s)
                     ->toString()
                     .contains(u"CHECK"_s));
}

// The backend column is built by hand so each of the five bad values runs on both backends, giving
// ten rows named like "sqlite, date that is no date".
void BackupRestoreTest::valueThatDoesNotFitRefuses_data() {
    test::addBackendColumn();
    QTest::addColumn<QString>("statement"); // run on the archive's database, plain SQLite
    QTest::addColumn<QString>("said");      // table, row and column in the refusal
    // NUMERIC(19,4) leaves 15 digits before the point, so 1e20, with 21 digits, cannot fit. The
    // Saledetail row has no key, so its refusal names the row by position: row 1.
    const QList<std::tuple<const char*, QString, QString>> cases = {
        {"date that is no date", u"INSERT INTO Saletourhead (Docno, Days) VALUES ('T1', 'not a date')"_s,
         u"Saletourhead แถว Docno = T1 คอลัมน์ Days"_s},
        {"amount that is no number", u"INSERT INTO Salehead (Docno, Totalall) VALUES ('S1', 'abc')"_s,
         u"Salehead แถว Docno = S1 คอลัมน์ Totalall"_s},
        {"amount beyond NUMERIC(19,4)", u"INSERT INTO Salehead (Docno, Totalall) VALUES ('S2', 1e20)"_s,
         u"Salehead แถว Docno = S2 คอลัมน์ Totalall"_s},
        {"date of a five-figure year", u"INSERT INTO Salehead (Docno, Days) VALUES ('S3', '12026-01-01')"_s,
         u"Salehead แถว Docno = S3 คอลัมน์ Days"_s},
        {"line without a key", u"INSERT INTO Saledetail (Docno, Quan) VALUES ('S1', 'many')"_s,
         u"Saledetail แถวที่ 1 คอลัมน์ Quan"_s},
    };
    for (const char* backend : {"sqlite", "postgresql"})
        for (const auto& [name, statement, said] : cases)
            QTest::addRow("%s, %s", backend, name) << QString::fromLatin1(backend) << statement << said;
}

// SQLite's flexible typing accepts each bad value in the source database. The restore must refuse
// it, name the table, row and column, and leave the KEEP row and generation 0 in place.
void BackupRestoreTest::valueThatDoesNotFitRefuses() {
    QFETCH(QString, statement);
    QFETCH(QString, said);
    MER_FRESH_DB(fx);
    const QString archive = path(u"misfit.zip"_s);
    {
        test::FreshDatabase source(u"sqlite"_s);
        QVERIFY(source.ok());
        // Failing here would mean the source itself rejected the value, so the case would test
        // nothing.
        const Status s = db::execute(source.db(), statement);
        QVERIFY2(s.ok(), qPrintable(s.error()));
        test::backUp(source.db(), archive);
    }
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"KEEP"_s, u"ข้อมูลเดิม"_s}).ok());
    const test::Tables before = test::readTables(fx.db());
    auto restored = test::restoreOnto(fx.db(), archive, fx.dataDir());
    QVERIFY(restored.isRefused());
    QVERIFY2(restored.message().contains(said), qPrintable(restored.message()));
    test::compareTables(test::readTables(fx.db()), before);
    QCOMPARE(*db::restoreGeneration(fx.db()), qint64(0));
}

void BackupRestoreTest::junkIsRefusedBeforeItIsWritten() {
    // Sixty-four megabytes of zeros under the database's name: refused from
    // its first bytes, before any of it is written out.
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    const QString archive = path(u"zeros.zip"_s);
    // 64 << 20 is 67,108,864 bytes of zeros, large enough that writing it out before checking
    // would be noticeable.
    test::writeArchive(archive, {{"meridane.db", QByteArray(64 << 20, '\0')}});
    QStringList stages;
    auto prepared = maintenance::prepareRestore(
        {archive, fx.dataDir()}, [&](const QString& stage, qint64, qint64) { stages << stage; });
    QVERIFY(prepared.isRefused());
    QVERIFY2(prepared.message().contains(u"ไม่ใช่ฐานข้อมูล"_s), qPrintable(prepared.message()));
    QVERIFY2(stages.isEmpty(), qPrintable(stages.join(u", "_s)));
    const QStringList left = QDir(fx.dataDir()).entryList({u".meridane-*"_s}, QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u", "_s)));
}

void BackupRestoreTest::leftoversOfAKilledRunGo() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // What a killed run leaves: a work file and its journal, its lock file
    // naming a process that is gone.
    const QString dead = folder.filePath(u".meridane-restore-AbC123.db"_s);
    for (const QString& file : QStringList{dead, dead + u"-journal"_s}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("left");
    }
    {
        QFile lock(dead + u".lock"_s);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("2147483600\nmeridane-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // What libzip was writing beside an archive not yet named.
    {
        // The trailing random suffix imitates libzip's temporary file written beside an archive
        // before it is renamed.
        QFile f(folder.filePath(u".meridane-archive-XyZ789.zip.Q1w2E3"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A work file of a run still at work, and a file that is not ours.
    maintenance::WorkFile live;
    QVERIFY(live.create(folder.path(), u"backup"_s).ok());
    // The name shares the hidden prefix but matches none of the work-file patterns, so it must
    // stay.
    QFile other(folder.filePath(u".meridane-notes.txt"_s));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    maintenance::removeLeftovers(folder.path());
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    const QString own = QFileInfo(live.path()).fileName();
    // Only the live work file, its lock and the unrelated notes file may remain. Both lists are
    // sorted so the order of entries cannot matter.
    QStringList expected{u".meridane-notes.txt"_s, own, own + u".lock"_s};
    expected.sort();
    QCOMPARE(left, expected);
}

void BackupRestoreTest::unreadableArchiveIsNotCalledDamaged() {
    // Running as root would make the file readable despite its permissions, so the case cannot
    // test anything there.
    if (::geteuid() == 0)
        QSKIP("the superuser reads every file");
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    const QString archive = path(u"locked.zip"_s);
    test::backUp(fx.db(), archive);
    // Clearing every permission bit makes the archive unreadable to this user.
    QVERIFY(QFile::setPermissions(archive, QFileDevice::Permissions()));
    auto prepared = maintenance::prepareRestore({archive, fx.dataDir()});
    // Permissions are restored before any check can return early, so a failing case leaves no
    // unreadable file behind.
    QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(prepared.isRefused());
    QVERIFY2(prepared.message().contains(u"ไม่มีสิทธิ์อ่าน"_s), qPrintable(prepared.message()));
    // Lack of read permission must be reported as such, never as a damaged archive.
    QVERIFY2(!prepared.message().contains(u"เสียหาย"_s), qPrintable(prepared.message()));
}

// The tests run under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(BackupRestoreTest)
#include "test_backuprestore.moc"
