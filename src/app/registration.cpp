#include "app/registration.h"

namespace mer::app {

void registerScreens() {}

void registerPrintTargets() {}

} // namespace mer::app
