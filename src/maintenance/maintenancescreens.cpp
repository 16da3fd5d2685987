/*
 * Registers the three maintenance screens under their form names, so the screen registry can build
 * each one on demand.
 */
#include "maintenance/maintenancescreens.h"

#include "kit/screenregistry.h"
#include "maintenance/archivescreen.h"
#include "maintenance/deldatascreen.h"

using namespace Qt::StringLiterals;

namespace mer::maintenance {

void registerMaintenanceScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_zip"_s, kit::screenOf<BackupScreen>()},
        {u"Frm_unzip"_s, kit::screenOf<RestoreScreen>()},
        {u"Frm_deldata"_s, kit::screenOf<DeldataScreen>()},
    });
}

} // namespace mer::maintenance
