#include "app/registration.h"

#include "shell/shellscreens.h"

namespace mer::app {

void registerScreens() {
    shell::registerShellScreens();
}

void registerPrintTargets() {}

} // namespace mer::app
