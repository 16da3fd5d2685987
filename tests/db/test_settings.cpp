// The settings file as people write it: the maintainer switch, a password
// typed in the clear, and who may read the file.

#include "core/password.h"
#include "db/database.h"
#include "db/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

void writeIni(const QString& folder, const QByteArray& maintainer) {
    QFile f(db::Settings::fileName(folder));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[database]\nbackend=sqlite\nfile=meridane.db\n\n[maintainer]\n" + maintainer);
}

QByteArray readIni(const QString& folder) {
    QFile f(db::Settings::fileName(folder));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void maintainerSwitch_data();
    void maintainerSwitch();
    void plainHashIsReplacedByItsHash();
    void foreignHashSwitchesTheAccountOff();
    void hashPastedWithoutQuotesIsKept();
    void newFilesAreTheOwnersAlone();
    void backendNames_data();
    void backendNames();
    void fileWithoutMaintainerKeepsItOff_data();
    void fileWithoutMaintainerKeepsItOff();
    void sqliteMemory_data();
    void sqliteMemory();
};

void SettingsTest::maintainerSwitch_data() {
    QTest::addColumn<QByteArray>("maintainer"); // the [maintainer] lines of the file
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("hashWritten"); // a blank hash gets the factory one
    const QByteArray blank = "\nhash=\n";
    QTest::newRow("yes") << QByteArray("enabled=yes" + blank) << true << false << true;
    QTest::newRow("No") << QByteArray("enabled=No" + blank) << false << false << false;
    QTest::newRow("ON") << QByteArray("enabled=ON" + blank) << true << false << true;
    QTest::newRow("off") << QByteArray("enabled=off" + blank) << false << false << false;
    QTest::newRow("True") << QByteArray("enabled=True" + blank) << true << false << true;
    QTest::newRow("false") << QByteArray("enabled=false" + blank) << false << false << false;
    QTest::newRow("1") << QByteArray("enabled=1" + blank) << true << false << true;
    QTest::newRow("0") << QByteArray("enabled=0" + blank) << false << false << false;
    QTest::newRow("N") << QByteArray("enabled=N" + blank) << false << true << false;
    QTest::newRow("disabled") << QByteArray("enabled=disabled" + blank) << false << true << false;
    QTest::newRow("empty") << QByteArray("enabled=" + blank) << false << true << false;
    QTest::newRow("missing key") << QByteArray("name=kestrune" + blank) << true << false << true;
}

// An account switched off stays off, as written, whatever else the file
// holds; only an account that is on gets the factory hash for a blank one.
void SettingsTest::maintainerSwitch() {
    QFETCH(QByteArray, maintainer);
    QFETCH(bool, enabled);
    QFETCH(bool, warned);
    QFETCH(bool, hashWritten);
    QTemporaryDir dir;
    writeIni(dir.path(), maintainer);
    const QByteArray enabledLine = maintainer.left(maintainer.indexOf('\n'));

    const db::Settings s = db::Settings::loadOrCreate(dir.path());
    QCOMPARE(s.maintainerEnabled, enabled);
    QCOMPARE(!s.warnings.isEmpty(), warned);
    const QByteArray after = readIni(dir.path());
    QCOMPARE(after.contains("$argon2id$"), hashWritten);
    if (!enabled) {
        QVERIFY2(after.contains(enabledLine), after.constData()); // left as the user wrote it
        QVERIFY(!s.maintainerEnabled);
    }

    // Saving (after the connection dialog) never switches it back on.
    s.save(dir.path());
    QCOMPARE(db::Settings::loadOrCreate(dir.path()).maintainerEnabled, enabled);
}

void SettingsTest::plainHashIsReplacedByItsHash() {
    QTemporaryDir dir;
    writeIni(dir.path(), "enabled=true\nname=kestrune\nhash=plainsecret\n");
    const db::Settings s = db::Settings::loadOrCreate(dir.path());
    QVERIFY(s.maintainerEnabled);
    QVERIFY(s.maintainerHash.startsWith(u"$argon2id$"_s));
    QCOMPARE(checkPassword(u"plainsecret"_s, s.maintainerHash), PasswordCheck::Match);
    const QByteArray after = readIni(dir.path());
    QVERIFY2(!after.contains("plainsecret"), after.constData());
    QVERIFY(after.contains(s.maintainerHash.toLatin1()));
    // The next start finds the hash and keeps it.
    QCOMPARE(db::Settings::loadOrCreate(dir.path()).maintainerHash, s.maintainerHash);
}

void SettingsTest::foreignHashSwitchesTheAccountOff() {
    QTemporaryDir dir;
    const QByteArray argon2i = "$argon2i$v=19$m=4096,t=3,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo";
    writeIni(dir.path(), "enabled=yes\nhash=" + argon2i + "\n");
    const db::Settings s = db::Settings::loadOrCreate(dir.path());
    QVERIFY(!s.maintainerEnabled);
    QVERIFY(!s.warnings.isEmpty());
    QVERIFY(readIni(dir.path()).contains(argon2i));
}

// An argon2 hash holds commas, which the INI format splits into a list when
// the value is not quoted, as a person pasting it would write it.
void SettingsTest::hashPastedWithoutQuotesIsKept() {
    QTemporaryDir dir;
    const QString hash = hashPassword(u"pasted"_s);
    QVERIFY(hash.contains(u','));
    writeIni(dir.path(), "enabled=yes\nhash=" + hash.toLatin1() + "\n");
    const db::Settings s = db::Settings::loadOrCreate(dir.path());
    QVERIFY(s.maintainerEnabled);
    QCOMPARE(s.maintainerHash, hash);
    QCOMPARE(checkPassword(u"pasted"_s, s.maintainerHash), PasswordCheck::Match);
}

void SettingsTest::newFilesAreTheOwnersAlone() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"agency/data"_s);
    const db::Settings s = db::Settings::loadOrCreate(folder);
    QVERIFY(s.firstConfiguration);
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileInfo folderInfo(folder);
    QVERIFY(folderInfo.isDir());
    QVERIFY((folderInfo.permissions() & others) == 0);
    const QFileInfo ini(db::Settings::fileName(folder));
    QVERIFY((ini.permissions() & owner) == owner);
    QVERIFY((ini.permissions() & others) == 0);
    QVERIFY(!db::Settings::loadOrCreate(folder).firstConfiguration);
}

void SettingsTest::backendNames_data() {
    QTest::addColumn<QByteArray>("line"); // the backend line of [database]
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("postgres");
    QTest::newRow("sqlite") << QByteArray("backend=sqlite") << true << false;
    QTest::newRow("PostgreSQL") << QByteArray("backend=PostgreSQL") << true << true;
    QTest::newRow("not given") << QByteArray() << true << false;
    QTest::newRow("postgres") << QByteArray("backend=postgres") << false << false;
    QTest::newRow("pg") << QByteArray("backend=pg") << false << false;
    QTest::newRow("mysql") << QByteArray("backend=mysql") << false << false;
    QTest::newRow("empty") << QByteArray("backend=") << false << false;
}

// Only the two names open a database: a near miss must not open this
// workstation's own SQLite file instead of the shared server.
void SettingsTest::backendNames() {
    QFETCH(QByteArray, line);
    QFETCH(bool, known);
    QFETCH(bool, postgres);
    QTemporaryDir dir;
    QFile f(db::Settings::fileName(dir.path()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[database]\n" + line + "\nfile=meridane.db\n[maintainer]\nenabled=no\n");
    f.close();
    const db::Settings s = db::Settings::loadOrCreate(dir.path());
    QCOMPARE(s.backendError.isEmpty(), known);
    if (known) {
        QCOMPARE(s.backend == db::Backend::PostgreSQL, postgres);
        return;
    }
    const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1));
    auto opened = db::Database::open(s, dir.path(), u"unknown"_s, db::Database::Create::Yes);
    QVERIFY(!opened.ok());
    for (const QString& word : {u"\"%1\""_s.arg(value), u"sqlite"_s, u"postgresql"_s})
        QVERIFY2(opened.error().contains(word), qPrintable(opened.error()));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"meridane.db"_s)));
}

void SettingsTest::fileWithoutMaintainerKeepsItOff_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("database only") << QByteArray("[database]\nbackend=sqlite\n");
}

// A settings file that exists but says nothing of the maintainer keeps the
// account off, says so, and stays so after a save; only the very first
// start (no file) gives it the factory password.
void SettingsTest::fileWithoutMaintainerKeepsItOff() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QFile f(db::Settings::fileName(dir.path()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const db::Settings s = db::Settings::loadOrCreate(dir.path());
    QVERIFY(!s.maintainerEnabled);
    QVERIFY(!s.warnings.isEmpty());
    QVERIFY(!readIni(dir.path()).contains("$argon2id$"));
    QVERIFY(s.save(dir.path()));
    const db::Settings again = db::Settings::loadOrCreate(dir.path());
    QVERIFY(!again.maintainerEnabled);
    QVERIFY(!readIni(dir.path()).contains("$argon2id$"));

    QTemporaryDir fresh;
    QVERIFY(db::Settings::loadOrCreate(fresh.path()).maintainerEnabled);
}

void SettingsTest::sqliteMemory_data() {
    QTest::addColumn<QByteArray>("lines"); // of [database]
    QTest::addColumn<int>("cacheMb");
    QTest::addColumn<int>("mapMb");
    QTest::addColumn<bool>("warned");
    QTest::newRow("not given") << QByteArray() << 32 << 1024 << false;
    QTest::newRow("given") << QByteArray("cache_mb=8\nmap_mb=256\n") << 8 << 256 << false;
    QTest::newRow("no map") << QByteArray("map_mb=0\n") << 32 << 0 << false;
    QTest::newRow("no cache") << QByteArray("cache_mb=0\n") << 32 << 1024 << true;
    QTest::newRow("not a number") << QByteArray("map_mb=lots\n") << 32 << 1024 << true;
    QTest::newRow("negative") << QByteArray("map_mb=-1\n") << 32 << 1024 << true;
}

// The memory SQLite may keep is read from the file, and a connection opened
// with those settings takes it; a value that cannot be used keeps the default
// and says so.
void SettingsTest::sqliteMemory() {
    QFETCH(QByteArray, lines);
    QFETCH(int, cacheMb);
    QFETCH(int, mapMb);
    QFETCH(bool, warned);
    QTemporaryDir dir;
    QFile f(db::Settings::fileName(dir.path()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[database]\nbackend=sqlite\nfile=meridane.db\n" + lines + "[maintainer]\nenabled=no\n");
    f.close();
    const db::Settings s = db::Settings::loadOrCreate(dir.path());
    QCOMPARE(s.sqliteCacheMb, cacheMb);
    QCOMPARE(s.sqliteMapMb, mapMb);
    QCOMPARE(s.warnings.join(u' ').contains(u"MiB"_s), warned);
    {
        auto opened = db::Database::open(s, dir.path(), u"memory"_s, db::Database::Create::Yes);
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        const auto pragma = [&](const QString& name) {
            QSqlQuery q(opened->sql());
            return q.exec(u"PRAGMA "_s + name) && q.next() ? q.value(0).toLongLong() : -1;
        };
        QCOMPARE(pragma(u"cache_size"_s), -qint64(cacheMb) * 1024);
        QCOMPARE(pragma(u"mmap_size"_s), qint64(mapMb) * 1048576);
        opened->close();
    }
    db::setSqliteMemory({});
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "test_settings.moc"
