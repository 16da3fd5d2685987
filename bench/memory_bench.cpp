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
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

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
        QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    });
    window.show();
    const int rc = app.exec();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld %d\n", usage.ru_maxrss, hits);
    return rc;
}
