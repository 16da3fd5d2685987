#include "app/registration.h"

#include "codes/codescreens.h"
#include "codes/services/codeservice.h"
#include "maintenance/maintenancescreens.h"
#include "parties/partyscreens.h"
#include "parties/sheets/partysheets.h"
#include "shell/services/rightsprint.h"
#include "shell/shellscreens.h"
#include "tours/cost/costprint.h"
#include "tours/cost/costscreens.h"
#include "tours/registration.h"
#include "tours/saletour/saletourprint.h"
#include "tours/saletour/saletourscreens.h"
#include "tours/services/tourprint.h"

namespace mer::app {

void registerScreens() {
    codes::registerCodeScreens();
    parties::registerPartyScreens();
    shell::registerShellScreens();
    tours::registerTourScreens();
    tours::registerSaleTourScreens();
    tours::cost::registerCostScreens();
    maintenance::registerMaintenanceScreens();
}

void registerPrintTargets() {
    parties::registerPartyPrintTargets();
    codes::registerCodePrintTargets();
    shell::registerRightsPrintTarget();
    tours::registerTourPrintTargets();
    tours::registerSaleTourPrintTargets();
    tours::cost::registerCostPrintTargets();
}

} // namespace mer::app
