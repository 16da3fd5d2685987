#include "maintenance/maintenancescreens.h"

#include "kit/screenregistry.h"
#include "maintenance/archivescreen.h"
#include "maintenance/deldatascreen.h"

using namespace Qt::StringLiterals;

namespace mer::maintenance {

void registerMaintenanceScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_zip"_s, [](kit::ScreenHost& h) { return new BackupScreen(h); });
    registry.add(u"Frm_unzip"_s, [](kit::ScreenHost& h) { return new RestoreScreen(h); });
    registry.add(u"Frm_deldata"_s, [](kit::ScreenHost& h) { return new DeldataScreen(h); });
}

} // namespace mer::maintenance
