// Peak memory of the program: the real main window on the large sample
// database, the tour sale screen open and a customer search run, against a
// bare Qt Widgets program showing one window (its figure comes from
// bench_minimal_window, run by run.sh).
//   bench_memory <data folder>

#include "app/registration.h"
#include "kit/session.h"
#include "parties/services/search.h"
#include "shell/mainwindow.h"
#include "shell/services/loginservice.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Resident memory by kind, in KiB: the program's own (its heap and stacks:
// every private page not backed by a file), the pages of mapped files, and
// of those the database's (SQLite reads the file through a memory map).
struct Memory {
    long long own = 0;
    long long files = 0;
    long long database = 0;
};

Memory memoryNow() {
    Memory m;
    QFile smaps(u"/proc/self/smaps"_s);
    if (!smaps.open(QIODevice::ReadOnly))
        return m;
    bool isFile = false, isDatabase = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts[0].contains('-') && !parts[0].endsWith(':')) {
            // A mapping's header: address, perms, offset, device, inode [, path].
            isFile = parts.size() >= 6 && parts[5].startsWith('/') && parts[4] != "0";
            isDatabase = isFile && parts[5].endsWith(".db");
        } else if (parts.size() >= 2 && parts[0] == "Rss:") {
            const long long kib = parts[1].toLongLong();
            (isFile ? m.files : m.own) += kib;
            if (isDatabase)
                m.database += kib;
        }
    }
    return m;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_memory <data folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    mer::kit::Session session(folder, mer::db::Settings::loadOrCreate(folder));
    mer::app::registerScreens();
    mer::shell::MainWindow window(session);
    int hits = -1;
    Memory now;
    QObject::connect(&window, &mer::shell::MainWindow::started, &app, [&](bool ok) {
        if (!ok) {
            QCoreApplication::exit(1);
            return;
        }
        window.applyLogin(u"Admin"_s, u"Kestrune"_s, {});
        window.openScreen(u"Frm_saletour"_s);
        window.openScreen(u"Frm_seekarcode"_s);
        auto r = mer::parties::searchCustomers(session.database(), {mer::parties::SearchMode::Name, u"สม"_s});
        hits = r ? static_cast<int>(r->parties.size()) : -1;
        now = memoryNow();
        QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    });
    window.show();
    const int rc = app.exec();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("own %lld KiB, database pages mapped %lld KiB, libraries and fonts %lld KiB\n", now.own,
                now.database, now.files - now.database);
    std::printf("%ld %d %lld %lld\n", usage.ru_maxrss, hits, now.own, now.database);
    return rc;
}
