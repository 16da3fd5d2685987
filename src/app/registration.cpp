/*
 * Wires the feature folders into the program with plain calls. registerScreens fills the
 * print-target list first and then adds each folder's screens, ending with the print designer. The
 * two window helpers give the main window a backup closure and the overdue-sales counter.
 * startParser sets the application's names and version and returns the --data-dir option. main.cpp
 * calls startParser before parsing and registerScreens before it builds the MainWindow.
 */
#include "app/registration.h"

#include <QCoreApplication>

#include "codes/codescreens.h"
#include "codes/services/codeservice.h"
#include "designer/printdesign.h"
#include "goods/goodsscreens.h"
#include "goods/services/goodsprint.h"
#include "kit/session.h"
#include "maintenance/maintenancescreens.h"
#include "maintenance/services/upgradebackup.h"
#include "packages/packagescreens.h"
#include "packages/sale/salepackagescreens.h"
#include "packages/sale/services/salepackageprint.h"
#include "packages/services/packageprint.h"
#include "parties/partyscreens.h"
#include "parties/sheets/partysheets.h"
#include "reports/registration.h"
#include "reports/services/reportscreens.h"
#include "shell/mainwindow.h"
#include "shell/services/rightsprint.h"
#include "shell/shellscreens.h"
#include "tours/cost/costscreens.h"
#include "tours/cost/services/costprint.h"
#include "tours/registration.h"
#include "tours/repimm/repimmscreen.h"
#include "tours/roomlist/roomlistscreens.h"
#include "tours/roomlist/services/roomlistprint.h"
#include "tours/saletour/saletourscreens.h"
#include "tours/saletour/services/saletourprint.h"
#include "tours/services/tourprint.h"

namespace mer::app {

void registerScreens() {
    // Every screen's F5 runs its print target by name.
    registerPrintTargets();
    codes::registerCodeScreens();
    parties::registerPartyScreens();
    shell::registerShellScreens();
    tours::registerTourScreens();
    tours::registerSaleTourScreens();
    tours::cost::registerCostScreens();
    packages::registerPackageScreens();
    packages::registerSalePackageScreens();
    goods::registerGoodsScreens();
    tours::registerRoomListScreens();
    reports::registerReportScreens();
    maintenance::registerMaintenanceScreens();
    tours::registerRepimmScreen();
    // Installed last, once every screen and print target above is in place.
    designer::installPrintDesign();
}

void registerPrintTargets() {
    parties::registerPartyPrintTargets();
    codes::registerCodePrintTargets();
    shell::registerRightsPrintTarget();
    tours::registerTourPrintTargets();
    tours::registerSaleTourPrintTargets();
    tours::cost::registerCostPrintTargets();
    packages::registerPackagePrintTargets();
    packages::registerSalePackagePrintTargets();
    goods::registerGoodsPrintTargets();
    tours::roomlist::registerRoomListPrintTargets();
}

// Hands the window reports::overdueSales and the screen named by dueReports(), so it can count
// overdue sales and open that report itself.
void showOverdueSales(shell::MainWindow& window) {
    window.setOverdueCount(reports::overdueSales, reports::dueReports().screen);
}

void backUpBeforeUpgrades(shell::MainWindow& window) {
    // The closure captures the session by reference, not its settings, so the backup folder and
    // the list of own files are read when an upgrade happens. The session must outlive the
    // window's use of this closure.
    window.setBeforeUpgrade([&session = window.session()](const db::Database& db) -> Outcome<QString> {
        const db::Settings& settings = session.settings();
        auto taken =
            maintenance::backupBeforeUpgrade(db, settings.backupFolder, settings.ownFiles(session.dataDir()));
        // A failed backup becomes a failed outcome carrying its message. The window gets that
        // message in place of the archive's name.
        if (!taken)
            return Outcome<QString>::failed(taken.message());
        return maintenance::upgradeBackupMessage(*taken);
    });
}

QCommandLineOption startParser(QCommandLineParser& parser, const QString& description) {
    // The names and version are set before the parser adds its version option, which reports the
    // application version.
    QCoreApplication::setApplicationName(QStringLiteral("meridane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrune"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MERIDANE_VERSION));
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    // The option takes one value shown as "folder". The returned copy lets the caller read
    // parser.value(...) after process().
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Folder of the settings file and the embedded database."),
                               QStringLiteral("folder"));
    parser.addOption(dataDir);
    return dataDir;
}

} // namespace mer::app
