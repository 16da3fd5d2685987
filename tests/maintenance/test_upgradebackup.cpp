// The backup taken before the schema of a database an earlier version wrote
// is upgraded: by the service, at the first start of the window and by the
// command line. An older database is made by taking the newest numbered
// step's version row away (that step only adds indexes when missing).

#include "maintenancefixture.h"
#include "support/clirun.h"
#include "support/guifixture.h"
#include "support/seed.h"

#include "app/registration.h"
#include "db/catalogue.h"
#include "db/schema.h"
#include "maintenance/services/upgradebackup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// A fixed moment handed to backupBeforeUpgrade, so the archive name it builds can be compared as
// an exact string instead of depending on the clock.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 30, 5));

// Puts the database back to the version before the newest step, without
// the tables that step makes.
void makeOlder(const db::Database& db) {
    // When the newest step creates no tables, this loop drops nothing, and only the version row
    // removed below marks the database as older.
    for (const db::TableDef& t : db::tables())
        if (t.sinceVersion == db::latestSchemaVersion())
            QVERIFY(db::execute(db, u"DROP TABLE "_s + QLatin1StringView(t.name)).ok());
    // Removing the newest version row is what makes storedSchemaVersion report one less; the
    // version is bound as a parameter rather than spliced into the SQL text.
    QVERIFY(db::execute(db, u"DELETE FROM Meridane_schema WHERE Version = ?"_s, {db::latestSchemaVersion()})
                .ok());
    // Checks the state every caller relies on: with a latest version of 12, for example, the
    // stored version now reads 11.
    QCOMPARE(*db::storedSchemaVersion(db), db::latestSchemaVersion() - 1);
}

// The schema version and the company name of the database in `archive`.
QPair<int, QString> archived(const QString& archive) {
    // The archive's database bytes are written to a file in a temporary folder because the
    // database is opened from a file path.
    const QByteArray bytes = test::databaseOf(archive);
    QTemporaryDir dir;
    QFile file(dir.filePath(u"archived.db"_s));
    // An empty extract, a file that cannot be opened or a short write all yield version -1 and an
    // empty name, which never equal a real schema version.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {-1, {}};
    file.close();
    auto db = db::Database::openSqliteFile(file.fileName(), u"archived"_s);
    if (!db)
        return {-1, {}};
    const auto version = db::storedSchemaVersion(*db);
    const auto company = db::scalar(*db, u"SELECT Companyname FROM Company"_s);
    // The version and the company fall back separately, so an archive without a Company row still
    // reports its version.
    const QPair<int, QString> out{version ? *version : -1, company ? db::text(*company) : QString()};
    // Closed before the temporary folder goes out of scope, so the copied file is no longer open
    // when the folder is deleted.
    db->close();
    return out;
}

QStringList archivesIn(const QString& folder) {
    // Only files are listed, so a folder that does not exist yet gives an empty list rather than
    // an error.
    return QDir(folder).entryList({u"*.ZIP"_s}, QDir::Files);
}

} // namespace

// The slots reach the backup three ways: by calling the service directly, through the main
// window's first start, and through the command line's init.
class UpgradeBackupTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test, ahead of the window tests that build a MainWindow from these
    // registrations.
    void initTestCase() { app::registerScreens(); }
    void onlyAnOlderDatabaseIsBackedUp_data();
    void onlyAnOlderDatabaseIsBackedUp();
    void aFailedBackupUpgradesNothing();
    void theWindowBacksUpBeforeItUpgrades();
    void theWindowDoesNotUpgradeWithoutTheBackup();
    void theCommandLineBacksUpBeforeItUpgrades();
};

void UpgradeBackupTest::onlyAnOlderDatabaseIsBackedUp_data() {
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("state"); // empty, current, older
    QTest::addColumn<bool>("backedUp");
    QTest::newRow("sqlite new") << u"sqlite"_s << u"empty"_s << false;
    QTest::newRow("sqlite current") << u"sqlite"_s << u"current"_s << false;
    QTest::newRow("sqlite older") << u"sqlite"_s << u"older"_s << true;
    // The server's data is backed up on the server: an older schema there
    // must not keep the workstations from starting.
    QTest::newRow("postgresql older") << u"postgresql"_s << u"older"_s << false;
}

void UpgradeBackupTest::onlyAnOlderDatabaseIsBackedUp() {
    QFETCH(QString, backend);
    QFETCH(QString, state);
    QFETCH(bool, backedUp);
    // The second argument is false only for the 'empty' row, so the 'current' and 'older' rows
    // start from a seeded database.
    test::FreshDatabase fx(backend, state != u"empty");
    if (!fx.ok())
        QSKIP(qPrintable(fx.skipReason()));
    if (state == u"older") {
        // The company name set after makeOlder is what archived() must read back, which shows the
        // archive holds this database's data.
        makeOlder(fx.db());
        test::setOneRow(fx.db(), "Company", {{u"Companyname"_s, u"ก่อนปรับรุ่น"_s}});
    }
    // A nested folder that does not exist yet: the older row needs it created, and for every other
    // row it must stay absent, so archivesIn returns an empty list.
    const QString folder = QDir(fx.dataDir()).filePath(u"not/there/yet"_s);

    auto taken = maintenance::backupBeforeUpgrade(fx.db(), folder, {}, kNow);
    QVERIFY2(taken.ok(), qPrintable(taken.message()));
    // Rows that need no backup still succeed; their result carries an empty archive path and a
    // message with nothing to show.
    if (!backedUp) {
        QVERIFY(taken->archive.isEmpty());
        QVERIFY(maintenance::upgradeBackupMessage(*taken).isEmpty());
        QVERIFY(archivesIn(folder).isEmpty());
        return;
    }
    // With a latest version of 12 the archive name ends in schema11, the version the database held
    // when it was copied; the rest of the name comes from kNow.
    const int older = db::latestSchemaVersion() - 1;
    QCOMPARE(archivesIn(folder), QStringList{u"Backup13-12-2569-093005-schema%1.ZIP"_s.arg(older)});
    // The result holds the archive's full path in the given folder, not just its file name.
    QCOMPARE(taken->archive, QDir(folder).filePath(archivesIn(folder).first()));
    // The archive holds the data as the earlier version left it.
    QCOMPARE(archived(taken->archive), qMakePair(older, u"ก่อนปรับรุ่น"_s));
    const QString message = maintenance::upgradeBackupMessage(*taken);
    // The message must show the path with the platform's native separators.
    QVERIFY2(message.contains(QDir::toNativeSeparators(taken->archive)), qPrintable(message));
    QVERIFY2(message.contains(u"รุ่นข้อมูล %1 เป็นรุ่น %2"_s.arg(older).arg(db::latestSchemaVersion())),
             qPrintable(message));
}

void UpgradeBackupTest::aFailedBackupUpgradesNothing() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    makeOlder(fx.db());
    // A file stands where the backups folder should be.
    const QString blocked = QDir(fx.dataDir()).filePath(u"backups"_s);
    // An empty file named backups stands where the folder would be created, which forces the
    // backup to fail.
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    auto taken = maintenance::backupBeforeUpgrade(fx.db(), blocked, {}, kNow);
    QVERIFY(taken.isFailed());
    QVERIFY2(taken.message().contains(QDir::toNativeSeparators(blocked)), qPrintable(taken.message()));
    // The stored version is still one below the latest, so the upgrade did not run after the
    // failed backup.
    QCOMPARE(*db::storedSchemaVersion(fx.db()), db::latestSchemaVersion() - 1);
}

void UpgradeBackupTest::theWindowBacksUpBeforeItUpgrades() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    makeOlder(fx.db());
    QTemporaryDir dataDir;
    const db::Settings settings = fx.settingsIn(dataDir.path());
    kit::Session session(dataDir.path(), settings);
    test::ScriptedMessages messages;
    shell::MainWindow window(session);
    // The backup hook is attached before show(), since the backup has to run during the window's
    // first start.
    app::backUpBeforeUpgrades(window);
    // The spy is connected before show() so the started signal cannot be missed; the signal's
    // first argument says whether start-up succeeded.
    QSignalSpy started(&window, &shell::MainWindow::started);
    window.show();
    QVERIFY(started.wait(10000));
    QVERIFY(started.first().first().toBool());

    // The schema was upgraded, and exactly one archive exists, holding the version from before the
    // upgrade.
    QCOMPARE(*db::storedSchemaVersion(fx.db()), db::latestSchemaVersion());
    const QStringList archives = archivesIn(settings.backupFolder);
    QCOMPARE(archives.size(), 1);
    const QString archive = QDir(settings.backupFolder).filePath(archives.first());
    QCOMPARE(archived(archive).first, db::latestSchemaVersion() - 1);
    // The notices shown to the user must name the archive by its native path.
    QVERIFY2(messages.notices().join(u'\n').contains(QDir::toNativeSeparators(archive)),
             qPrintable(messages.notices().join(u'\n')));
    window.close();
}

void UpgradeBackupTest::theWindowDoesNotUpgradeWithoutTheBackup() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    makeOlder(fx.db());
    QTemporaryDir dataDir;
    db::Settings settings = fx.settingsIn(dataDir.path());
    // The backup folder is redirected to a plain file, so the folder cannot be created.
    settings.backupFolder = dataDir.filePath(u"blocked"_s);
    QFile file(settings.backupFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    kit::Session session(dataDir.path(), settings);
    test::ScriptedMessages messages;
    shell::MainWindow window(session);
    app::backUpBeforeUpgrades(window);
    QSignalSpy started(&window, &shell::MainWindow::started);
    // The connection dialog comes up with the failure; the user cancels it.
    QTimer cancel;
    // The timer keeps firing every 50 ms, so whenever a modal dialog is active it is rejected,
    // whatever moment it opens.
    connect(&cancel, &QTimer::timeout, this, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel.start(50);
    window.show();
    QVERIFY(started.wait(10000));
    // Start-up reports false after the cancel, and the stored version stays one below the latest.
    QVERIFY(!started.first().first().toBool());
    QCOMPARE(*db::storedSchemaVersion(fx.db()), db::latestSchemaVersion() - 1);
}

void UpgradeBackupTest::theCommandLineBacksUpBeforeItUpgrades() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    makeOlder(fx.db());
    QTemporaryDir dataDir;
    const db::Settings settings = fx.settingsIn(dataDir.path());
    // The command line finds its settings through --data-dir, so they are saved into that folder
    // first.
    QVERIFY(settings.save(dataDir.path()));

    const test::CliRun run =
        test::runCli(QStringLiteral(MERIDANE_CLI), {u"--data-dir"_s, dataDir.path(), u"init"_s});
    // init runs as a separate process on the same database; its standard error is printed if it
    // exits with a non-zero code.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(*db::storedSchemaVersion(fx.db()), db::latestSchemaVersion());
    const QStringList archives = archivesIn(settings.backupFolder);
    QCOMPARE(archives.size(), 1);
    // Standard output must name the archive's full path in the backup folder.
    QVERIFY2(run.out.contains(QDir(settings.backupFolder).filePath(archives.first())), qPrintable(run.out));

    // Up to date now: the next start takes no further backup.
    const test::CliRun again =
        test::runCli(QStringLiteral(MERIDANE_CLI), {u"--data-dir"_s, dataDir.path(), u"init"_s});
    QCOMPARE(again.exitCode, 0);
    // Still one archive after the second run.
    QCOMPARE(archivesIn(settings.backupFolder).size(), 1);
}

QTEST_MAIN(UpgradeBackupTest)
#include "test_upgradebackup.moc"
