// `meridane-cli backup`, `restore` and `purge` end to end: hostile archives
// refused with the database untouched, a restore killed at several points,
// the purge's password from standard input.

#include "maintenancefixture.h"
#include "support/clirun.h"

#include "db/restores.h"
#include "db/schema.h"
#include "maintenance/services/purge.h"
#include "maintenance/services/workfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

test::CliRun cli(const QStringList& args, const QByteArray& input = {}) {
    return test::runCli(QStringLiteral(MERIDANE_CLI), args, input);
}

// Runs the command line with `args` and kills it (SIGKILL) once it has
// reported `lines` progress lines (of `stage` only, when given); -1 lets it
// finish. Returns the progress lines it wrote.
QStringList killedAfter(const QStringList& args, int lines, bool* killed, const QString& stage = {}) {
    QProcess p;
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(MERIDANE_CLI), args);
    p.closeWriteChannel();
    QStringList seen;
    *killed = false;
    for (;;) {
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine()).trimmed();
            if (!line.contains(u'/') || !line.startsWith(stage))
                continue;
            seen << line;
            if (lines >= 0 && seen.size() == lines && !*killed) {
                ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
                *killed = true;
            }
        }
        if (p.state() == QProcess::NotRunning)
            break;
        p.waitForReadyRead(1000);
    }
    p.waitForFinished();
    return seen;
}

QStringList restoreKilledAfter(const QString& dataDir, const QString& archive, int lines, bool* killed) {
    return killedAfter({u"--data-dir"_s, dataDir, u"restore"_s, archive, u"--yes"_s}, lines, killed);
}

} // namespace

class MaintenanceCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hostileArchivesAreRefused_data();
    void hostileArchivesAreRefused();
    void restoreAsksFirst();
    void restoreKilledLeavesOldOrNew_data() { test::addBackendColumn(), test::addBackendRows(); }
    void restoreKilledLeavesOldOrNew();
    void purgeTakesThePasswordFromStandardInput();
    void restoresAtOnceTakeTurns();
    void killedBackupLeavesNoArchive();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QByteArray m_database; // the database entry of a backup of an empty database
    QByteArray m_newer;    // the same, of a newer schema version
    QByteArray m_overflow; // the same, of a version beyond what an int holds
    QByteArray m_foreign;  // an SQLite database of some other program
    QByteArray m_validArchive;
};

void MaintenanceCliTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    {
        test::FreshDatabase fx(u"sqlite"_s);
        QVERIFY(fx.ok());
        test::backUp(fx.db(), path(u"valid.zip"_s));
        m_validArchive = test::readFile(path(u"valid.zip"_s));
        m_database = test::databaseOf(path(u"valid.zip"_s));
        QVERIFY(db::execute(fx.db(), u"INSERT INTO Meridane_schema (Version) VALUES (?)"_s,
                            {db::latestSchemaVersion() + 1})
                    .ok());
        test::backUp(fx.db(), path(u"newer.zip"_s));
        m_newer = test::databaseOf(path(u"newer.zip"_s));
        // 4294967299 is 3 once cut to 32 bits: never read as the version of today.
        QVERIFY(db::execute(fx.db(), u"UPDATE Meridane_schema SET Version = 4294967299"_s).ok());
        test::backUp(fx.db(), path(u"overflow.zip"_s));
        m_overflow = test::databaseOf(path(u"overflow.zip"_s));
    }
    {
        auto other = db::Database::openSqliteFile(path(u"other.db"_s), u"other"_s);
        QVERIFY(other.ok());
        QVERIFY(db::execute(*other, u"CREATE TABLE notes (body TEXT)"_s).ok());
        other->close();
        m_foreign = test::readFile(path(u"other.db"_s));
    }
    QVERIFY(m_database.startsWith("SQLite format 3"));
    QVERIFY(!m_foreign.isEmpty());
}

void MaintenanceCliTest::hostileArchivesAreRefused_data() {
    QTest::addColumn<QList<test::Entry>>("entries");
    QTest::addColumn<QByteArray>("raw"); // written as it is instead of an archive
    QTest::addColumn<QString>("why");
    using E = QList<test::Entry>;
    QByteArray damaged = m_database;
    damaged.replace(2 * 4096, 512, QByteArray(512, '\xA5')); // the middle of the schema's tables
    QTest::newRow("zip-slip entry") << E{{"../meridane.db", m_database}} << QByteArray() << u"มี .. ในชื่อ"_s;
    // Names with backslashes, as archives made on Windows carry them.
    QTest::newRow("backslash zip-slip beside a good database")
        << E{{"meridane.db", m_database}, {"..\\notes.txt", "planted"}} << QByteArray() << u"มี .. ในชื่อ"_s;
    QTest::newRow("backslash zip-slip database")
        << E{{"..\\meridane.db", m_database}} << QByteArray() << u"มี .. ในชื่อ"_s;
    QTest::newRow("backslash folder")
        << E{{"backup\\meridane.db", m_database}} << QByteArray() << u"ระบุโฟลเดอร์"_s;
    QTest::newRow("absolute path") << E{{"/srv/agency/meridane.db", m_database}} << QByteArray()
                                   << u"ระบุตำแหน่งเต็มของแฟ้ม"_s;
    QTest::newRow("folder path") << E{{"backup/meridane.db", m_database}} << QByteArray() << u"ระบุโฟลเดอร์"_s;
    QTest::newRow("symlink entry") << E{{"meridane.db", "/etc/passwd", S_IFLNK | 0777}} << QByteArray()
                                   << u"เป็นลิงก์"_s;
    QTest::newRow("a text file named like the database")
        << E{{"meridane.db", "Dear agency, here is the backup."}} << QByteArray() << u"ไม่ใช่ฐานข้อมูล"_s;
    QTest::newRow("truncated archive")
        << E{} << m_validArchive.left(m_validArchive.size() / 2) << u"เสียหาย"_s;
    QTest::newRow("newer schema version") << E{{"meridane.db", m_newer}} << QByteArray() << u"ใหม่กว่า"_s;
    QTest::newRow("schema version beyond an int")
        << E{{"meridane.db", m_overflow}} << QByteArray() << u"รุ่นข้อมูล 4294967299 ไม่ถูกต้อง"_s;
    QTest::newRow("zeros under the database's name")
        << E{{"meridane.db", QByteArray(32 << 20, '\0')}} << QByteArray() << u"ไม่ใช่ฐานข้อมูล"_s;
    QTest::newRow("damaged database") << E{{"meridane.db", damaged}} << QByteArray() << u"เสียหาย"_s;
    QTest::newRow("another program's database")
        << E{{"meridane.db", m_foreign}} << QByteArray() << u"ไม่มีฐานข้อมูลของโปรแกรม"_s;
    QTest::newRow("no database") << E{{"notes.txt", "notes"}} << QByteArray() << u"ไม่มีฐานข้อมูลของโปรแกรม"_s;
    QTest::newRow("not an archive") << E{} << QByteArray("just a letter\n") << u"ไม่ใช่แฟ้ม ZIP"_s;
}

void MaintenanceCliTest::hostileArchivesAreRefused() {
    QFETCH(QList<test::Entry>, entries);
    QFETCH(QByteArray, raw);
    QFETCH(QString, why);
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"KEEP"_s, u"ข้อมูลเดิม"_s}).ok());
    const test::Tables before = test::readTables(fx.db());
    QTemporaryDir dataDir;
    QVERIFY(fx.settingsIn(dataDir.path()).save(dataDir.path()));

    const QString archive = path(u"hostile.zip"_s);
    if (raw.isEmpty()) {
        test::writeArchive(archive, entries);
    } else {
        QFile f(archive);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(raw);
    }
    const test::CliRun r = cli({u"--data-dir"_s, dataDir.path(), u"restore"_s, archive, u"--yes"_s});
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains(why), qPrintable(r.err));
    test::compareTables(test::readTables(fx.db()), before);
    // Nothing was written beside the database or into the data folder.
    for (const QString& folder : {fx.dataDir(), dataDir.path()}) {
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString& f : files)
            QVERIFY2(f == u"meridane.db" || f == u"meridane.ini" || f.startsWith(u"meridane.db-"_s),
                     qPrintable(f));
    }
    QVERIFY(!QFileInfo::exists(path(u"meridane.db"_s)));
    // Nor above them, wherever ".." would lead.
    for (const QString& folder : {m_dir.path(), QFileInfo(dataDir.path()).absolutePath(),
                                  QFileInfo(fx.dataDir()).absolutePath(), QDir::currentPath()})
        QVERIFY2(!QFileInfo::exists(folder + u"/notes.txt"_s), qPrintable(folder));
}

void MaintenanceCliTest::restoreAsksFirst() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QTemporaryDir dataDir;
    QVERIFY(fx.settingsIn(dataDir.path()).save(dataDir.path()));
    const QString archive = path(u"asks.zip"_s);
    test::backUp(fx.db(), archive);
    QVERIFY(db::execute(fx.db(), u"INSERT INTO Departcode VALUES (?, ?)"_s, {u"NEW"_s, u"หลังสำรอง"_s}).ok());

    const test::CliRun no = cli({u"--data-dir"_s, dataDir.path(), u"restore"_s, archive}, "n\n");
    QCOMPARE(no.exitCode, 4);
    QVERIFY2(no.out.contains(u"ต้องการเรียกคืนข้อมูลหรือไม่?"_s), qPrintable(no.out));
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Departcode"_s)->toInt(), 1);

    const test::CliRun yes = cli({u"--data-dir"_s, dataDir.path(), u"restore"_s, archive}, "y\n");
    QVERIFY2(yes.exitCode == 0, qPrintable(yes.err));
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Departcode"_s)->toInt(), 0);
    QVERIFY2(yes.out.contains(u"ข้อมูลเดิมเก็บไว้ที่"_s), qPrintable(yes.out));
}

void MaintenanceCliTest::restoreKilledLeavesOldOrNew() {
    QFETCH(QString, backend);
    // The database as it was (old) and the archive's (new) differ in nearly
    // every table: a mix of the two would match neither.
    const QString oldArchive = path(u"old.zip"_s), newArchive = path(u"new.zip"_s);
    if (!QFileInfo::exists(oldArchive)) {
        test::FreshDatabase a(u"sqlite"_s), b(u"sqlite"_s);
        test::fillEveryTable(a.db(), 1);
        test::fillEveryTable(b.db(), 2);
        test::backUp(a.db(), oldArchive);
        test::backUp(b.db(), newArchive);
    }
    test::Tables oldTables, newTables;
    QStringList progress;
    {
        test::FreshDatabase fx(backend);
        if (!fx.ok())
            QSKIP(qPrintable(fx.skipReason()));
        QVERIFY(test::restoreOnto(fx.db(), oldArchive, fx.dataDir()).ok());
        oldTables = test::readTables(fx.db());
        QTemporaryDir dataDir;
        QVERIFY(fx.settingsIn(dataDir.path()).save(dataDir.path()));
        bool killed = false;
        progress = restoreKilledAfter(dataDir.path(), newArchive, -1, &killed);
        newTables = test::readTables(fx.db());
    }
    QVERIFY(oldTables != newTables);
    QVERIFY2(progress.size() >= 8, qPrintable(progress.join(u'\n')));

    // Killed after the first line, a quarter, half, three quarters of the
    // way, and just before the last.
    const qsizetype n = progress.size();
    int leftOld = 0;
    for (const qsizetype at : {qsizetype(1), n / 4, n / 2, 3 * n / 4, n - 1}) {
        test::FreshDatabase fx(backend);
        QVERIFY(test::restoreOnto(fx.db(), oldArchive, fx.dataDir()).ok());
        QTemporaryDir dataDir;
        QVERIFY(fx.settingsIn(dataDir.path()).save(dataDir.path()));
        bool killed = false;
        restoreKilledAfter(dataDir.path(), newArchive, static_cast<int>(at), &killed);
        QVERIFY(killed);
        // A connection made afterwards, as the next start of the program.
        db::Database after = fx.openAnother(u"after"_s);
        QVERIFY(after.isOpen());
        const test::Tables found = test::readTables(after);
        const QString where = u"killed after line %1 of %2 (%3)"_s.arg(at).arg(n).arg(progress.at(at - 1));
        QVERIFY2(found == oldTables || found == newTables, qPrintable(u"a mix when "_s + where));
        if (found == oldTables)
            ++leftOld;
        if (backend == u"sqlite") {
            auto damage = db::checkIntegrity(after);
            QVERIFY2(damage.ok() && damage->isEmpty(), qPrintable(where));
            // A safety copy is there only once it is whole.
            for (const QFileInfo& copy :
                 QDir(fx.dataDir()).entryInfoList({u"meridane.db.before-restore-*"_s}, QDir::Files)) {
                auto kept = db::Database::openSqliteFile(copy.filePath(), u"kept"_s, false);
                QVERIFY2(kept.ok(), qPrintable(where));
                QVERIFY2(*db::storedSchemaVersion(*kept) == db::latestSchemaVersion(), qPrintable(where));
                kept->close();
            }
        }
        after.close();
        // The next run clears what the killed one left, under its recognisable names.
        for (const QString& folder : {fx.dataDir(), dataDir.path()}) {
            maintenance::removeLeftovers(folder);
            const QStringList left =
                QDir(folder).entryList({u".meridane-*"_s, u"*.restore-lock"_s}, QDir::Files | QDir::Hidden);
            QVERIFY2(left.isEmpty(), qPrintable(where + u": "_s + left.join(u", "_s)));
        }
    }
    // The kills landed while the work was under way, not all after it.
    QVERIFY(leftOld > 0);
}

void MaintenanceCliTest::purgeTakesThePasswordFromStandardInput() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QTemporaryDir dataDir;
    QVERIFY(fx.settingsIn(dataDir.path()).save(dataDir.path()));
    test::seedUserAndSale(fx.db());
    const QStringList args{u"--data-dir"_s, dataDir.path(), u"purge"_s, u"--year"_s,
                           u"2548"_s,       u"--user"_s,    u"U1"_s};

    const test::CliRun wrong = cli(args, "guess\n");
    QCOMPARE(wrong.exitCode, 4);
    QVERIFY(wrong.err.contains(maintenance::kPurgeWrongPassword));
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Salehead"_s)->toInt(), 1);

    const test::CliRun right = cli(args, "secret\n");
    QVERIFY2(right.exitCode == 0, qPrintable(right.err));
    QVERIFY2(right.out.contains(maintenance::kPurgeDone), qPrintable(right.out));
    QCOMPARE(db::scalar(fx.db(), u"SELECT COUNT(*) FROM Salehead"_s)->toInt(), 0);

    // Never from the command line.
    const test::CliRun option = cli(args + QStringList{u"--password"_s, u"secret"_s});
    QCOMPARE(option.exitCode, 2);

    // Years the program does not store are a usage error before the password
    // is read; a Christian-era year is named as such.
    for (const auto& [year, said] : {std::pair{u"99999"_s, u"Buddhist era from 2400 to 2999"_s},
                                     std::pair{u"2026"_s, u"2026 is a year of the Christian era: 2569"_s},
                                     std::pair{u"25x8"_s, u"Buddhist era"_s}}) {
        const test::CliRun bad =
            cli({u"--data-dir"_s, dataDir.path(), u"purge"_s, u"--year"_s, year, u"--user"_s, u"U1"_s},
                "secret\n");
        QVERIFY2(bad.exitCode == 2, qPrintable(year + u": "_s + bad.err));
        QVERIFY2(bad.err.contains(said), qPrintable(bad.err));
    }
}

void MaintenanceCliTest::restoresAtOnceTakeTurns() {
    // Two workstations restore the same SQLite file at the same moment: one
    // waits for the other, and the count of restores counts both.
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    test::fillEveryTable(fx.db());
    const QString archive = path(u"twice-at-once.zip"_s);
    test::backUp(fx.db(), archive);
    QTemporaryDir first, second;
    for (const QTemporaryDir* dir : {&first, &second})
        QVERIFY(fx.settingsIn(dir->path()).save(dir->path()));
    QList<QProcess*> runs;
    for (const QTemporaryDir* dir : {&first, &second}) {
        auto* p = new QProcess(this);
        p->start(QStringLiteral(MERIDANE_CLI),
                 {u"--data-dir"_s, dir->path(), u"restore"_s, archive, u"--yes"_s});
        runs << p;
    }
    for (QProcess* p : std::as_const(runs)) {
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        delete p;
    }
    db::Database after = fx.openAnother(u"after"_s);
    QCOMPARE(*db::restoreGeneration(after), qint64(2));
    after.close();
}

void MaintenanceCliTest::killedBackupLeavesNoArchive() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    test::fillEveryTable(fx.db());
    QTemporaryDir dataDir, backups;
    QVERIFY(fx.settingsIn(dataDir.path()).save(dataDir.path()));
    const QString archive = backups.filePath(u"killed.zip"_s);
    bool killed = false;
    // Killed while the archive is being written.
    killedAfter({u"--data-dir"_s, dataDir.path(), u"backup"_s, archive}, 1, &killed, u"compress"_s);
    QVERIFY(killed);
    // No archive, empty or half written, takes the name.
    QVERIFY(!QFileInfo::exists(archive));
    // The next backup clears what the killed one left and writes the archive.
    const test::CliRun again = cli({u"--data-dir"_s, dataDir.path(), u"backup"_s, archive});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QVERIFY(!test::databaseOf(archive).isEmpty());
    const QStringList left = QDir(backups.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{u"killed.zip"_s});
}

QTEST_GUILESS_MAIN(MaintenanceCliTest)
#include "test_maintenancecli.moc"
