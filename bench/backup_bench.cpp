// Backing up the large sample database into a ZIP archive, against what the
// system's own tools take for the same: sqlite3's `.backup` of the database
// and `zip -6` of the copy.
//   bench_backup <large data folder>

#include "benchutil.h"

#include "db/database.h"
#include "db/settings.h"
#include "maintenance/services/backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Waits for the tool without a timeout and prints its error output when it does not finish,
// crashes or exits non-zero.
bool runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_backup <large data folder>\n");
        return 2;
    }
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    const db::Settings settings = db::Settings::loadOrCreate(dataDir);
    auto db = db::Database::open(settings, dataDir, u"bench"_s);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    // The scratch folder sits beside the data folder, and QTemporaryDir deletes it with everything
    // inside when out goes out of scope at the end of main.
    QTemporaryDir out(QDir(dataDir).filePath(u"../backup-bench-XXXXXX"_s));
    const QString archive = out.filePath(u"Backup.ZIP"_s);
    bool ok = true;
    // The old archive is removed before each run, so every run, the warm one included, writes a
    // new archive rather than adding to one.
    const double program = bench::medianMs(3, [&] {
        QFile::remove(archive);
        auto report = maintenance::backupDatabase(*db, {archive, {}});
        if (!report) {
            std::fprintf(stderr, "%s\n", qPrintable(report.message()));
            ok = false;
        }
    });
    const QString copy = out.filePath(u"copy.db"_s);
    const QString zipped = out.filePath(u"copy.zip"_s);
    // zip runs only if the sqlite3 backup succeeded; -j stores the copy without its folder path,
    // and the earlier ok is joined last so a failed program run still counts.
    const double limit = bench::medianMs(3, [&] {
        QFile::remove(copy);
        QFile::remove(zipped);
        ok = runTool(u"sqlite3"_s, {settings.sqlitePath(dataDir), u".backup '%1'"_s.arg(copy)}) &&
             runTool(u"zip"_s, {u"-q"_s, u"-6"_s, u"-j"_s, zipped, copy}) && ok;
    });
    db->close();
    // Nothing is printed when either the program or the tools failed, so run.sh gets no figure
    // from a broken run.
    if (!ok)
        return 1;
    bench::result(u"backup of the large database into a ZIP archive (sqlite3 .backup + zip -6)"_s, program,
                  limit, "ms");
    return 0;
}
