#include "app/registration.h"

#include "parties/partyscreens.h"
#include "parties/sheets/partysheets.h"
#include "shell/shellscreens.h"
#include "tours/registration.h"
#include "tours/services/tourprint.h"

namespace mer::app {

void registerScreens() {
    parties::registerPartyScreens();
    shell::registerShellScreens();
    tours::registerTourScreens();
}

void registerPrintTargets() {
    parties::registerPartyPrintTargets();
    tours::registerTourPrintTargets();
}

} // namespace mer::app
