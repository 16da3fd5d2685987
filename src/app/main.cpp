// The desktop program: splash, main window, login.

#include "app/registration.h"
#include "db/history.h"
#include "db/settings.h"
#include "kit/artwork.h"
#include "kit/session.h"
#include "kit/thaiqt.h"
#include "maintenance/services/workfiles.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <csignal>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    // A file-size limit fails the write, which is reported, instead of ending
    // the program with unsaved work in its screens.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // Saves made outside a screen's command are recorded as the program's.
    const mer::db::history::Source source(u"meridane"_s);

    QCommandLineParser parser;
    const QCommandLineOption dataDir =
        mer::app::startParser(parser, u"Kestrune Meridane: back office of a travel agency"_s);
    QCommandLineOption quitAfterStart(u"quit-after-start"_s,
                                      u"Exit as soon as the login window is shown (start-up measurement)."_s);
    parser.addOption(quitAfterStart);
    parser.process(app);

    // The splash shows while the rest starts.
    QSplashScreen splash(mer::kit::artwork::splash());
    splash.setObjectName(u"Frm_waits"_s);
    splash.setWindowTitle(u"Waits"_s);
    splash.show();
    app.processEvents();

    QApplication::setWindowIcon(mer::kit::artwork::appIcon());
    QGuiApplication::setDesktopFileName(u"th.co.kestrune.Meridane"_s);
    mer::kit::installThaiTexts();
    QFont font(u"Garuda"_s);
    font.setPointSize(10);
    QApplication::setFont(font);

    const QString folder = mer::db::resolveDataDir(parser.value(dataDir));
    mer::db::ensureDataDir(folder);
    qputenv("MERIDANE_DATA_DIR", QFile::encodeName(folder));
    mer::kit::Session session(folder, mer::db::Settings::loadOrCreate(folder));
    // What a backup or restore that was killed left behind goes now.
    for (const QString& work : {folder, session.settings().backupFolder})
        mer::maintenance::removeLeftovers(work);
    mer::app::registerScreens();

    mer::shell::MainWindow window(session);
    mer::app::backUpBeforeUpgrades(window);
    mer::app::showOverdueSales(window);
    if (parser.isSet(quitAfterStart)) {
        QObject::connect(&window, &mer::shell::MainWindow::started, &app, [](bool ok) {
            QTimer::singleShot(0, qApp, [ok] { QCoreApplication::exit(ok ? 0 : 1); });
        });
    }
    // The splash goes when the database is open and the login window shows.
    // (QSplashScreen::finish would spin an event loop of its own waiting for
    // the window, holding the start-up and swallowing an early quit.)
    QObject::connect(&window, &mer::shell::MainWindow::started, &splash, &QWidget::close);
    // Without a window manager (a bare X server) maximising does nothing:
    // start with the whole screen anyway.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
