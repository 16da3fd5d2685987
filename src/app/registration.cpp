#include "app/registration.h"

#include "codes/codescreens.h"
#include "codes/services/codeservice.h"
#include "parties/partyscreens.h"
#include "parties/sheets/partysheets.h"
#include "reports/registration.h"
#include "shell/services/rightsprint.h"
#include "shell/shellscreens.h"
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
    reports::registerReportScreens();
}

void registerPrintTargets() {
    parties::registerPartyPrintTargets();
    codes::registerCodePrintTargets();
    shell::registerRightsPrintTarget();
    tours::registerTourPrintTargets();
    tours::registerSaleTourPrintTargets();
}

} // namespace mer::app
