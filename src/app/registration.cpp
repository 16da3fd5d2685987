#include "app/registration.h"

#include "shell/shellscreens.h"
#include "tours/registration.h"
#include "tours/services/tourprint.h"

namespace mer::app {

void registerScreens() {
    shell::registerShellScreens();
    tours::registerTourScreens();
}

void registerPrintTargets() {
    tours::registerTourPrintTargets();
}

} // namespace mer::app
