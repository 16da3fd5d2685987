// A backup archive is kept only when it is whole: a file-size limit (a full
// disk) fails the backup and leaves the old archive, or none; an archive
// named through a link is written where the link points; devices are refused.

#include "maintenancefixture.h"

#include "maintenance/services/archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// The test starts its own executable with these variables set; main checks the first to decide
// whether it runs as the writing child or as the test.
constexpr auto kChildArchive = "MERIDANE_TEST_ARCHIVE";
constexpr auto kChildSource = "MERIDANE_TEST_SOURCE";
constexpr auto kChildLimit = "MERIDANE_TEST_LIMIT";

// The child: adds the source to the archive under a file-size limit and
// exits 1 with the reason when the write is reported failed.
int writeUnderLimit() {
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of killing the
    // process, so writeEntry gets to report the failure and the exit stays normal.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = qEnvironmentVariable(kChildLimit).toULongLong();
    const struct rlimit r { limit, limit };
    // Exit code 3 is kept apart from 1, so a limit that cannot be set fails the test's check for
    // 1.
    if (setrlimit(RLIMIT_FSIZE, &r) != 0)
        return 3;
    const auto written =
        maintenance::writeEntry(qEnvironmentVariable(kChildArchive), u"data.bin"_s,
                                qEnvironmentVariable(kChildSource), QDateTime::currentDateTime());
    if (written.ok())
        return 0;
    // The parent reads this text and requires that it names the archive path.
    QTextStream(stderr) << written.message() << '\n';
    return 1;
}

// Seed 7 gives the same bytes on every call; random bytes barely compress, so 300 KiB of them
// cannot fit under a 100 KiB limit. Only size / 4 words are filled, so a size not divisible by 4
// keeps zero bytes at its end.
QByteArray noise(qsizetype size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Hidden and system entries are listed too, so a leftover temporary file from a failed write shows
// up in the comparison.
QStringList everythingIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class ArchiveOutputTest : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldArchive_data();
    void fullDiskKeepsTheOldArchive();
    void backupThroughALink();
    void backupToADeviceIsRefused();
};

void ArchiveOutputTest::fullDiskKeepsTheOldArchive_data() {
    QTest::addColumn<bool>("old"); // an archive is there before
    QTest::newRow("new archive") << false;
    QTest::newRow("over an old archive") << true;
}

void ArchiveOutputTest::fullDiskKeepsTheOldArchive() {
    QFETCH(bool, old);
    QTemporaryDir dir;
    QTemporaryDir sources;
    const QString archive = dir.filePath(u"backup.zip"_s);
    const QString source = sources.filePath(u"data.bin"_s);
    QVERIFY(writeFile(source, noise(300 * 1024)));
    QByteArray before;
    if (old) {
        const QString small = sources.filePath(u"small.bin"_s);
        QVERIFY(writeFile(small, noise(20 * 1024)));
        // Written in this process, without any limit: the old archive holds only notes.bin.
        QVERIFY(maintenance::writeEntry(archive, u"notes.bin"_s, small, QDateTime::currentDateTime()).ok());
        before = readAll(archive);
    }
    // The folder's listing before the failed write, to prove that it leaves nothing behind.
    const QStringList present = everythingIn(dir.path());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1StringView(kChildArchive), archive);
    env.insert(QLatin1StringView(kChildSource), source);
    env.insert(QLatin1StringView(kChildLimit), QString::number(100 * 1024));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    // Only code 1, a failure reported by writeEntry, passes; 0 would mean the write fit, and 3
    // that the limit was never set.
    QVERIFY2(child.exitCode() == 1, qPrintable(said));
    QVERIFY2(said.contains(archive), qPrintable(said));
    QCOMPARE(everythingIn(dir.path()), present);
    // When there was no old archive, both sides are empty, because readAll returns an empty array
    // for a missing file.
    QCOMPARE(readAll(archive), before);

    // Without the limit the same backup is whole and keeps the other entry.
    env.insert(QLatin1StringView(kChildLimit), QString::number(RLIM_INFINITY));
    // The same environment, now with the limit at RLIM_INFINITY, runs the child again over the
    // untouched folder.
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(everythingIn(dir.path()), QStringList{u"backup.zip"_s});
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    QVERIFY(za);
    // Over an old archive, notes.bin is kept beside the new data.bin, so two entries; otherwise
    // only data.bin.
    QCOMPARE(zip_get_num_entries(za, 0), old ? 2 : 1);
    zip_discard(za);
}

// The link stays; the archive it points to receives the backup.
void ArchiveOutputTest::backupThroughALink() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(u"kept"_s);
    const QString real = dir.filePath(u"kept/real.zip"_s);
    const QString link = dir.filePath(u"lnk.zip"_s);
    // The link is made before real.zip exists, so it dangles until the backup writes through it.
    QVERIFY(QFile::link(real, link));
    auto report = maintenance::backupDatabase(fx.db(), {link, {}});
    QVERIFY2(report.ok(), qPrintable(report.message()));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(maintenance::checkArchive(real).ok());
    QCOMPARE(everythingIn(dir.path()), (QStringList{u"kept"_s, u"lnk.zip"_s}));
    QCOMPARE(everythingIn(dir.filePath(u"kept"_s)), QStringList{u"real.zip"_s});
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The archive written behind the link must not be readable by group or others.
    QVERIFY((QFileInfo(real).permissions() & others) == 0);

    // A second backup through the link replaces the entry in the same archive.
    QVERIFY(maintenance::backupDatabase(fx.db(), {link, {}}).ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(maintenance::checkArchive(real).ok());
}

void ArchiveOutputTest::backupToADeviceIsRefused() {
    test::FreshDatabase fx(u"sqlite"_s);
    QVERIFY(fx.ok());
    QTemporaryDir dir;
    const QString link = dir.filePath(u"null.zip"_s);
    QVERIFY(QFile::link(u"/dev/null"_s, link));
    // /dev/stdout is named directly and /dev/null through a link; each is refused with a message
    // that quotes the path as given.
    for (const QString& target : {u"/dev/stdout"_s, link}) {
        auto report = maintenance::backupDatabase(fx.db(), {target, {}});
        QVERIFY(!report.ok());
        QVERIFY2(report.message().contains(target), qPrintable(report.message()));
    }
    QVERIFY(QFileInfo(link).isSymLink());
    // Only the link remains: the refused backups leave no file beside it.
    QCOMPARE(everythingIn(dir.path()), QStringList{u"null.zip"_s});
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Set only in the child's environment, so the test run itself goes on to QTest::qExec.
    if (qEnvironmentVariableIsSet(kChildArchive))
        return writeUnderLimit();
    ArchiveOutputTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_archiveoutput.moc"
